#include "projection_view.h"

#include <QComboBox>

#include "engine/plot_design.h"
#include "reports/print_preview.h"
#include "views/plot_legend.h"
#include "views/projection_picture.h"
#include "widgets/assets.h"
#include "widgets/edge_anchors.h"
#include "widgets/twips.h"

namespace norvessa {

frmZoom::frmZoom(WellData& wellData, QWidget* parent) : frmZoom(wellData, nullptr, parent) {}

frmZoom::frmZoom(WellData& wellData, const WellDesign* design, QWidget* parent)
    : QDialog(parent), m_data(wellData), m_design(design)
{
    setObjectName(QStringLiteral("frmZoom"));
    setFont(QFont(QStringLiteral("宋体"), 9));
    setUpViewWindow(this, QStringLiteral("水平图显示"), viewWindowIcon(), 7350, 6720, Qt::white);

    m_plot = new PlotViewport(this);
    takeViewportControls(*this, *m_plot);
    PicZoom = new ProjectionPicture(m_data, m_plot->viewport(), m_design);
    PicZoom->setObjectName(QStringLiteral("PicZoom"));
    m_plot->setPicture(PicZoom);
    // Only a pick from the list redraws; typed text waits for the next
    // activation or pick.
    connect(Combo1, &QComboBox::activated, this, &frmZoom::refresh);

    EdgeAnchors* anchors = addPlotWindowButtons(
        this, m_plot, MyButton5, MyButton1, [this] { printReport(); },
        [this] {
            hScrollOn = m_plot->hScrollOn;
            vScrollOn = m_plot->vScrollOn;
            DrawProjection();
        });
    Legend = addPlotLegend(this, *anchors, showsPlan(m_design));
}

frmZoom::~frmZoom()
{
    // Destroying a dialog hides it, and hiding moves the focus out of a box
    // that holds it: the box's signals must not reach this window, which is
    // no longer whole by then.
    Combo1->disconnect(this);
}

void frmZoom::ApplyZoom()
{
    m_plot->applyZoom();
    hScrollOn = m_plot->hScrollOn;
    vScrollOn = m_plot->vScrollOn;
}

void frmZoom::DrawProjection()
{
    PicZoom->drawProjection();
}

void frmZoom::refresh()
{
    ApplyZoom();
    DrawProjection();
}

bool frmZoom::event(QEvent* e)
{
    if (m_activation.rebuildOn(this, e->type()))
        refresh();
    return QDialog::event(e);
}

void frmZoom::printReport()
{
    m_data.reportMode = 1;
    {
        yl preview(m_data, this, m_design);
        preview.exec();
    }
    // The window shows the store afresh when the preview has closed. An
    // activation that comes back later finds nothing left to do; one that
    // came before exec() returned has done the same work once already.
    m_activation.markFresh();
    refresh();
}

} // namespace norvessa
