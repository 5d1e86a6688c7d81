// The texts of the plan's deviations and of the targets; the columns are
// listed in the header.
#include "plan_texts.h"

#include "number_format.h"

namespace norvessa {

// Headings, CSV columns and texts of a station are matched by index alone, so an entry moved or
// added here has to move in planDeviationColumns and planDeviationTexts as well.
std::array<std::string, 4> planDeviationHeadings()
{
    return {"设计井深", "距设计", "上下偏差", "左右偏差"};
}

std::array<std::string, 4> planDeviationColumns()
{
    return {"plan_md", "to_plan", "high_side", "right_side"};
}

std::array<std::string, 4> planDeviationTexts(const PlanDeviation& deviation)
{
    return {formatFixed2(deviation.plan.md), formatFixed2(deviation.distance),
            formatFixed2(deviation.highSide), formatFixed2(deviation.rightSide)};
}

std::array<std::string, 8> targetHeadings()
{
    return {"靶点", "垂深", "南北", "东西", "靶半径", "靶心距", "方位", "结果"};
}

std::array<std::string, 8> targetTexts(const Target& target, const TargetResult& result,
                                       DepthUnit unit)
{
    // Same order as targetHeadings. Entries 5 and 6, the figures of the crossing, start empty and
    // are filled below only for a reached target, so that no number stands where there was no
    // crossing.
    std::array<std::string, 8> texts{target.name,
                                     formatFixed2(target.tvd),
                                     formatFixed2(target.north),
                                     formatFixed2(target.east),
                                     formatFixed2(target.radius),
                                     {},
                                     {},
                                     targetStatusText(result.status, unit)};
    if (result.reached()) {
        texts[5] = formatFixed2(result.centreDistance);
        texts[6] = formatAzimuth(result.centreAzimuth);
    }
    return texts;
}

std::string formatAzimuth(double degrees)
{
    // The rounded text is compared, not the number: 359.996 is below 360 yet formats as "360.00",
    // and becomes "0.00"; 359.99 stays as it is.
    const std::string text = formatFixed2(degrees);
    return text == "360.00" ? "0.00" : text;
}

} // namespace norvessa
