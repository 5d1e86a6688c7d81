#pragma once

// The survey facts the reports print under their table or plot: one line
// (UTF-8) for each of the well's facts that is set, for the plan and for each
// target, in this order, each only where it applies:
//
//   连接点   "连接点: 井深 1410.00 m, 井斜 12.00°, 方位 45.00°, 垂深 1400.00 m,
//            北 10.00 m, 东 5.00 m" (as typed: the azimuth in the survey's
//            north)
//   north    "方位基准: 磁北, 磁偏角 −4.00°, 方位已修正到真北": the survey's
//            north, the declination of a magnetic survey, the convergence
//            ("收敛角 1.50°") where one end of the correction is grid north
//            and the other not, and "方位已修正到真北" / "方位已修正到网格北"
//            where the correction is not 0, else "方位未修正"; no line for a
//            true-north survey computed towards true north
//   unit     "深度单位: 英尺", in feet only
//   datum    "补心海拔: 25.00 m"
//   plan     "最大距设计: 5.00 m (井深 1500.00 m)": the largest distance of a
//            station from the plan and that station's measured depth
//   targets  "靶点 T1: 靶心距 5.00 m, 靶半径 5.00 m, 中靶" (or 未中靶), or the
//            target's name and why it is not reached (targetStatusText)
//
// Numbers "0.00", a negative one with the minus sign U+2212, lengths with the
// unit's symbol (m, ft). A well without facts, plan or targets has no line.

#include "well_data.h"
#include "well_design.h"

#include <string>
#include <vector>

namespace norvessa {

std::vector<std::string> surveyFactLines(const WellData& data, const WellDesign& design);

} // namespace norvessa
