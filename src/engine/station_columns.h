#pragma once

// The columns a well's station tables add to the report's twelve: those its
// facts give and those its plan gives. The station list, its clipboard copy
// and its CSV file show the same ones, in this order:
//
//   CorrectedAzimuth  方位(修正), the azimuth the well is computed with, where
//                     the facts correct the typed azimuths (data.typedAzi
//                     holds them)
//   SubseaTvd         海拔垂深 = elevation - TVD, where the facts give an
//                     elevation
//   Build, Turn       造斜率 and 方位变化率 (station_rates.h), signed, per
//                     the dogleg base, where any fact is set
//   PlanMd, ToPlan,   设计井深, 距设计, 上下偏差, 左右偏差 (plan_deviation.h),
//   HighSide,         with a plan
//   RightSide
//
// The rates are no fact, but a well without facts keeps its tables as they
// have always been, so they come with the facts; norvessa-compute likewise
// prints them only when asked (--columns all). A well with neither facts nor
// a plan adds none.
//
// Texts: every value "0.00" (formatFixed2); the headings of a spreadsheet
// and the query's captions with their units ("海拔垂深(米)", "造斜率(度/25m)"),
// the titles of the station list with the rates' table unit ("造斜率(°/25m)")
// and the lengths named in feet only ("海拔垂深" in metres, "海拔垂深(英尺)"
// in feet), as the list's own titles are.

#include "depth_unit.h"
#include "plan_deviation.h"
#include "survey_method.h"
#include "well_data.h"
#include "well_plan.h"
#include "well_query.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace norvessa {

enum class AddedColumn {
    CorrectedAzimuth,
    SubseaTvd,
    Build,
    Turn,
    PlanMd,
    ToPlan,
    HighSide,
    RightSide,
};

// The added columns of a computed well and, with a plan, every listed
// station's deviation from it, worked out once for every table that shows
// them.
struct StationColumns {
    std::vector<AddedColumn> added;
    // One per station of stationsWithAllResults with a plan; empty without.
    std::vector<PlanDeviation> deviations;
    bool withPlan = false;
};

// The added columns of `data` in order, with or without the plan's.
std::vector<AddedColumn> addedStationColumns(const WellData& data, bool withPlan);

// The columns of `data`'s tables with `plan` (an empty plan is none).
StationColumns stationColumns(const WellData& data, const WellPlan& plan);
// The columns of `data`'s tables without a plan.
StationColumns stationColumns(const WellData& data);

// The heading of a spreadsheet's column and the query's caption, UTF-8: "方位(修正)",
// "海拔垂深(米)", "造斜率(度/25m)", "方位变化率(度/25m)", "设计井深(米)", "距设计(米)",
// "上下偏差(米)", "左右偏差(米)"; "(英尺)" in feet and the base per 100 ft.
std::string addedColumnHeading(AddedColumn column, DepthUnit unit, DoglegBase base);

// The title in the station list: "方位(修正)", "海拔垂深",
// "造斜率(°/25m)", "方位变化率(°/25m)", "设计井深", "距设计", "上下偏差",
// "左右偏差"; the lengths with "(英尺)" in feet.
std::string addedColumnTitle(AddedColumn column, DepthUnit unit, DoglegBase base);

// A title of a length in the station list: the bare name in metres (as the
// list has always named its columns), lengthHeading in feet.
std::string listLengthTitle(const char* name, DepthUnit unit);

// The text of station k's value in the column, "0.00".
std::string addedColumnText(AddedColumn column, const WellData& data, const StationColumns& columns,
                            std::size_t k);

// The azimuth of a queried point as typed: a station's typedAzimuth, else
// the point's corrected azimuth turned back by the correction.
double pointTypedAzimuth(const WellData& data, const WellPoint& point);

// The value of an added column at a queried point, "0.00": its corrected
// azimuth, its subsea depth, its rates (pointRates) or, from `deviation`
// (deviationFromPlan of the point), its plan's figures; empty where the
// point has no such value.
std::string addedPointText(AddedColumn column, const WellData& data, const WellPoint& point,
                           const std::optional<PlanDeviation>& deviation);

} // namespace norvessa
