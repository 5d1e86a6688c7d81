#pragma once

// Build and turn rates (造斜率, 方位变化率) of every station: how fast the
// inclination and the azimuth change over the segment that ends at the
// station, in degrees per the dogleg base of the well (25 or 30 m, or
// 100 ft in feet), signed.
//
//   build(k) = (I(k) - I(k-1)) 100 / L       + builds, - drops
//   turn(k)  = t 100 / L                      + turns right, - left
//
// per 100 units of measured depth, shown per the base as the dogleg is
// (doglegPerBase): L = md(k) - md(k-1); t = A(k) - A(k-1) brought into
// [-180, 180], the short way (350 to 10 turns +20; 180 and -180 keep their
// sign); 0 where either end is vertical, whose azimuth means nothing. The
// azimuths are those the well is computed with (corrected by the facts), and
// a correction changes no turn. Station 0's segment runs from the tie-on
// where one is set, else from the wellhead, vertical at md 0 (so its build
// is I(0) 100 / md(0), its turn 0); a segment of no length has rates 0.

#include "well_data.h"
#include "well_query.h"

#include <cstddef>

namespace norvessa {

struct StationRates {
    double build = 0; // degrees per the dogleg base
    double turn = 0;  // degrees per the dogleg base
};

// The rates of station k (0 <= k < stationCount) of a completed computation.
StationRates stationRates(const WellData& data, std::size_t k);

// The rates at a point the query found: those of the segment it lies on (a
// station's own, the tie-on's those of station 0's segment); ahead of the
// last station the last segment's for radius of curvature and minimum
// curvature, whose projection goes on with the last segment's dogleg, and 0
// for the tangential methods, which go straight on.
StationRates pointRates(const WellData& data, const WellPoint& point);

} // namespace norvessa
