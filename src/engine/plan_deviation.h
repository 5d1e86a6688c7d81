#pragma once

// How far a point of the hole lies from the plan (well_plan.h): the point of
// the plan nearest to it in space, over every arc and straight segment, and
// the offset split across the plan's direction there.
//
// Nearest point on one segment, for the point X (exact, no iteration):
//   straight   s0 = (X - P1) . t1
//   arc        in the arc's plane, x = (X - P1) . t1, y = (X - P1) . m; the
//              circle's point nearest to X is at the angle
//                phi0 = atan2(x, R - y),   s0 = R phi0
//              (|X - P(phi)|^2 = const - 2 R rho cos(phi - phi0), rho the
//              distance of X's projection from the centre, falls towards
//              phi0 and rises away from it, so on the arc [0, b] the minimum
//              is at phi0 where it lies on the arc, else at an end)
//   candidates s0 clamped into [0, L], 0 and L; the nearest of them (the
//              first of equals) is the segment's nearest point.
// Over the plan: the nearest of the segments' points, the first segment of
// equals. A segment whose middle point M is farther than best + L / 2 from X
// cannot hold a nearer point and is passed over; the segment of the nearest
// M is looked at first, so that few others need to be. Before the plan's first node and past its
// last station the plan ends there: the nearest point is that end (it is not extended). A point on
// an arc's axis is equally far from every point of the arc; the rule above then gives some point of
// the arc, at that distance.
//
// Offset d = X - P at the nearest point P, where the plan's unit direction t
// has inclination I and azimuth A:
//   high side  h = (cos I cos A, cos I sin A, -sin I)   (north, east, down)
//   right      r = (-sin A, cos A, 0)
//   highSide   = d . h   上下偏差: positive on the high side (above an
//                        inclined plan, towards its inside where it builds),
//                        negative on the low side
//   rightSide  = d . r   左右偏差: positive to the right looking along the
//                        plan down the hole, negative to the left
//   along      = d . t   ahead (+) of the plan's last station or behind (-)
//                        its first node; 0 up to rounding elsewhere
//   distance   = |d|     距设计, the straight-line distance, so that
//                        distance^2 = highSide^2 + rightSide^2 + along^2
// Where the plan is vertical, A is the segment's aziIfVertical (the
// direction it kicks off to, or north for a plan vertical throughout).

#include "well_data.h"
#include "well_plan.h"

#include <optional>
#include <vector>

namespace norvessa {

enum class PlanPlace {
    Along, // between the plan's first node and last station
    Start, // the plan's first node (the tie-on, or the first station at its depth)
    End,   // the plan's last station
};

struct PlanDeviation {
    PlanPlace place = PlanPlace::Along;
    PlanPoint plan;       // the plan's nearest point: md, direction and position
    double distance = 0;  // 距设计, m, >= 0
    double highSide = 0;  // 上下偏差, m
    double rightSide = 0; // 左右偏差, m
    double along = 0;     // m
};

// The deviation of the point (tvd, north, east) from the plan; nothing for an
// empty plan or a point that is no finite position.
std::optional<PlanDeviation> deviationFromPlan(const WellPlan& plan, double tvd, double north,
                                               double east);

// The deviation of every computed station of `data` (stationsWithAllResults),
// in order; empty for an empty plan.
std::vector<PlanDeviation> stationDeviations(const WellData& data, const WellPlan& plan);

// The index of the largest distance among `deviations` (the first of equals),
// or nothing when there are none.
std::optional<std::size_t> largestDeviation(const std::vector<PlanDeviation>& deviations);

} // namespace norvessa
