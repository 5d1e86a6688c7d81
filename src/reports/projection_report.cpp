// The projection report page.
#include "projection_report.h"

#include <vector>

#include "engine/depth_unit.h"
#include "engine/plot_design.h"
#include "engine/projection_window.h"
#include "plot_page.h"
#include "plot_painter.h"

namespace norvessa {

QString projectionReportTitle(const WellData& data)
{
    return QString::fromStdString(data.wellNo) + QStringLiteral("水平投影图");
}

void sp(ReportSurface& dest, double& hj, std::int32_t& /*i: one page only*/, const WellData& data,
        const WellDesign* design)
{
    // 1. The projection window (a nominal span when the path never leaves
    // the wellhead), taking in the tie-on, the plan and the targets, and the
    // surface's scale.
    const PlotOverlay overlay = planViewOverlay(data, design);
    const ProjectionWindow w = planViewWindow(data, overlay);
    const double zoom = hj / 567;

    // 2. Double frame and title (a long one drawn smaller, inside the frame).
    drawPlotFrameAndTitle(dest, hj, projectionReportTitle(data));
    const auto cm = [&](double v) { return v * hj; };

    const std::int32_t stations = data.stationCount < MaxStations ? data.stationCount : MaxStations;
    if (stations < 1 || data.md.size() < static_cast<std::size_t>(stations)) {
        // No stations: no last station to summarise and no path to draw.
        dest.setFontSize(8 * zoom);
        dest.setLineWidth(2);
        dest.setTwipsScale();
        return;
    }
    const auto last = static_cast<std::size_t>(stations - 1);

    // 4. Summary lines ("0.00"); the dogleg is stored per 100 m and shown
    // per the chosen base, which it names ("1.51度/25m", "度/100ft" in feet); lengths in the
    // well's unit ("米", "英尺").
    const QString unit = QString::fromStdString(depthUnitName(data.facts.unit));
    dest.setTextPosition(cm(6), cm(4.5));
    dest.writeText(QStringLiteral("最大狗腿角: ") +
                   summaryNumber(doglegPerBase(data.maxDogleg, data.doglegBase)) +
                   QStringLiteral("度/") + QString::fromStdString(doglegBaseText(data.doglegBase)));
    dest.setTextPosition(cm(11), cm(4.5));
    dest.writeText(QStringLiteral("最大水平位移: ") + summaryNumber(data.maxDisplacement) + unit);
    dest.setTextPosition(cm(6), cm(5));
    dest.writeText(QStringLiteral("完钻垂深: ") + summaryNumber(data.tvd[last]) + unit);
    dest.setTextPosition(cm(11), cm(5));
    dest.writeText(QStringLiteral("完钻斜深: ") + summaryNumber(data.md[last]) + unit);

    // 5. Every later text is 8 pt.
    dest.setFontSize(8 * zoom);

    // 6. The window fills 14 cm of page width, cmLen metres a centimetre on
    // both axes: 4 to 18 cm across, 6 to 20 cm down.
    const double cmLen = setPlotScale(dest, hj, w);

    // 7. Ticks, labels, axes with "N" and "E", the targets, the plan, and
    // the path from the wellhead (or the tie-on) through every station.
    std::vector<PlotPoint> path;
    path.reserve(last + 2);
    for (std::size_t s = 0; s <= last; ++s)
        path.push_back({data.east[s], data.north[s]});
    paintPagePlot(dest, PlotKind{false, "N", "E"}, w, std::move(path), cmLen, overlay);

    // 8. Back to twips, the legend under the plot when there is a plan, and
    // the survey's date and operator at the foot.
    dest.setTwipsScale();
    if (showsPlan(design))
        drawPlotLegend(dest, hj);
    drawPlotFacts(dest, hj, QString::fromStdString(data.surveyDate),
                  QString::fromStdString(data.operatorName));
    dest.setFontSize(8 * zoom);
}

} // namespace norvessa
