#pragma once

// The texts of the plan's figures, as every window, report, file and the
// command line show them: numbers "0.00" (number_format.h), the names of the
// columns and headings.
//
//   station columns   设计井深 (the plan's md at the nearest point), 距设计,
//                     上下偏差 (+ high side), 左右偏差 (+ right); in the CSV
//                     plan_md, to_plan, high_side, right_side
//   target columns    靶点, 垂深, 南北, 东西, 靶半径, 靶心距, 方位 (from the
//                     crossing to the centre), 结果 (中靶 / 未中靶, or why the
//                     target is not reached, with the figures of the
//                     crossing left empty)
// An azimuth that rounds to 360.00 is shown as 0.00.

#include "plan_deviation.h"
#include "targets.h"

#include <array>
#include <string>

namespace norvessa {

std::array<std::string, 4> planDeviationHeadings();
std::array<std::string, 4> planDeviationColumns();
std::array<std::string, 4> planDeviationTexts(const PlanDeviation& deviation);

std::array<std::string, 8> targetHeadings();
// The target's row; `unit` the well's depth unit, which the not-reached text
// names.
std::array<std::string, 8> targetTexts(const Target& target, const TargetResult& result,
                                       DepthUnit unit);

// An azimuth in degrees as "0.00", 360.00 shown as 0.00.
std::string formatAzimuth(double degrees);

} // namespace norvessa
