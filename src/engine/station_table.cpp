// The report's table values per station and their spreadsheet texts.
#include "station_table.h"

#include "facts_computation.h"
#include "number_format.h"

#include <algorithm>

namespace norvessa {

// Builds the station table as numbers, headings and delimited text. stationTableText writes the
// heading row and then one row per requested index, taking the report's figures from
// stationTableValues and the rest from addedColumnText. Headings and cells walk the same
// columns.added, which keeps them aligned. stationTableCsv feeds it the list of all stations with
// results, and the overloads without columns derive them from the well's facts.
std::array<double, StationTableValueCount> stationTableValues(const WellData& data, std::size_t k)
{
    // The order must match stationTableHeadings from its second entry on, and projDisplacement
    // must stay at index 8, where ProjDisplacementValue points.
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

std::array<std::string, StationTableValueCount + 1> stationTableHeadings(DoglegBase base,
                                                                         DepthUnit unit)
{
    // The running number has no counterpart in stationTableValues, hence the one extra entry.
    return {"序号",
            lengthHeading("测深", unit),
            "井斜(度)",
            "方位(度)",
            lengthHeading("段长", unit),
            lengthHeading("东西", unit),
            lengthHeading("南北", unit),
            lengthHeading("位移", unit),
            "闭合方位(度)",
            lengthHeading("投影位移", unit),
            lengthHeading("垂深", unit),
            doglegHeading(base)};
}

std::vector<std::string> stationTableHeadingRow(const WellData& data, const StationColumns& columns)
{
    const auto report = stationTableHeadings(data.doglegBase, data.facts.unit);
    std::vector<std::string> row(report.begin(), report.end());
    for (AddedColumn column : columns.added)
        row.push_back(addedColumnHeading(column, data.facts.unit, data.doglegBase));
    return row;
}

std::string stationTableText(const WellData& data, const StationColumns& columns,
                             const std::vector<std::size_t>& stations, char separator)
{
    std::string out;
    const auto endRow = [&out] { out += "\r\n"; };
    bool first = true;
    for (const std::string& heading : stationTableHeadingRow(data, columns)) {
        // Only headings need this flag; in the station rows the running number comes first, so
        // each later field can put the separator before itself.
        if (!first)
            out += separator;
        out += heading;
        first = false;
    }
    endRow();
    for (std::size_t k : stations) {
        // Indices are 0-based but shown from 1, so k = 0 prints "1". Fields are written without
        // quotes, so the separator must not occur inside a heading or a value.
        out += std::to_string(k + 1);
        for (double value : stationTableValues(data, k)) {
            out += separator;
            out += formatFixed2(value);
        }
        for (AddedColumn column : columns.added) {
            out += separator;
            out += addedColumnText(column, data, columns, k);
        }
        endRow();
    }
    return out;
}

std::string stationTableText(const WellData& data, const std::vector<std::size_t>& stations,
                             char separator)
{
    return stationTableText(data, stationColumns(data), stations, separator);
}

std::string stationTableCsv(const WellData& data)
{
    return stationTableCsv(data, stationColumns(data));
}

std::string stationTableCsv(const WellData& data, const StationColumns& columns)
{
    // Never past the result arrays or the survey, whatever the count says.
    std::size_t count = data.stationCount > 0 ? static_cast<std::size_t>(data.stationCount) : 0;
    // With a count of 10 and results for 7 stations, 7 rows are written. A zero or negative count
    // leaves the heading row alone.
    count = std::min(count, stationsWithAllResults(data));
    std::vector<std::size_t> all(count);
    for (std::size_t k = 0; k < count; ++k)
        all[k] = k;
    return "\xEF\xBB\xBF" + stationTableText(data, columns, all, ',');
}

} // namespace norvessa
