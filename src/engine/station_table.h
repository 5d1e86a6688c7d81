#pragma once

// The computed table of a well as the data table report shows it: for every
// station the running number and eleven values, and the same table as text
// for a spreadsheet (tab-separated for the clipboard, CSV for a file), which
// goes on with the columns the well's facts and plan add (station_columns.h).
// norvessa-compute prints the same values in its own CSV, the added ones
// with --columns all.

#include "depth_unit.h"
#include "station_columns.h"
#include "well_data.h"

#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace norvessa {

// Values of the report's columns after the running number, in column order.
constexpr std::size_t StationTableValueCount = 11;
constexpr std::size_t ProjDisplacementValue = 8;

// md, incl, azi as typed (typedAzimuth), segment length (md(0) for the
// first station, md(0) less the tie-on's md with a tie-on), east, north,
// displacement, closureAzi, projDisplacement, tvd, dogleg per data.doglegBase.
// ProjDisplacementValue is the place of projDisplacement among them.
std::array<double, StationTableValueCount> stationTableValues(const WellData& data, std::size_t k);

// The twelve column titles of the report with their units, UTF-8:
// "序号", "测深(米)", ... "狗腿(度/25m)" (or "狗腿(度/30m)" per the base); in
// feet every length "(英尺)" ("测深(英尺)") and the dogleg "狗腿(度/100ft)".
std::array<std::string, StationTableValueCount + 1>
stationTableHeadings(DoglegBase base = DefaultDoglegBase, DepthUnit unit = DepthUnit::Metres);

// Every heading of `data`'s spreadsheet table: the twelve in the well's unit
// and dogleg base, then those of the added columns.
std::vector<std::string> stationTableHeadingRow(const WellData& data,
                                                const StationColumns& columns);

// Rows for spreadsheets: the heading row, then one row per listed station
// (0-based, in the order given) with its running number, the values and the
// added columns' values in "0.00", the fields separated by `separator` and
// every row ending in CR LF. Without `columns`, those of the well's facts
// (no plan).
std::string stationTableText(const WellData& data, const StationColumns& columns,
                             const std::vector<std::size_t>& stations, char separator);
std::string stationTableText(const WellData& data, const std::vector<std::size_t>& stations,
                             char separator);

// The whole table as a CSV file a spreadsheet opens with the Chinese intact:
// a UTF-8 byte-order mark, then stationTableText with commas for every station.
std::string stationTableCsv(const WellData& data, const StationColumns& columns);
std::string stationTableCsv(const WellData& data);

} // namespace norvessa
