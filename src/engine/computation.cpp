// Placeholder implementation; replaced by the engine's real computation.
#include "computation.h"

namespace norvessa {

std::string inputErrorMessage(std::int32_t lineNo)
{
    return "输入错误：第" + std::to_string(lineNo) + "行有错";
}

ComputeResult js(WellData& data, CalculationState&, std::string_view surveyText,
                 std::string_view wellNoText)
{
    data.wellNo = std::string(wellNoText);
    ComputeResult result;
    result.outcome = surveyText.empty() ? Outcome::EmptySurvey : Outcome::Completed;
    return result;
}

} // namespace norvessa
