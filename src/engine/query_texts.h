#pragma once

// The words of the query window (查询) in the well's depth unit: why a depth
// was refused, and the refusal of a text that is no depth, UTF-8.
//
//   NoStations        "没有测点，无法查询"
//   NegativeDepth     "井深不能小于0"; with a tie-on "井深不能小于连接点井深"
//   NegativeTvd       "垂深不能小于0"
//   BeyondProjection  "井深超出末测点1000米，不再外推" ("1000英尺" in feet)
//   NotReached        "井眼轨迹（含末测点以下外推1000米）达不到该垂深"
//                     ("1000英尺" in feet); a vertical depth above the
//                     tie-on's, which the well never climbs to, gives
//                     "垂深不能小于连接点垂深"
//   NotComputed       "该深度的点无法计算"
// A well without facts gives the texts it has always given.

#include "well_facts.h"
#include "well_query.h"

#include <string>

namespace norvessa {

// Why the query at `depth` (a measured depth, or a vertical one `byTvd`) was
// refused, with the facts of the well it asked.
std::string queryFailureText(QueryFailure failure, const WellFacts& facts, bool byTvd,
                             double depth);

// "深度必须是数字（米）", "（英尺）" in feet.
std::string queryDepthFaultText(DepthUnit unit);

} // namespace norvessa
