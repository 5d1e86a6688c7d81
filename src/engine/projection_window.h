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

// Smallest spacing of grid lines and ticks, m: the centimetre to which every
// coordinate is shown.
constexpr double MinPlotGridStep = 0.01;

// Spacing of the grid lines of the plot views and of the ticks of their
// reports, the same rule for both: the smallest round step, 1, 2 or 5 x 10^n
// metres, that gives at most ten steps across plotSpan (plotSpan / step <=
// 10), and never below MinPlotGridStep. Steps below 1 m are the nearest
// doubles to their decimal values (0.2, 0.05). A span that is not a positive
// finite number gets 1 m.
//   span 10 -> 1, 10.01 -> 2, 25.3 -> 5, 111.19 -> 20, 1281.93 -> 200
double plotGridStep(double plotSpan);

// The grid value n * step, for a step of plotGridStep: for steps below 1 m
// the nearest double to the decimal product (3 * 0.1 gives 0.3, not
// 0.30000000000000004), so labels read as the round numbers they are.
double plotGridValue(long long n, double step);

} // namespace norvessa
