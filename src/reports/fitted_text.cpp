// Shrinking a text until it fits its band.
#include "fitted_text.h"

#include <algorithm>

namespace norvessa {

namespace {

// Smallest size a fact is drawn in before it is cut, points at the printed
// size.
constexpr double FactMinPoints = 7;

} // namespace

double fittedFontSize(ReportSurface& dest, const QString& text, double points, double maxWidth)
{
    dest.setFontSize(points);
    double width = dest.textWidth(text);
    if (width <= maxWidth || width <= 0 || maxWidth <= 0)
        return points;
    // Text widths are nearly proportional to the size, but hinting and
    // rounding of the glyph advances are not: scale, measure, and take a
    // little more off until it fits.
    double size = points * maxWidth / width;
    for (int attempt = 0; attempt < 12; ++attempt) {
        dest.setFontSize(size);
        width = dest.textWidth(text);
        if (width <= maxWidth)
            return size;
        size *= std::min(0.995, maxWidth / width);
    }
    return size;
}

double drawFittedTitle(ReportSurface& dest, const QString& text, double points, double y,
                       double centreLeft, double centreRight, double limitLeft, double limitRight)
{
    const double centre = (centreLeft + centreRight) / 2;
    const double maxWidth = 2 * std::min(centre - limitLeft, limitRight - centre);
    const double size = fittedFontSize(dest, text, points, maxWidth);
    const double width = dest.textWidth(text);
    dest.setTextPosition(centreLeft + ((centreRight - centreLeft) - width) / 2, y);
    dest.writeText(text);
    return size;
}

void drawFact(ReportSurface& dest, double hj, double x, double y, double right,
              const QString& label, const QString& value)
{
    const double zoom = hj / 567;
    const double width = right - x;
    QString text = label + value;
    const double size = fittedFontSize(dest, text, 10 * zoom, width);
    if (size < FactMinPoints * zoom) {
        // Too long even small: keep the label and as much of the value as
        // fits with an ellipsis.
        dest.setFontSize(FactMinPoints * zoom);
        const QString ellipsis = QStringLiteral("…");
        int keep = static_cast<int>(value.size());
        while (keep > 0 && dest.textWidth(label + value.left(keep) + ellipsis) > width)
            --keep;
        // Never split a surrogate pair.
        if (keep > 0 && value.at(keep - 1).isHighSurrogate())
            --keep;
        text = label + value.left(keep) + ellipsis;
    }
    // A smaller text keeps the 10 pt line's baseline.
    dest.setFontSize(10 * zoom);
    const double ascent = dest.textAscent();
    dest.setFontSize(size < FactMinPoints * zoom ? FactMinPoints * zoom : size);
    dest.setTextPosition(x, y + ascent - dest.textAscent());
    dest.writeText(text);
    dest.setFontSize(10 * zoom);
}

void drawFactLines(ReportSurface& dest, double hj, const std::vector<std::string>& lines,
                   double left, double top, double right, double bottom)
{
    constexpr double LineStep = 0.45;
    if (lines.empty() || bottom < top)
        return;
    const std::size_t room = static_cast<std::size_t>((bottom - top) / LineStep) + 1;
    for (std::size_t n = 0; n < lines.size() && n < room; ++n) {
        QString text = QString::fromStdString(lines[n]);
        if (lines.size() > room && n + 1 == room)
            text = QStringLiteral("……另有 %1 行未印出").arg(lines.size() - n);
        drawFact(dest, hj, left * hj, (top + LineStep * static_cast<double>(n)) * hj, right * hj,
                 QString(), text);
    }
}

} // namespace norvessa
