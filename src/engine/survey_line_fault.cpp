// The reason text of each survey line fault, all in one place.
#include "survey_line_fault.h"

namespace norvessa {

std::string surveyLineFaultReason(SurveyLineFault fault)
{
    // There is no default label, so a compiler that checks switches over enums can point out a new
    // fault that has no text here. None and a value outside the enum both give an empty string.
    switch (fault) {
    case SurveyLineFault::None:
        return {};
    case SurveyLineFault::EmptyLine:
        return "空行";
    case SurveyLineFault::NotThreeNumbers:
        return "需要三个数，用逗号隔开";
    case SurveyLineFault::DepthNotIncreasing:
        return "井深必须大于上一行的井深";
    case SurveyLineFault::AzimuthAbove360:
        return "方位不能大于360";
    case SurveyLineFault::AzimuthNegative:
        return "方位不能小于0";
    case SurveyLineFault::InclinationOutOfRange:
        return "井斜必须在0到180之间";
    case SurveyLineFault::NumberTooLarge:
        return "数字太大";
    case SurveyLineFault::TooManyStations:
        // The limit is typed into the text, as is the 1000 of LineTooLong, so changing either
        // limit means editing its text as well.
        return "测点超过100000个";
    case SurveyLineFault::CannotCompute:
        return "无法计算这一段";
    case SurveyLineFault::LineTooLong:
        return "一行不能超过1000个字符";
    case SurveyLineFault::ForeignCharacter:
        return "含有无法识别的字符";
    case SurveyLineFault::DepthNotBelowTieOn:
        return "井深必须大于连接点井深";
    }
    return {};
}

} // namespace norvessa
