#pragma once

// The texts the main window gives of the well's design: why a plan cannot be
// read or computed.

#include "survey_line_fault.h"

#include <cstdint>
#include <string>

namespace norvessa {

// "设计轨道第N行有错：" and the fault's reason (surveyLineFaultReason), e.g.
// "设计轨道第2行有错：井深必须大于上一行的井深".
std::string planFaultText(std::int32_t lineNo, SurveyLineFault fault);

} // namespace norvessa
