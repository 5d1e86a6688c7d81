#pragma once

// Targets (靶点) of the well and whether the hole hits them.
//
// A target is a horizontal disc: its centre at vertical depth `tvd`, `north`
// and `east` (the well's coordinates, m) and its radius (靶半径, m). The hole
// meets it where it first reaches the target's vertical depth: on the
// computed stations' curves by the well's method or, past the last station,
// on that method's projection up to MaxProjectionLength (pointAtTvd of
// well_query.h). There:
//   centreDistance  靶心距 = sqrt((N_t - N_c)^2 + (E_t - E_c)^2), the
//                   horizontal distance from the crossing (N_c, E_c) to the
//                   centre (N_t, E_t)
//   centreAzimuth   the direction from the crossing to the centre,
//                   atan2(E_t - E_c, N_t - N_c) in degrees (pi itself)
//                   brought into [0, 360), clockwise from north; 0 when the
//                   crossing is the centre
//   hit             中靶 when centreDistance <= radius (a distance equal to
//                   the radius is a hit, compared exactly), else 未中靶
// A hole that does not reach the depth, its projection included, reaches
// no target there.

#include "depth_unit.h"
#include "well_data.h"
#include "well_query.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace norvessa {

struct Target {
    std::string name;  // UTF-8
    double tvd = 0;    // m
    double north = 0;  // m
    double east = 0;   // m
    double radius = 0; // m, > 0
};

enum class TargetStatus {
    Hit,         // 中靶
    Missed,      // 未中靶
    NotReached,  // the hole and its projection never reach the target's depth
    NoStations,  // the survey has no station
    NotComputed, // the calculation of the crossing failed
};

struct TargetResult {
    TargetStatus status = TargetStatus::NoStations;
    // Hit or Missed: where the hole crosses the target's depth (its kind
    // tells whether that point is projected ahead of the last station).
    WellPoint crossing;
    double centreDistance = 0; // 靶心距, m
    double centreAzimuth = 0;  // degrees in [0, 360)
    bool reached() const { return status == TargetStatus::Hit || status == TargetStatus::Missed; }
};

// The target against the well computed in `data` (by data.method).
TargetResult evaluateTarget(const WellData& data, const Target& target);

// Every target in order.
std::vector<TargetResult> evaluateTargets(const WellData& data, const std::vector<Target>& targets);

// The status in words, UTF-8: "中靶", "未中靶",
// "井眼轨迹（含外推1000米）达不到靶点垂深" ("1000英尺" for a well in feet, whose
// projection is 1000 of its own unit), "没有测点", "无法计算".
std::string targetStatusText(TargetStatus status, DepthUnit unit);

// A target written as "NAME,TVD,N,E,R": the name trimmed of blanks and not
// empty, then four plain decimal numbers (parseDepth of well_query.h), the
// radius above 0. Anything else gives nothing.
std::optional<Target> parseTarget(std::string_view text);

} // namespace norvessa
