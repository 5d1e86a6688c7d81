#pragma once

// The texts the main window gives of the well's design: the largest distance
// of the survey from the plan, for the readouts' foot, and why a plan cannot
// be read or computed.

#include "survey_line_fault.h"
#include "well_data.h"
#include "well_plan.h"

#include <cstdint>
#include <string>

namespace norvessa {

// "最大距设计 3.21 米（井深 1450.00）": the largest distance to the plan among
// the computed stations (stationDeviations, largestDeviation: the first of
// equals) and that station's measured depth, numbers "0.00", the length in
// the well's depth unit (depthUnitName of data.facts.unit: 米, 英尺). Empty
// when the plan is empty or the well has no computed station.
std::string largestDeviationText(const WellData& data, const WellPlan& plan);

// "设计轨道第N行有错：" and the fault's reason (surveyLineFaultReason), e.g.
// "设计轨道第2行有错：井深必须大于上一行的井深".
std::string planFaultText(std::int32_t lineNo, SurveyLineFault fault);

} // namespace norvessa
