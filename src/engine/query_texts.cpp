// The query window's refusals in the well's unit; the texts are in the header.
#include "query_texts.h"

namespace norvessa {

std::string queryFailureText(QueryFailure failure, const WellFacts& facts, bool byTvd, double depth)
{
    // The figure stays 1000 in either unit and only the unit name changes; nothing is converted
    // here.
    const std::string projection = "1000" + depthUnitName(facts.unit);
    switch (failure) {
    case QueryFailure::NoStations:
        return "没有测点，无法查询";
    case QueryFailure::NegativeDepth:
        return facts.tieOn ? "井深不能小于连接点井深" : "井深不能小于0";
    case QueryFailure::NegativeTvd:
        return "垂深不能小于0";
    case QueryFailure::BeyondProjection:
        return "井深超出末测点" + projection + "，不再外推";
    case QueryFailure::NotReached:
        // Only a vertical depth compares with the tie-on's tvd. With that at 500, a query for 450
        // stops here, while 500 or 620 gets the general text below.
        if (byTvd && facts.tieOn && depth < facts.tieOn->tvd)
            return "垂深不能小于连接点垂深";
        return "井眼轨迹（含末测点以下外推" + projection + "）达不到该垂深";
    // None shares the closing text, so the result is never empty.
    case QueryFailure::NotComputed:
    case QueryFailure::None:
        break;
    }
    return "该深度的点无法计算";
}

std::string queryDepthFaultText(DepthUnit unit)
{
    return "深度必须是数字（" + depthUnitName(unit) + "）";
}

} // namespace norvessa
