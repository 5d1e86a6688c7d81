#pragma once

// Text that must stay inside a band of the page: a report title over its
// table or frame, a value between the rules of its column. Such text is drawn
// at its design size when it fits and otherwise in a smaller size of the same
// font, just small enough to fit, so that no character is lost or crosses a
// rule. All lengths are in the surface's current horizontal units (twips on a
// report page); sizes are points as ReportSurface::setFontSize takes them.

#include "report_surface.h"

#include <QString>

#include <string>
#include <vector>

namespace norvessa {

// The largest font size, at most `points`, at which `text` in the surface's
// current font face and weight is no wider than `maxWidth`. Leaves the
// surface's font size at the result. A text that fits at `points` keeps it.
double fittedFontSize(ReportSurface& dest, const QString& text, double points, double maxWidth);

// A title centred over the band from `centreLeft` to `centreRight` at the
// height `y`, in the current font face and weight at `points` or, when it
// would reach outside the band from `limitLeft` to `limitRight`, at the
// size that keeps it inside (still centred over the same band). Pass the
// same band twice when the title must lie within the band it is centred
// over. Returns the size used; the surface's font size is left at it.
double drawFittedTitle(ReportSurface& dest, const QString& text, double points, double y,
                       double centreLeft, double centreRight, double limitLeft, double limitRight);

// `label` + `value` at (x, y), 10 pt times hj / 567, inside the band from x
// to `right` (twips): drawn in a smaller size when too wide, down to 7 pt;
// what still does not fit loses its end to "…". Leaves the font at 10 pt.
void drawFact(ReportSurface& dest, double hj, double x, double y, double right,
              const QString& label, const QString& value);

// Lines of facts (UTF-8), each drawn as drawFact draws a value in the band
// from `left` to `right`, 0.45 cm apart from `top` down, as many as have
// their top at `bottom` or above (all positions cm). When there are more,
// the last place says how many are left out: "……另有 N 行未印出". Draws
// nothing and leaves the surface as it was when there are no lines; else
// leaves the font at 10 pt.
void drawFactLines(ReportSurface& dest, double hj, const std::vector<std::string>& lines,
                   double left, double top, double right, double bottom);

} // namespace norvessa
