#pragma once

// The projection window rule: the square plot window, in metres of the path's
// plan coordinates, that the projection view and the projection report share.
// Plain C++, no drawing.

#include "engine/well_data.h"

namespace norvessa {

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

} // namespace norvessa
