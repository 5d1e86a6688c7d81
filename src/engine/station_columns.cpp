// The added columns of the station tables; which and in what order is in the
// header.
#include "station_columns.h"

#include "facts_computation.h"
#include "number_format.h"
#include "plan_texts.h"
#include "station_rates.h"

#include <array>

namespace norvessa {

namespace {

// Decides which extra columns a station table carries and supplies their headings, list titles and
// cell texts. addedStationColumns picks the columns, and stationColumns bundles them with the plan
// deviations, so callers build that bundle once and pass it along for each cell. Plan columns are
// looked up by planIndex in the headings and texts of the plan deviation, while the other columns
// are worked out from the well data on each call. The addedPointText path does the same for a
// queried point, with its deviation handed in.
constexpr std::array<AddedColumn, 4> PlanColumns = {AddedColumn::PlanMd, AddedColumn::ToPlan,
                                                    AddedColumn::HighSide, AddedColumn::RightSide};

// The place of a plan column among planDeviationHeadings and -Texts.
std::size_t planIndex(AddedColumn column)
{
    // Needs the four plan columns to be consecutive in AddedColumn and in the order of
    // planDeviationHeadings: PlanMd gives 0, HighSide gives 2. For an earlier column the unsigned
    // subtraction would wrap to a huge index, so callers sort those out first.
    return static_cast<std::size_t>(column) - static_cast<std::size_t>(AddedColumn::PlanMd);
}

bool isPlanColumn(AddedColumn column)
{
    // True only while the plan columns close the enum; a column added after RightSide would count
    // as one and index past the plan texts.
    return column >= AddedColumn::PlanMd;
}

std::string rateName(AddedColumn column)
{
    return column == AddedColumn::Build ? "造斜率" : "方位变化率";
}

std::string optionalText(const std::optional<double>& value)
{
    return value ? formatFixed2(*value) : std::string();
}

} // namespace

std::vector<AddedColumn> addedStationColumns(const WellData& data, bool withPlan)
{
    std::vector<AddedColumn> added;
    // The order of these appends is the order of the columns in the tables.
    if (!data.typedAzi.empty())
        added.push_back(AddedColumn::CorrectedAzimuth);
    if (data.facts.elevation)
        added.push_back(AddedColumn::SubseaTvd);
    if (anyFactSet(data.facts)) {
        added.push_back(AddedColumn::Build);
        added.push_back(AddedColumn::Turn);
    }
    if (withPlan)
        added.insert(added.end(), PlanColumns.begin(), PlanColumns.end());
    return added;
}

StationColumns stationColumns(const WellData& data, const WellPlan& plan)
{
    StationColumns columns;
    columns.withPlan = !plan.empty();
    columns.added = addedStationColumns(data, columns.withPlan);
    // Without a plan the deviations stay empty, and addedColumnText then gives empty plan cells.
    if (columns.withPlan)
        columns.deviations = stationDeviations(data, plan);
    return columns;
}

StationColumns stationColumns(const WellData& data)
{
    return stationColumns(data, WellPlan{});
}

std::string addedColumnHeading(AddedColumn column, DepthUnit unit, DoglegBase base)
{
    switch (column) {
    case AddedColumn::CorrectedAzimuth:
        return "方位(修正)";
    case AddedColumn::SubseaTvd:
        return lengthHeading("海拔垂深", unit);
    case AddedColumn::Build:
    case AddedColumn::Turn: {
        // The dogleg's spreadsheet unit: "(度/25m)".
        const std::string dogleg = doglegHeading(base);
        // Keeps the bracketed unit and drops the name before it. The heading must contain "(":
        // otherwise find gives npos and substr throws.
        return rateName(column) + dogleg.substr(dogleg.find('('));
    }
    case AddedColumn::PlanMd:
    case AddedColumn::ToPlan:
    case AddedColumn::HighSide:
    case AddedColumn::RightSide:
        break;
    }
    return lengthHeading(planDeviationHeadings()[planIndex(column)], unit);
}

std::string addedColumnTitle(AddedColumn column, DepthUnit unit, DoglegBase base)
{
    switch (column) {
    case AddedColumn::CorrectedAzimuth:
        return "方位(修正)";
    case AddedColumn::SubseaTvd:
        return listLengthTitle("海拔垂深", unit);
    case AddedColumn::Build:
    case AddedColumn::Turn:
        return rateName(column) + "(" + doglegUnit(base) + ")";
    case AddedColumn::PlanMd:
    case AddedColumn::ToPlan:
    case AddedColumn::HighSide:
    case AddedColumn::RightSide:
        break;
    }
    // The c_str pointer need only last for this call, since listLengthTitle returns a string of
    // its own.
    return listLengthTitle(planDeviationHeadings()[planIndex(column)].c_str(), unit);
}

std::string listLengthTitle(const char* name, DepthUnit unit)
{
    return unit == DepthUnit::Feet ? lengthHeading(name, unit) : std::string(name);
}

std::string addedColumnText(AddedColumn column, const WellData& data, const StationColumns& columns,
                            std::size_t k)
{
    if (isPlanColumn(column)) {
        // Guards plan cells alone: a station past the deviations gets an empty cell. The columns
        // below index the well data directly, so k must be a valid station there.
        if (k >= columns.deviations.size())
            return {};
        return planDeviationTexts(columns.deviations[k])[planIndex(column)];
    }
    switch (column) {
    case AddedColumn::CorrectedAzimuth:
        return formatFixed2(data.azi[k]);
    case AddedColumn::SubseaTvd:
        return optionalText(stationSubseaTvd(data, k));
    case AddedColumn::Build:
        return formatFixed2(stationRates(data, k).build);
    // Only Turn is left here, the plan columns having returned above.
    default:
        return formatFixed2(stationRates(data, k).turn);
    }
}

double pointTypedAzimuth(const WellData& data, const WellPoint& point)
{
    if (point.kind == PointKind::Station)
        return typedAzimuth(data, static_cast<std::size_t>(point.station));
    if (data.typedAzi.empty())
        return point.azi;
    // Passing the negated correction undoes the one already contained in point.azi.
    return correctedAzimuth(point.azi, -azimuthCorrection(data.facts.north));
}

std::string addedPointText(AddedColumn column, const WellData& data, const WellPoint& point,
                           const std::optional<PlanDeviation>& deviation)
{
    if (isPlanColumn(column))
        return deviation ? planDeviationTexts(*deviation)[planIndex(column)] : std::string();
    switch (column) {
    case AddedColumn::CorrectedAzimuth:
        return formatFixed2(point.azi);
    case AddedColumn::SubseaTvd:
        return optionalText(pointSubseaTvd(data, point));
    case AddedColumn::Build:
        return formatFixed2(pointRates(data, point).build);
    default:
        return formatFixed2(pointRates(data, point).turn);
    }
}

} // namespace norvessa
