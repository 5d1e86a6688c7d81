// The main window's texts of the design.
#include "design_texts.h"

#include <string>

namespace norvessa {

std::string planFaultText(std::int32_t lineNo, SurveyLineFault fault)
{
    return "设计轨道第" + std::to_string(lineNo) + "行有错：" + surveyLineFaultReason(fault);
}

} // namespace norvessa
