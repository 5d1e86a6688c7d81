#pragma once

// The station table for the clipboard as an HTML table: what spreadsheets
// (LibreOffice, Excel, WPS) paste straight into cells, without the text
// import dialog that plain text brings up. The same heading row and rows as
// stationTableText, one cell per column, UTF-8.

#include "station_columns.h"
#include "well_data.h"

#include <cstddef>
#include <string>
#include <vector>

namespace norvessa {

// A whole HTML document, its character set declared as UTF-8, holding one
// table: the heading row in <th> cells, then one row per listed station
// (0-based, in the order given) with its running number, the values and the
// added columns' values in "0.00". Cell texts are escaped for HTML. Without
// `columns`, those of the well's facts (no plan).
std::string stationTableHtml(const WellData& data, const StationColumns& columns,
                             const std::vector<std::size_t>& stations);
std::string stationTableHtml(const WellData& data, const std::vector<std::size_t>& stations);

} // namespace norvessa
