#pragma once

// The designed path of the well (设计轨道): stations of measured depth,
// inclination and azimuth, read with the survey's own checks and reasons
// (readSurvey), and always computed by minimum curvature with pi itself from
// the plan's own tie-on point, whatever method the actual well is computed by.
//
// Coordinates are those of the actual well: vertical depth down, north and
// east from the wellhead, in the well's depth unit (written m below). A
// direction (I, A) is the unit vector
//   t = (sin I cos A, sin I sin A, cos I)   in (north, east, down).
//
// The plan starts from its tie-on (tie_on.h): the vertical wellhead at depth
// 0 by default (a default TieOn), or the well's tie-on passed in. Its angles
// and position are taken as given; the caller checks them (tieOnFault) and
// gives the plan's azimuths and the tie-on's in one north reference.
//
// The path runs through its nodes: the tie-on, then every station. A first
// station at the tie-on's depth is the tie-on point itself (a plan typed from
// "0,0,0" at the wellhead): it takes the tie-on's position, and its own
// inclination and azimuth start the next segment. A first station above the
// tie-on is refused with "井深必须大于连接点井深" on line 1.
//
// Each segment between two nodes, of length L from direction t1 to t2:
//   dogleg angle   b = 2 atan2(|t2 - t1|, |t2 + t1|), in [0, pi]
//   end position   P2 = P1 + L/2 (t1 + t2) RF, RF = (2 / b) tan(b / 2)
//                  (ratioFactor of survey_methods.h)
//   the arc        R = L / b, normal m = (t2 - t1 cos b) / sin b (towards
//                  the centre of curvature C = P1 + R m); at s metres along
//                  it, phi = b s / L:
//                    P(s) = P1 + s (sin phi / phi) t1 + s (2 sin^2(phi/2) / phi) m
//                    t(s) = cos phi t1 + sin phi m
//                  (the same point as R sin phi t1 + R (1 - cos phi) m, written
//                  so that it stays exact as b goes to 0)
//   straight       b < StraightBelow: P(s) = P1 + s t1, t(s) = t1
//   opposite       t1 and t2 opposite (oppositeDirections of survey_methods.h):
//                  no arc joins them, and the station is refused with
//                  "无法计算这一段" on its line
// A plan longer than MaxStations stations is refused with TooManyStations
// on its last line, as the survey is.

#include "survey_line_fault.h"
#include "survey_parser.h"
#include "tie_on.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace norvessa {

// A dogleg angle below this, radians, is taken as a straight segment.
constexpr double StraightBelow = 1e-12;

// A vector in (north, east, down), metres or unitless.
struct NedVector {
    double n = 0;
    double e = 0;
    double d = 0;
};

// A point of the plan: a station, a node or any point along it.
struct PlanPoint {
    double md = 0;    // m
    double incl = 0;  // degrees, 0 to 180
    double azi = 0;   // degrees in [0, 360): the station's as read at a node
    double tvd = 0;   // m
    double north = 0; // m
    double east = 0;  // m
};

// One segment of the plan between two nodes, in the form of the arc above.
struct PlanArc {
    NedVector start;    // P1: tvd in d, north in n, east in e
    NedVector t1;       // unit direction at the start
    NedVector normal;   // unit, towards the centre of curvature; 0 when straight
    double startMd = 0; // m
    double length = 0;  // L, m
    double angle = 0;   // b, radians
    bool straight = true;
    // The arc's point halfway along: every point of the arc lies within
    // length / 2 of it.
    NedVector middle;
    // The azimuth that names the directions where the segment is vertical,
    // degrees: the end node's where it is inclined, else the start node's,
    // else the next inclined station's below, else the last one's above, else
    // 0 (north).
    double aziIfVertical = 0;
};

struct WellPlan {
    TieOn tieOn;
    // The stations as read and computed, in line order.
    std::vector<PlanPoint> stations;
    // The path's nodes: the tie-on (unless the first station is at its
    // depth), then the stations.
    std::vector<PlanPoint> nodes;
    // arcs[k] joins nodes[k] and nodes[k + 1].
    std::vector<PlanArc> arcs;

    // A plan without stations is no plan: nothing is compared with it.
    bool empty() const { return stations.empty(); }
};

struct PlanReadResult {
    bool ok = false;
    // The 1-based number of the first bad line when not ok; the number of
    // stations read when ok.
    std::int32_t lineNo = 0;
    SurveyLineFault fault = SurveyLineFault::None;
};

// The longest plan, m along the hole from its tie-on: a station farther is
// refused with "数字太大".
constexpr double LongestPlan = 1e12;

// Reads and computes the plan from its text (the survey's format, lines
// separated by CR LF) from `tieOn`. A text with no stations (empty or only
// blanks) reads as an empty plan. On failure `plan` is left as it was.
PlanReadResult readPlan(std::string_view text, const TieOn& tieOn, WellPlan& plan);

// Computes the plan from stations already read (a survey file's or a well
// file's, checked by their reader), line k + 1 being station k for the
// faults above; depths that do not increase are refused here too.
PlanReadResult computePlan(const SurveyStations& stations, const TieOn& tieOn, WellPlan& plan);

// The point `s` metres along the arc (0 <= s <= length) and its unit direction.
NedVector pointOnArc(const PlanArc& arc, double s);
NedVector directionOnArc(const PlanArc& arc, double s);

// The inclination and azimuth of a unit direction, degrees;
// `azimuthIfVertical` where it has no horizontal part.
PlanPoint anglesOf(const NedVector& t, double azimuthIfVertical);

// The plan's point at measured depth `md`, from its first node's depth to its
// last station's; nothing outside that range or for an empty plan.
std::optional<PlanPoint> planPointAtMd(const WellPlan& plan, double md);

// The plan as a line to draw: every node, and between two nodes points at
// equal steps of at most `maxStep` metres of measured depth (maxStep > 0;
// a straight segment takes none). Empty for an empty plan.
std::vector<PlanPoint> planPolyline(const WellPlan& plan, double maxStep);

} // namespace norvessa
