#pragma once

// The station loop of the computation by each method, and the dispatch that
// the computation calls with the store's method. The three methods beside
// radius of curvature (roc_calculation.h) use pi itself, as survey software
// does, and share its contract: stations 0 .. stationCount - 1 in order, each
// from the finished station before it; the segment that ends at station 0
// runs from the wellhead, a vertical station at md 0 with station 0's
// azimuth; with a tie-on (data.facts, tie_on.h) it runs from the tie-on
// instead, a station of the tie-on's angles and position (its azimuth
// corrected as the stations'). For a segment from (I1, A1) to (I2, A2) of
// length L:
//
//   dogleg angle   cos b = cos(I2 - I1) - sin I1 sin I2 (1 - cos(A2 - A1)),
//                  b = acos of that value clamped into [-1, 1]
//   dogleg         b in degrees * 100 / L (per 100 m; 0 for a wellhead
//                  segment of no length)
//   minimum curvature
//                  RF = (2 / b) tan(b / 2); 1 for b < 1e-9, the series
//                  1 + b^2/12 + b^4/120 for b < 1e-3
//                  dN = L/2 (sin I1 cos A1 + sin I2 cos A2) RF
//                  dE = L/2 (sin I1 sin A1 + sin I2 sin A2) RF
//                  dTVD = L/2 (cos I1 + cos I2) RF
//   balanced tangential
//                  the same sums with RF = 1
//   average angle  dN = L sin Im cos Am, dE = L sin Im sin Am, dTVD = L cos Im,
//                  Im = (I1 + I2) / 2, Am = A1 + t / 2 with t = A2 - A1
//                  brought into [-180, 180] (across north the short way:
//                  350 and 10 average to 0); where one end is vertical
//                  (I = 0), Am is the azimuth of the inclined end
//   opposite directions (pi - b <= 1e-12, tested as |u1 + u2| <= 1e-12 with
//                  u the unit directions): the segment cannot be computed by
//                  any of the three, and its station fails
//   nearly opposite (|u1 + u2| < 1e-2): b = 2 atan2(|u1 - u2|, |u1 + u2|)
//                  and RF = (2/b) |u1 - u2| / |u1 + u2|, the same values
//                  without the digits acos and tan lose next to pi
//
// displacement, closureAzi and projDisplacement follow as for radius of
// curvature; segLength and avgInclRad are written as there.

#include "computation.h"
#include "survey_method.h"
#include "well_data.h"

#include <cstdint>

namespace norvessa {

// Pi itself, for the three methods; radius of curvature takes ApproximatePi.
constexpr double Pi = 3.14159265358979323846;

// Dogleg angle of the segment from (i1, a1) to (i2, a2), degrees in, radians out.
double doglegAngle(double i1, double a1, double i2, double a2);

// How near pi a dogleg angle is taken as opposite directions, radians.
constexpr double OppositeDirectionsWithin = 1e-12;

// Whether the directions (i1, a1) and (i2, a2), degrees, are opposite: the
// length of the sum of their unit vectors at most OppositeDirectionsWithin.
bool oppositeDirections(double i1, double a1, double i2, double a2);

// The mean azimuth of average angle, degrees: a1 + shortTurn(a1, a2) / 2, or
// the inclined end's azimuth where the other end is vertical.
double averageAzimuth(double i1, double a1, double i2, double a2);

// Minimum curvature's ratio factor of a dogleg angle in radians.
double ratioFactor(double beta);

// a2 - a1 brought into [-180, 180], degrees (180 and -180 keep their sign).
double shortTurn(double a1, double a2);

// The three station loops; each returns the failing station's index (station
// MaxStations, opposite directions, a result outside the finite range) or -1.
std::int32_t computeStationsMinimumCurvature(WellData& data);
std::int32_t computeStationsBalancedTangential(WellData& data);
std::int32_t computeStationsAverageAngle(WellData& data);

// The station loop of data.method.
std::int32_t computeStationsByMethod(WellData& data, CalculationState& state);

} // namespace norvessa
