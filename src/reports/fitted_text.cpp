// Shrinking a text until it fits its band.
#include "fitted_text.h"

#include <algorithm>

namespace norvessa {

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

} // namespace norvessa
