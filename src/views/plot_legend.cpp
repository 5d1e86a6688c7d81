// The legend of the plot views.
#include "plot_legend.h"

#include <QLabel>
#include <QPainter>

#include "engine/plot_design.h"
#include "reports/plot_painter.h"
#include "widgets/edge_anchors.h"
#include "widgets/twips.h"

namespace norvessa {

namespace {

// Above each sample and between a sample and its name, pixels.
constexpr int Gap = 4;

} // namespace

PlotLegend::PlotLegend(QWidget* window) : QWidget(window)
{
    setObjectName(QStringLiteral("PlotLegend"));
    actualName = new QLabel(QString::fromUtf8(ActualPathName), this);
    actualName->setObjectName(QStringLiteral("LegendActual"));
    planName = new QLabel(QString::fromUtf8(PlanPathName), this);
    planName->setObjectName(QStringLiteral("LegendPlan"));
    setGeometry(twipsRect(6480, 2100, 855, 900));
    // White, as the zoom label is, over the title bar's tile.
    setAutoFillBackground(true);
    // Qt holds back the resize event of a widget not yet shown, so the labels are placed here as
    // well as in resizeEvent.
    placeNames();
}

QLineF PlotLegend::sampleLine(int entry) const
{
    const int entryHeight = Gap + 1 + Gap + fontMetrics().height();
    // The half pixel puts the line on the centre of a pixel row. With a font height of 12,
    // entryHeight is 21, so the samples run at y 4.5 and 29.5.
    const double y = entry * (entryHeight + Gap) + Gap + 0.5;
    return {0.5, y, width() - 4.5, y};
}

void PlotLegend::placeNames()
{
    QLabel* names[] = {actualName, planName};
    for (int entry = 0; entry < 2; ++entry) {
        // The cast drops the half pixel: a sample at 29.5 fills row 29, and its name starts at 29
        // + 1 + 4 = 34.
        const int top = int(sampleLine(entry).y1()) + 1 + Gap;
        names[entry]->setGeometry(0, top, width(), fontMetrics().height());
    }
}

void PlotLegend::resizeEvent(QResizeEvent*)
{
    placeNames();
}

void PlotLegend::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(QColor(0, 0, 0), 1));
    painter.drawLine(sampleLine(0));
    painter.setPen(dashedPlanPen(QPen(PlotDesignColour, 1)));
    painter.drawLine(sampleLine(1));
}

PlotLegend* addPlotLegend(QWidget* window, EdgeAnchors& anchors, bool shown)
{
    auto* legend = new PlotLegend(window);
    // An explicit hide holds when the window is shown later, so a legend without a plan stays out
    // of sight. The window owns the legend as its parent.
    legend->setVisible(shown);
    anchors.add(legend, EdgeAnchors::FollowRight);
    return legend;
}

} // namespace norvessa
