#include "plot_page.h"

#include "fitted_text.h"

namespace norvessa {

namespace {

// Least gap between the title and the inner frame, cm.
constexpr double TitleFrameClearance = 0.1;

} // namespace

void drawPlotFrameAndTitle(ReportSurface& dest, double hj, const QString& title)
{
    const QColor black(0, 0, 0);
    const auto cm = [hj](double v) { return v * hj; };
    const double zoom = hj / 567;

    dest.setLineWidth(1);
    dest.line(cm(3.8), cm(3), cm(18.5), cm(3), black);
    dest.line(cm(3.8), cm(22), cm(18.5), cm(22), black);
    dest.line(cm(3.8), cm(3), cm(3.8), cm(22), black);
    dest.line(cm(18.5), cm(3), cm(18.5), cm(22), black);
    dest.line(cm(3.75), cm(2.95), cm(18.55), cm(2.95), black);
    dest.line(cm(3.75), cm(22.05), cm(18.55), cm(22.05), black);
    dest.line(cm(3.75), cm(2.95), cm(3.75), cm(22.05), black);
    dest.line(cm(18.55), cm(2.95), cm(18.55), cm(22.05), black);

    dest.setFontBold(true);
    drawFittedTitle(dest, title, 13 * zoom, cm(3.5), cm(4), cm(18), cm(3.8 + TitleFrameClearance),
                    cm(18.5 - TitleFrameClearance));
    dest.setFontBold(false);
    dest.setFontSize(10 * zoom);
}

} // namespace norvessa
