#include "plot_page.h"

#include "fitted_text.h"

#include "engine/number_format.h"

namespace norvessa {

namespace {

// Least gap between the title and the inner frame, cm.
constexpr double TitleFrameClearance = 0.1;

} // namespace

QString summaryNumber(double value)
{
    return QString::fromStdString(formatFixed2(value));
}

void drawPlotFrameAndTitle(ReportSurface& dest, double hj, const QString& title)
{
    const auto cm = [hj](double v) { return v * hj; };
    const double zoom = hj / 567;

    dest.setLineWidth(1);
    dest.line(cm(3.8), cm(3), cm(18.5), cm(3), PlotBlack);
    dest.line(cm(3.8), cm(22), cm(18.5), cm(22), PlotBlack);
    dest.line(cm(3.8), cm(3), cm(3.8), cm(22), PlotBlack);
    dest.line(cm(18.5), cm(3), cm(18.5), cm(22), PlotBlack);
    dest.line(cm(3.75), cm(2.95), cm(18.55), cm(2.95), PlotBlack);
    dest.line(cm(3.75), cm(22.05), cm(18.55), cm(22.05), PlotBlack);
    dest.line(cm(3.75), cm(2.95), cm(3.75), cm(22.05), PlotBlack);
    dest.line(cm(18.55), cm(2.95), cm(18.55), cm(22.05), PlotBlack);

    dest.setFontBold(true);
    drawFittedTitle(dest, title, 13 * zoom, cm(3.5), cm(4), cm(18), cm(3.8 + TitleFrameClearance),
                    cm(18.5 - TitleFrameClearance));
    dest.setFontBold(false);
    dest.setFontSize(10 * zoom);
}

} // namespace norvessa
