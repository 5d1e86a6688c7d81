// The vertical section report page.
#include "section_report.h"

#include <algorithm>
#include <vector>

#include "engine/depth_unit.h"
#include "engine/number_format.h"
#include "engine/plot_design.h"
#include "engine/vertical_section.h"
#include "plot_page.h"
#include "plot_painter.h"

namespace norvessa {

QString sectionReportTitle(const WellData& data)
{
    return QString::fromStdString(data.wellNo) + QStringLiteral("垂直投影图");
}

void sv(ReportSurface& dest, double& hj, std::int32_t& /*i: one page only*/, const WellData& data,
        const WellDesign* design)
{
    const double theta = data.sectionAzimuth;
    const PlotOverlay overlay = sectionOverlay(data, theta, design);
    const ProjectionWindow w = sectionViewWindow(data, theta, overlay);
    const double zoom = hj / 567;

    drawPlotFrameAndTitle(dest, hj, sectionReportTitle(data));
    const auto cm = [&](double v) { return v * hj; };

    const std::int32_t stations =
        std::min(sectionStationCount(data), static_cast<std::int32_t>(data.md.size()));
    if (stations < 1) {
        dest.setFontSize(8 * zoom);
        dest.setTwipsScale();
        return;
    }
    const auto last = static_cast<std::size_t>(stations - 1);

    // Summary lines ("0.00"), two columns as in the projection report;
    // lengths in the well's unit ("米", "英尺").
    const QString unit = QString::fromStdString(depthUnitName(data.facts.unit));
    const QString lines[] = {
        QStringLiteral("投影方位: ") + summaryNumber(theta) + QStringLiteral("度"),
        QStringLiteral("最大井斜: ") + summaryNumber(maxInclination(data)) + QStringLiteral("度"),
        QStringLiteral("完钻垂深: ") + summaryNumber(data.tvd[last]) + unit,
        QStringLiteral("完钻斜深: ") + summaryNumber(data.md[last]) + unit,
        QStringLiteral("闭合距: ") + summaryNumber(data.displacement[last]) + unit,
        QStringLiteral("闭合方位: ") + summaryNumber(data.closureAzi[last]) + QStringLiteral("度"),
    };
    for (int n = 0; n < 6; ++n) {
        dest.setTextPosition(cm(n % 2 == 0 ? 6 : 11), cm(4.5 + 0.5 * (n / 2)));
        dest.writeText(lines[n]);
    }

    // Every later text is 8 pt.
    const double labelPoints = 8 * zoom;
    dest.setFontSize(labelPoints);

    // The projection report's page mapping: the window fills 14 cm of page
    // width, cmLen metres a centimetre on both axes; VS to the right, -tvd up.
    const double cmLen = setPlotScale(dest, hj, w);

    // Ticks, labels, axes with "垂深" and "视平移", the targets' bars, the
    // plan, and the path from the wellhead (or the tie-on) through every
    // station.
    std::vector<PlotPoint> path;
    path.reserve(static_cast<std::size_t>(stations) + 1);
    for (std::int32_t k = 0; k < stations; ++k)
        path.push_back({verticalSection(data, k, theta), -data.tvd[static_cast<std::size_t>(k)]});
    paintPagePlot(dest, PlotKind{true, "垂深", "视平移"}, w, std::move(path), cmLen, overlay);

    dest.setTwipsScale();
    if (showsPlan(design))
        drawPlotLegend(dest, hj);
    drawPlotFacts(dest, hj, QString::fromStdString(data.surveyDate),
                  QString::fromStdString(data.operatorName));
    dest.setFontSize(labelPoints);
}

} // namespace norvessa
