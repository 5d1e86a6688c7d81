#pragma once

// Radius-of-curvature calculation of every station.
//
// P = ApproximatePi = 3.14159, the design's approximation of pi, stands for
// pi in every degree/radian conversion and in every 180/P factor, and the order of operations is
// kept as written below (x * P is formed before / 180; atan(E/N) * 180 before / P), so results are
// the same to the last bit on every run. sinD(x) = sin(x * P / 180), r = P / 180.
//
// Station 0 (from the wellhead, taken as vertical at md 0):
//   incl 0:  tvd = md, north = east = 0
//   else:    tvd   = md * 180 * sinD(I0) / P / I0
//            north = cosD(A0) * 180 * md * (1 - cosD(I0)) / P / I0
//            east  = sinD(A0) * 180 * md * (1 - cosD(I0)) / P / I0
//   dogleg(0) = case b's dogleg of the segment from the wellhead:
//               sqrt((I0 r)^2) 180 100 / md / P, and 0 when md <= 0.
//
// With a tie-on (data.facts, tie_on.h) station 0 is no wellhead segment: it
// is the segment from the tie-on (its corrected azimuth) to station 0, of
// length md(0) - tie-on md, computed as a station j >= 1 below with the
// tie-on as station j - 1 (its tvd, north, east the position the increments
// are added to); segLength(0) and avgInclRad(0) are then written.
//
// Station j >= 1, segment from (I1, A1) to (I2, A2) of length L, azimuth change
// dA from zzz (the short way). Where neither end is vertical:
//   A2 - A1 = +-360     0 and 360 name one direction: A2 is taken as A1 (no
//                       turn, case b or c along A1);
//   A2 - A1 < -180      the short way crosses north upwards: every
//                       sinD(A2) - sinD(A1) below is taken as
//                       (sinD(360) - sinD(A1)) + (sinD(A2) - sinD(0)), and
//                       cosD(A1) - cosD(A2) as (cosD(A1) - cosD(360)) + (cosD(0) - cosD(A2)):
//                       the turn to north and on from north, so the sines
//                       match the turn dA and a station at north splits the
//                       segment without a trace of P;
//   A2 - A1 > 180       downwards across north: likewise with 0 on A1's side
//                       and 360 on A2's.
// Every other segment uses the azimuths as typed. The first case that holds is
// taken, comparisons exact:
//   a  I2 == I1, A2 != A1   tvd += L cosD(I2); both vertical (I1 == I2 == 0):
//                           north, east unchanged, whatever the azimuths
//                           (also 360 apart)
//                           north += L sinD(I2) (sinD(A2) - sinD(A1)) 180 / P / dA
//                           east  += L sinD(I2) (cosD(A1) - cosD(A2)) 180 / P / dA
//   b  A2 == A1, I2 != I1   tvd   += 180 L (sinD(I2) - sinD(I1)) / P / (I2 - I1)
//                           north += L cosD(A2) 180 (cosD(I1) - cosD(I2)) / P / (I2 - I1)
//                           east  += L sinD(A2) 180 (cosD(I1) - cosD(I2)) / P / (I2 - I1)
//                           dogleg = sqrt((I2 r - I1 r)^2) 180 100 / L / P
//   c  A2 == A1, I2 == I1   tvd += L cosD(I2), north += L cosD(A2) sinD(I2),
//                           east += L sinD(A2) sinD(I2), dogleg = 0; both
//                           vertical: north, east unchanged
//   d  I2 == 0  (I2 != I1)  as b, along A1 (the inclined station's azimuth)
//   e  I1 == 0  (I2 != I1)  as b, along A2 (the inclined station's azimuth)
//   A vertical station's azimuth enters no result: d and e take the dogleg
//   of b, the change of inclination alone.
//   f  otherwise            tvd as b
//                           north += L 180^2 (sinD(A2) - sinD(A1)) (cosD(I1) - cosD(I2))
//                                    / P^2 / (I2 - I1) / dA
//                           east  += L 180^2 (cosD(A1) - cosD(A2)) (cosD(I1) - cosD(I2))
//                                    / P^2 / (I2 - I1) / dA
//   dogleg of a and f (degrees per 100 m):
//     sqrt((I2 r - I1 r)^2 + sin^2(avgInclRad) (dA r)^2) 180 100 / L / P,
//     the curve's own turning: above the angle between the two end
//     directions where the azimuth turns a lot (30/0 to 30/180: 90 against 60)
//   displacement = sqrt(north^2 + east^2), closureAzi by jjj,
//   projDisplacement = displacement cos((0 - closureAzi) P / 180): the
//   reference azimuth is 0 (no input supplies another).

#include "computation.h"
#include "well_data.h"

#include <cstdint>

namespace norvessa {

// The design's approximation of pi, 3.14159: P in the formulas above. The
// other methods take pi itself (Pi, survey_methods.h).
constexpr double ApproximatePi = 3.14159;

enum class SegmentCase { A, B, C, D, E, F };

// How the short way from a1 to a2 meets north, for a segment from (i1, a1)
// to (i2, a2): not at all (also every segment with a vertical end), one
// direction typed 0 and 360, or across north from below 360 to above 0
// (upwards) or from above 0 to below 360 (downwards).
enum class NorthCrossing { None, SameDirection, Upwards, Downwards };
NorthCrossing northCrossing(double i1, double a1, double i2, double a2);

// a2 as the segment's turn sees it: a1 where the two are one direction typed
// 0 and 360 (neither end vertical), else a2 itself.
double azimuthAsTurnedTo(double i1, double a1, double i2, double a2);

// The case of the segment from (i1, a1) to (i2, a2); the calculation asks it
// with azimuthAsTurnedTo(i1, a1, i2, a2) for a2.
SegmentCase segmentCase(double i1, double a1, double i2, double a2);

// The azimuth change from a1 to a2 wrapped once into [-180, 180], with
// d = a2 - a1: 0 < d <= 180 and -180 <= d < 0 as they are, d > 180 gives
// d - 360, d < -180 gives d + 360; d == 0 keeps `previous`.
double azimuthChange(double a1, double a2, double previous);

// The closure azimuth in [0, 360) of the point (north, east), in degrees. A
// point so close west of north that the formula rounds to 360 gets 0.
double closureAzimuth(double north, double east);

// zzz(j): sets state.aziDelta for the segment ending at station j (j >= 1).
void zzz(const WellData& data, CalculationState& state, const std::int32_t& j);

// jjj(j): writes closureAzi(j) from north(j) and east(j).
void jjj(WellData& data, std::int32_t j);

// Stations 0 to count - 1, whose displacement is computed: their closureAzi
// (jjj) and projDisplacement. Each method's station loop leaves these to
// this second pass over its stations, which keeps the loop's chain of
// divisions free of the closure's atan and cosine.
void closeStations(WellData& data, std::int32_t count);

// Computes stations 0 .. stationCount - 1 in order. Returns the index of the
// station that failed (station MaxStations, any result outside the finite
// range), or -1 when every station computed. A failing station writes
// nothing; the stations before it keep their results.
std::int32_t computeStations(WellData& data, CalculationState& state);

} // namespace norvessa
