#pragma once

// What norvessa-compute writes on standard output after a completed computation.

#include <optional>
#include <string>
#include <vector>

#include "engine/computation.h"
#include "engine/well_data.h"
#include "engine/well_query.h"

namespace norvessa::cli {

// The CSV table: header row, then the twelve values of the data table report
// for every station ("0.00", or the shortest round-trip form when precise).
// With `azimuth`, proj_displacement is the vertical section on that azimuth
// (degrees) instead of the store's projection on azimuth 0. In feet the
// length columns are named with "_ft" and the dogleg is per 100 ft. With
// `allColumns`, after the dogleg: the corrected azimuth, the subsea vertical
// depth where the facts give an elevation, the build and turn rates.
std::string stationTable(const WellData& data, bool precise,
                         std::optional<double> azimuth = std::nullopt, bool allColumns = false);

// The CSV table at queried points: the same header with a last column
// "kind", then one row per point in the order given. A station's row is its
// own; a point between stations or ahead of them has no station number.
std::string pointTable(const WellData& data, const std::vector<WellPoint>& points, bool precise,
                       std::optional<double> azimuth = std::nullopt, bool allColumns = false);

// The eight summary lines "key: value".
std::string summaryLines(const WellData& data, const Readouts& readouts, bool precise);

} // namespace norvessa::cli
