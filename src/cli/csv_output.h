#pragma once

// What norvessa-compute writes on standard output after a completed computation.

#include <optional>
#include <string>
#include <vector>

#include "engine/computation.h"
#include "engine/plan_deviation.h"
#include "engine/targets.h"
#include "engine/well_data.h"
#include "engine/well_query.h"

namespace norvessa::cli {

// The CSV table: header row, then the twelve values of the data table report
// for every station ("0.00", or the shortest round-trip form when precise).
// With `azimuth`, proj_displacement is the vertical section on that azimuth
// (degrees) instead of the store's projection on azimuth 0. In feet the
// length columns are named with "_ft" and the dogleg is per 100 ft. With
// `allColumns`, after the dogleg: the corrected azimuth, the subsea vertical
// depth where the facts give an elevation, the build and turn rates. With a
// `plan` (not empty), last: plan_md, to_plan, high_side, right_side, the
// deviation of each station from it (plan_deviation.h).
std::string stationTable(const WellData& data, bool precise,
                         std::optional<double> azimuth = std::nullopt, bool allColumns = false,
                         const WellPlan* plan = nullptr);

// The CSV table at queried points: the same header with a last column
// "kind", then one row per point in the order given. A station's row is its
// own; a point between stations or ahead of them has no station number.
// With a `plan`, the deviation columns stand before kind.
std::string pointTable(const WellData& data, const std::vector<WellPoint>& points, bool precise,
                       std::optional<double> azimuth = std::nullopt, bool allColumns = false,
                       const WellPlan* plan = nullptr);

// The eight summary lines "key: value"; with a `plan` (not empty) two more,
// max_to_plan and max_to_plan_md: the largest distance of a station from it
// and that station's measured depth.
std::string summaryLines(const WellData& data, const Readouts& readouts, bool precise,
                         const WellPlan* plan = nullptr);

// The target table: the CSV header 靶点,垂深,南北,东西,靶半径,靶心距,方位,结果
// (plan_texts.h) and one row per target against the well in `data`. A name
// holding a comma, a double quote or a line end is quoted, its quotes
// doubled; precise numbers in their shortest exact form.
std::string targetTable(const WellData& data, const std::vector<Target>& targets, bool precise);

} // namespace norvessa::cli
