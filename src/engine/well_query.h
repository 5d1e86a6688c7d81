#pragma once

// The well at any measured or vertical depth: between two stations on the
// chosen method's own curve of that segment, above station 0 on the segment
// from the wellhead, and ahead of the last station projected at the last
// segment's rates.
//
// Between stations (fraction t of the segment's length):
//   radius of curvature  inclination linear in measured depth, azimuth
//                        linear in horizontal length:
//                        A = A1 + dA (cos I1 - cos I) / (cos I1 - cos I2)
//                        (dA the short way, cos with P as the calculation
//                        takes it; linear in depth where I1 = I2); a segment
//                        to or from a vertical station keeps the inclined
//                        end's azimuth. The position is the one the
//                        calculation gives the point taken as a station, so
//                        a point taken as a station moves no later station.
//   minimum curvature    the direction turns on the segment's circular arc;
//                        the position is the arc's point.
//   balanced tangential  inclination and azimuth linear in measured depth
//                        (azimuth the short way across north; the inclined
//                        end's azimuth where one end is vertical); the
//                        position lies on the two straight halves of the
//                        segment.
//   average angle        as balanced tangential; the position lies on the
//                        segment's one straight piece, along the mean
//                        direction the calculation takes.
// Ahead of the last station, up to MaxProjectionLength:
//   radius of curvature  the last segment's build and turn per metre;
//   minimum curvature    the last segment's arc, continued;
//   tangential methods   straight ahead along the last station's direction.
// A depth equal to a station's gives that station's stored values.
// With a tie-on (data.facts) the well starts there: station 0's segment runs
// from the tie-on on the method's curve, a depth above the tie-on is refused
// (NegativeDepth) and the tie-on's own depth gives the tie-on (Interpolated,
// station 0, the first segment's dogleg).

#include "well_data.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace norvessa {

// Farthest a point is projected past the last station, m.
constexpr double MaxProjectionLength = 1000.0;

enum class PointKind { Station, Interpolated, Projected };

struct WellPoint {
    PointKind kind = PointKind::Station;
    // Station: its index. Interpolated: the station that ends the segment.
    // Projected: the last station.
    std::int32_t station = 0;
    double md = 0;           // m
    double incl = 0;         // degrees, 0 to 180 (a station's as read)
    double azi = 0;          // degrees, 0 to 360 (a station's as read)
    double segLength = 0;    // md less the md its segment starts at (0, or the tie-on's)
    double tvd = 0;          // m
    double north = 0;        // m
    double east = 0;         // m
    double displacement = 0; // m
    double closureAzi = 0;   // degrees in [0, 360)
    // Degrees per 100 m: a station's own; the dogleg of the segment a point
    // lies on; ahead of the bit, the last segment's (0 for the straight
    // projection of the tangential methods).
    double dogleg = 0;
};

enum class QueryFailure {
    None,
    NoStations,       // the survey has no station
    NegativeDepth,    // a measured depth above the wellhead, or above the tie-on where one is set
    NegativeTvd,      // a vertical depth above the wellhead
    BeyondProjection, // more than MaxProjectionLength past the last station
    NotReached,       // a vertical depth the well (and its projection) never reaches
    NotComputed,      // the point's calculation failed
};

struct PointQuery {
    QueryFailure failure = QueryFailure::None;
    WellPoint point; // when failure is None
    bool ok() const { return failure == QueryFailure::None; }
};

// The point at measured depth `md` of the well computed in `data` (by
// data.method).
PointQuery pointAtMd(const WellData& data, double md);

// The first point at which the well reaches vertical depth `tvd`: segment by
// segment from the wellhead, then along the projection. A well that passes
// the depth twice (a horizontal well) gives the first. A depth above the
// wellhead (below 0) is refused, as a measured depth is, even where the
// projection would climb to it.
PointQuery pointAtTvd(const WellData& data, double tvd);

// The point's vertical section on the azimuth (degrees), as verticalSection.
double pointSection(const WellPoint& point, double azimuthDeg);

// A depth typed by the user or given on the command line: blanks around it
// ignored, then a plain decimal number (optional sign, digits, optional "."
// and digits). Anything else gives nothing.
std::optional<double> parseDepth(std::string_view text);

} // namespace norvessa
