// The vertical section report page.
#include "section_report.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <QRectF>

#include "engine/number_format.h"
#include "engine/vertical_section.h"
#include "plot_page.h"

namespace norvessa {

QString sectionReportTitle(const WellData& data)
{
    return QString::fromStdString(data.wellNo) + QStringLiteral("垂直投影图");
}

void sv(ReportSurface& dest, double& hj, std::int32_t& /*i: one page only*/, const WellData& data)
{
    const double theta = data.sectionAzimuth;
    const ProjectionWindow w = sectionWindow(data, theta);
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

    // Summary lines ("0.00"), two columns as in the projection report.
    const QString lines[] = {
        QStringLiteral("投影方位: ") + summaryNumber(theta) + QStringLiteral("度"),
        QStringLiteral("最大井斜: ") + summaryNumber(maxInclination(data)) + QStringLiteral("度"),
        QStringLiteral("完钻垂深: ") + summaryNumber(data.tvd[last]) + QStringLiteral("米"),
        QStringLiteral("完钻斜深: ") + summaryNumber(data.md[last]) + QStringLiteral("米"),
        QStringLiteral("闭合距: ") + summaryNumber(data.displacement[last]) + QStringLiteral("米"),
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
    const double step = plotGridStep(w.plotSpan);
    const QRectF labelArea = plotLabelArea(w, cmLen);
    // Height of a line of 8 pt text in metres of the plot.
    const double textHeight = dest.textHeight();
    const double a = w.arrowLen;

    // What tick labels must keep clear of (boxes in plot metres, y up): the
    // two arrowheads and the two axis names beside them. "视平移" stands
    // above the VS axis and ends at its tip; "垂深" right of the depth tip.
    const QString vsName = QStringLiteral("视平移");
    const QString depthName = QStringLiteral("垂深");
    const double vsNameWidth = dest.textWidth(vsName);
    const double depthNameWidth = dest.textWidth(depthName);
    const QRectF vsNameBox(QPointF(w.plotRight - vsNameWidth, 0.01 * w.plotSpan),
                           QSizeF(vsNameWidth, textHeight));
    const QRectF depthNameBox(QPointF(0.02 * w.plotSpan, w.plotBottom),
                              QSizeF(depthNameWidth, textHeight));
    // Boxes that only touch count as running into each other.
    const double gap = 0.005 * w.plotSpan;
    std::vector<QRectF> keepClear = {
        QRectF(QPointF(w.plotRight - a * Cos30, -a * Sin30), QPointF(w.plotRight, a * Sin30)),
        QRectF(QPointF(-a * Sin30, w.plotBottom), QPointF(a * Sin30, w.plotBottom + a * Cos30)),
        vsNameBox, depthNameBox};
    for (QRectF& r : keepClear)
        r.adjust(-gap, -gap, gap, gap);
    // A label written with its top-left corner at (x, y) covers x .. x + its
    // width and y - textHeight .. y; it must stand whole on the page.
    const auto clear = [&](double x, double y, const QString& text) {
        const QRectF box(QPointF(x, y - textHeight), QSizeF(dest.textWidth(text), textHeight));
        return labelArea.contains(box) &&
               std::none_of(keepClear.begin(), keepClear.end(),
                            [&](const QRectF& r) { return r.intersects(box); });
    };
    // Labels drawn so far: a label that would run into one is left out.
    std::vector<QRectF> drawn;
    const auto label = [&](double x, double y, double value) {
        const QString text = QString::fromStdString(formatPrinted(value)) + QLatin1Char(' ');
        if (!clear(x, y, text))
            return;
        const QRectF box(QPointF(x, y - textHeight), QSizeF(dest.textWidth(text), textHeight));
        for (const QRectF& r : drawn)
            if (box.intersects(r))
                return;
        drawn.push_back(box);
        dest.setTextPosition(x, y);
        dest.writeNumber(value);
    };

    // Ticks on the depth axis, 1..20 steps below the surface (labelled with
    // the depth) and above it (negative depths), inside the window; none
    // where the arrowhead stands.
    const double tickLen = 0.015 * w.plotSpan;
    for (int n = 1; n <= 20; ++n) {
        const double v = plotGridValue(n, step);
        if (-v >= w.plotBottom + a) {
            dest.line(0, -v, tickLen, -v, PlotBlack);
            label(0.01 * w.plotSpan, -v, v);
        }
        if (v <= w.plotTop) {
            dest.line(0, v, tickLen, v, PlotBlack);
            label(0.01 * w.plotSpan, v, -v);
        }
    }
    // Ticks on the VS axis, 0..20 steps each way, strictly inside; the
    // origin once; none where the arrowhead stands.
    for (int n = 0; n <= 20; ++n) {
        const double v = plotGridValue(n, step);
        if (n > 0 && -v > w.plotLeft) {
            dest.line(-v, 0, -v, tickLen, PlotBlack);
            label(-v, 0, -v);
        }
        if (v < w.plotRight - a) {
            dest.line(v, 0, v, tickLen, PlotBlack);
            label(v, 0, v);
        }
    }

    // The red axes through the wellhead: the surface line with its arrowhead
    // along VS, and the VS = 0 line with its arrowhead down the depth.
    dest.line(w.plotLeft, 0, w.plotRight, 0, PlotRed);
    dest.line(w.plotRight, 0, w.plotRight - a * Cos30, a * Sin30, PlotRed);
    dest.line(w.plotRight, 0, w.plotRight - a * Cos30, -a * Sin30, PlotRed);
    dest.line(0, w.plotTop, 0, w.plotBottom, PlotRed);
    dest.line(0, w.plotBottom, a * Sin30, w.plotBottom + a * Cos30, PlotRed);
    dest.line(0, w.plotBottom, -a * Sin30, w.plotBottom + a * Cos30, PlotRed);
    dest.setTextPosition(vsNameBox.left(), vsNameBox.bottom());
    dest.writeText(vsName);
    dest.setTextPosition(depthNameBox.left(), depthNameBox.bottom());
    dest.writeText(depthName);

    // The path from the wellhead through every station.
    dest.setLineWidth(2);
    dest.setPrintedLineWidth(PrintedPathWidth);
    dest.line(0, 0, verticalSection(data, 0, theta), -data.tvd[0], PlotBlack);
    for (std::int32_t k = 0; k < stations; ++k)
        dest.lineTo(verticalSection(data, k, theta), -data.tvd[static_cast<std::size_t>(k)],
                    PlotBlack);

    dest.setTwipsScale();
    drawPlotFacts(dest, hj, QString::fromStdString(data.surveyDate),
                  QString::fromStdString(data.operatorName));
    dest.setFontSize(labelPoints);
}

} // namespace norvessa
