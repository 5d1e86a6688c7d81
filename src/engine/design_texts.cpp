// The main window's texts of the design.
#include "design_texts.h"

#include "depth_unit.h"
#include "number_format.h"
#include "plan_deviation.h"

#include <optional>
#include <vector>

namespace norvessa {

std::string largestDeviationText(const WellData& data, const WellPlan& plan)
{
    const std::vector<PlanDeviation> deviations = stationDeviations(data, plan);
    const std::optional<std::size_t> largest = largestDeviation(deviations);
    // The index found among the deviations also picks the depth from data.md below, so it must lie
    // within both; without a largest deviation the text is empty.
    if (!largest || *largest >= data.md.size())
        return {};
    return "最大距设计 " + formatFixed2(deviations[*largest].distance) + ' ' +
           depthUnitName(data.facts.unit) + "（井深 " + formatFixed2(data.md[*largest]) + "）";
}

std::string planFaultText(std::int32_t lineNo, SurveyLineFault fault)
{
    // The reason follows on the same line, unlike inputErrorMessage, which puts it after "\n";
    // lineNo is printed as given.
    return "设计轨道第" + std::to_string(lineNo) + "行有错：" + surveyLineFaultReason(fault);
}

} // namespace norvessa
