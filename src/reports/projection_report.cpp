// The projection report page.
#include "projection_report.h"

#include <cmath>
#include <vector>

#include <QPointF>
#include <QRectF>

#include "engine/number_format.h"
#include "engine/projection_window.h"
#include "plot_page.h"

namespace norvessa {

QString projectionReportTitle(const WellData& data)
{
    return QString::fromStdString(data.wellNo) + QStringLiteral("水平投影图");
}

void sp(ReportSurface& dest, double& hj, std::int32_t& /*i: one page only*/, const WellData& data)
{
    // 1. The projection window (a nominal span when the path never leaves
    // the wellhead) and the surface's scale.
    const ProjectionWindow w = projectionWindow(data);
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

    // 4. Summary lines ("0.00"); the dogleg is stored per 100 m, shown per
    // 25 m, or per 30 m with that base named.
    dest.setTextPosition(cm(6), cm(4.5));
    dest.writeText(QStringLiteral("最大狗腿角: ") +
                   summaryNumber(doglegPerBase(data.maxDogleg, data.doglegBase)) +
                   QStringLiteral("度") +
                   (data.doglegBase == DefaultDoglegBase
                        ? QString()
                        : QStringLiteral("/%1m").arg(doglegBaseMetres(data.doglegBase))));
    dest.setTextPosition(cm(11), cm(4.5));
    dest.writeText(QStringLiteral("最大水平位移: ") + summaryNumber(data.maxDisplacement) +
                   QStringLiteral("米"));
    dest.setTextPosition(cm(6), cm(5));
    dest.writeText(QStringLiteral("完钻垂深: ") + summaryNumber(data.tvd[last]) +
                   QStringLiteral("米"));
    dest.setTextPosition(cm(11), cm(5));
    dest.writeText(QStringLiteral("完钻斜深: ") + summaryNumber(data.md[last]) +
                   QStringLiteral("米"));

    // 5. Every later text is 8 pt.
    dest.setFontSize(8 * zoom);

    // 6. The window fills 14 cm of page width, cmLen metres a centimetre on
    // both axes: 4 to 18 cm across, 6 to 20 cm down.
    const double cmLen = setPlotScale(dest, hj, w);
    const double step = plotGridStep(w.plotSpan);

    // What a tick label must not print over: the "N" mark right of the
    // north arrow tip, the "E" mark above the east arrow tip and the two
    // arrowheads, as boxes in metres; and it must stand whole on the page.
    const double a = w.arrowLen;
    const double northX = 0.02 * w.plotSpan;
    const QString east = QStringLiteral("E");
    const double eastWidth = dest.textWidth(east);
    const QPointF eastAt(w.plotRight - eastWidth,
                         a * Sin30 + 0.01 * w.plotSpan + dest.textHeight());
    const QRectF keepOut[] = {
        QRectF(QPointF(northX, w.plotTop - dest.textHeight()),
               QPointF(northX + dest.textWidth(QStringLiteral("N")), w.plotTop)),
        QRectF(QPointF(eastAt.x(), eastAt.y() - dest.textHeight()),
               QPointF(w.plotRight, eastAt.y())),
        QRectF(QPointF(-a * Sin30, w.plotTop - a * Cos30), QPointF(a * Sin30, w.plotTop)),
        QRectF(QPointF(w.plotRight - a * Cos30, -a * Sin30), QPointF(w.plotRight, a * Sin30)),
    };
    const QRectF labelArea = plotLabelArea(w, cmLen);
    // A tick label in the printed-number form with its top-left corner at
    // (x, y), unless its digits would overlap one of those or a label drawn
    // before, or leave the area.
    std::vector<QRectF> drawn;
    const auto tickLabel = [&](double x, double y, double value) {
        const double lead = value >= 0 ? dest.textWidth(QStringLiteral(" ")) : 0;
        const double digits = dest.textWidth(QString::fromStdString(formatPlain(value)));
        const QRectF box(QPointF(x + lead, y - dest.textHeight()), QPointF(x + lead + digits, y));
        if (!labelArea.contains(box))
            return;
        for (const QRectF& r : keepOut)
            if (box.intersects(r))
                return;
        for (const QRectF& r : drawn)
            if (box.intersects(r) && box != r)
                return;
        drawn.push_back(box);
        dest.setTextPosition(x, y);
        dest.writeNumber(value);
    };

    // 7. North ticks, 1..20 steps each way, inside the window (>= / <=).
    const double tickLen = 0.015 * w.plotSpan;
    for (int n = 1; n <= 20; ++n) {
        const double v = plotGridValue(n, step);
        if (-v >= w.plotBottom) {
            dest.line(0, -v, tickLen, -v, PlotBlack);
            tickLabel(0.01 * w.plotSpan, -v, -v);
        }
        if (v <= w.plotTop) {
            dest.line(0, v, tickLen, v, PlotBlack);
            tickLabel(0.01 * w.plotSpan, v, v);
        }
    }
    // 8. East ticks, 0..20 steps each way, strictly inside (> / <); the
    // origin gets its tick and label from both branches.
    for (int n = 0; n <= 20; ++n) {
        const double v = plotGridValue(n, step);
        if (-v > w.plotLeft) {
            dest.line(-v, 0, -v, tickLen, PlotBlack);
            tickLabel(-v, 0, -v == 0 ? 0.0 : -v);
        }
        if (v < w.plotRight) {
            dest.line(v, 0, v, tickLen, PlotBlack);
            tickLabel(v, 0, v);
        }
    }

    // 9. North axis and its red arrowhead.
    dest.setLineWidth(1);
    dest.line(0, w.plotTop, 0, w.plotBottom, PlotRed);
    dest.line(0, w.plotTop, a * Sin30, w.plotTop - a * Cos30, PlotRed);
    dest.line(0, w.plotTop, -a * Sin30, w.plotTop - a * Cos30, PlotRed);
    // 10. "N" just right of the arrow tip.
    dest.setTextPosition(northX, w.plotTop);
    dest.writeText(QStringLiteral("N"));
    // 11. East axis (red) and its black arrowhead.
    dest.line(w.plotLeft, 0, w.plotRight, 0, PlotRed);
    dest.line(w.plotRight, 0, w.plotRight - a * Cos30, a * Sin30, PlotBlack);
    dest.line(w.plotRight, 0, w.plotRight - a * Cos30, -a * Sin30, PlotBlack);
    // "E" just above the east arrow tip, ending at it.
    dest.setTextPosition(eastAt.x(), eastAt.y());
    dest.writeText(east);

    // 12. The path, from the wellhead through every station, line width 2
    // (on paper at least PrintedPathWidth; the page loop resets that).
    dest.setLineWidth(2);
    dest.setPrintedLineWidth(PrintedPathWidth);
    dest.line(0, 0, data.east[0], data.north[0], PlotBlack);
    for (std::size_t s = 0; s <= last; ++s)
        dest.lineTo(data.east[s], data.north[s], PlotBlack);

    // 13. Back to twips, and the survey's date and operator at the foot.
    dest.setTwipsScale();
    drawPlotFacts(dest, hj, QString::fromStdString(data.surveyDate),
                  QString::fromStdString(data.operatorName));
    dest.setFontSize(8 * zoom);
}

} // namespace norvessa
