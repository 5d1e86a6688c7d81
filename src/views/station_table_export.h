#pragma once

// The station list's table for spreadsheets: the chosen stations copied to
// the clipboard as tab-separated rows, or the whole table saved as a CSV file
// through the save dialog. Both carry the data table report's twelve columns
// and the columns the well's facts and plan add under a heading row
// (engine/station_table.h).

#include "engine/station_columns.h"
#include "engine/well_data.h"

#include <cstddef>
#include <vector>

class QWidget;

namespace norvessa {

// Puts the heading row and the rows of `stations` (0-based) on the clipboard,
// as tab-separated text (text/plain) and as an HTML table (text/html).
void copyStationRows(const WellData& data, const StationColumns& columns,
                     const std::vector<std::size_t>& stations);

// Asks for a file name (".csv" appended when missing) and writes the whole
// table there atomically; a failed write is reported and leaves any earlier
// file as it was. Returns true when a file was written.
bool exportStationTableCsv(QWidget* owner, const WellData& data, const StationColumns& columns);

} // namespace norvessa
