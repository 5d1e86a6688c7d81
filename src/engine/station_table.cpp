// The report's table values per station and their spreadsheet texts.
#include "station_table.h"

#include "facts_computation.h"
#include "number_format.h"

#include <algorithm>

namespace norvessa {

std::array<double, StationTableValueCount> stationTableValues(const WellData& data, std::size_t k)
{
    return {data.md[k],
            data.incl[k],
            typedAzimuth(data, k),
            stationSegmentLength(data, k),
            data.east[k],
            data.north[k],
            data.displacement[k],
            data.closureAzi[k],
            data.projDisplacement[k],
            data.tvd[k],
            doglegPerBase(data.dogleg[k], data.doglegBase)};
}

std::array<std::string, StationTableValueCount + 1> stationTableHeadings(DoglegBase base)
{
    return {"序号",         "测深(米)",     "井斜(度)", "方位(度)",
            "段长(米)",     "东西(米)",     "南北(米)", "位移(米)",
            "闭合方位(度)", "投影位移(米)", "垂深(米)", doglegHeading(base)};
}

std::string stationTableText(const WellData& data, const std::vector<std::size_t>& stations,
                             char separator)
{
    std::string out;
    const auto endRow = [&out] { out += "\r\n"; };
    bool first = true;
    for (const std::string& heading : stationTableHeadings(data.doglegBase)) {
        if (!first)
            out += separator;
        out += heading;
        first = false;
    }
    endRow();
    for (std::size_t k : stations) {
        out += std::to_string(k + 1);
        for (double value : stationTableValues(data, k)) {
            out += separator;
            out += formatFixed2(value);
        }
        endRow();
    }
    return out;
}

std::string stationTableCsv(const WellData& data)
{
    // Never past the result arrays or the survey, whatever the count says.
    std::size_t count = data.stationCount > 0 ? static_cast<std::size_t>(data.stationCount) : 0;
    count = std::min(count, stationsWithAllResults(data));
    std::vector<std::size_t> all(count);
    for (std::size_t k = 0; k < count; ++k)
        all[k] = k;
    return "\xEF\xBB\xBF" + stationTableText(data, all, ',');
}

} // namespace norvessa
