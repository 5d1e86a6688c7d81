#pragma once

// The projection window rule: the square plot window, in metres of the path's
// plan coordinates, that the projection view and the projection report share.
// Plain C++, no drawing.
//
//   northRange = maxNorth - minNorth, eastRange = maxEast - minEast
//   plotSpan   = the larger of the two ranges (NominalPlotSpan when both are 0)
//   margin     = 0.1 * plotSpan
//   each axis is widened by (plotSpan - its range) / 2 + margin on both sides,
//   so the window is 1.2 * plotSpan square, centred on the extents box; on the
//   longer axis the widening is the margin alone.
//   arrowLen   = 0.02 * plotSpan

#include "engine/well_data.h"

namespace norvessa {

// Span used when every station lies at the wellhead (a vertical well): both
// ranges are 0 and a zero-size window can give no coordinate system, so the
// window becomes a 12 m square centred on the wellhead instead, m.
constexpr double NominalPlotSpan = 10.0;

struct ProjectionWindow {
    double plotSpan = 0;   // larger of the north and east ranges, m
    double plotLeft = 0;   // east coordinate of the left edge, m
    double plotRight = 0;  // east coordinate of the right edge, m
    double plotTop = 0;    // north coordinate of the top edge, m
    double plotBottom = 0; // north coordinate of the bottom edge, m
    double arrowLen = 0;   // arrowhead barb length, 0.02 * plotSpan, m
};

ProjectionWindow projectionWindow(double maxNorth, double minNorth, double maxEast, double minEast);
ProjectionWindow projectionWindow(const WellData& data);

// Grid spacing of the projection view: Int(plotSpan / 10) + 1 whole metres
// (at least 1). A double, since a span of absurd size must not overflow an int.
double viewGridStep(double plotSpan);

// Tick spacing of the projection report: Int(plotSpan / 10), at least 1 whole
// metre (spans below 10 m would otherwise put every tick on the origin).
double reportTickStep(double plotSpan);

} // namespace norvessa
