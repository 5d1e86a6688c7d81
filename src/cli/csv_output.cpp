/*
 * Builds the command's output as strings: comma-separated tables of stations, queried points and
 * targets, and a block of "key: value" lines. The station and point tables share one header
 * builder and one station row writer, so a station reads the same in both. Each row is put
 * together in header order: the base values, the added columns, the deviations from the plan, then
 * kind for points. The conditions that add a column to the header must also add a field to every
 * row, or the values shift under the wrong names. Nothing is kept between calls.
 */
#include "csv_output.h"

#include <array>

#include "engine/facts_computation.h"
#include "engine/number_format.h"
#include "engine/plan_texts.h"
#include "engine/station_rates.h"
#include "engine/station_table.h"
#include "engine/vertical_section.h"

namespace norvessa::cli {
namespace {

// Both table writers and the summary's extremes format through here, so one flag switches them
// between two decimals and round-trip digits.
std::string number(double v, bool precise)
{
    return precise ? formatRoundTrip(v) : formatFixed2(v);
}

// A null plan and an empty one count alike as no plan. Header and rows both ask this, which keeps
// their column counts equal, and a true answer is what makes dereferencing the pointer valid.
bool hasPlan(const WellPlan* plan)
{
    return plan && !plan->empty();
}

std::string header(const WellData& data, bool allColumns, const WellPlan* plan)
{
    const DepthUnit unit = data.facts.unit;
    const std::string base = doglegColumn(data.doglegBase); // "dogleg_25m"
    std::string out = "station," + lengthColumn("md", unit) + ",incl,azi," +
                      lengthColumn("seg_length", unit) + "," + lengthColumn("east", unit) + "," +
                      lengthColumn("north", unit) + "," + lengthColumn("displacement", unit) +
                      ",closure_azi," + lengthColumn("proj_displacement", unit) + "," +
                      lengthColumn("tvd", unit) + "," + base;
    if (allColumns) {
        // The rate columns borrow the dogleg's suffix, so "dogleg_25m" yields "build_25m" and
        // "turn_25m". The name must contain an underscore: without one, substr would throw.
        const std::string per = base.substr(base.find('_')); // "_25m"
        out += ",azi_corrected";
        if (data.facts.elevation)
            out += "," + lengthColumn("tvd_subsea", unit);
        out += ",build" + per + ",turn" + per;
    }
    if (hasPlan(plan)) {
        for (const std::string& name : planDeviationColumns())
            out += "," + lengthColumn(name, unit);
    }
    return out;
}

// The deviation columns of a row: plan_md, to_plan, high_side, right_side;
// empty fields for a point that has none.
void addDeviation(std::string& out, const std::optional<PlanDeviation>& deviation, bool precise)
{
    if (!deviation) {
        // Every field is written with its comma in front, so four commas are four empty fields,
        // and a kind column after them stays in place.
        out += ",,,,";
        return;
    }
    for (double v :
         {deviation->plan.md, deviation->distance, deviation->highSide, deviation->rightSide}) {
        out += ',';
        out += number(v, precise);
    }
}

std::optional<PlanDeviation> deviationAt(const std::vector<PlanDeviation>& deviations,
                                         std::size_t k)
{
    // An index past the end gives no deviation, which addDeviation turns into empty fields instead
    // of an out-of-range read.
    if (k < deviations.size())
        return deviations[k];
    return std::nullopt;
}

// A CSV field: as it stands, or quoted with its quotes doubled when it holds
// a comma, a double quote or a line end.
std::string csvField(const std::string& text)
{
    if (text.find_first_of(",\"\r\n") == std::string::npos)
        return text;
    // For example, the text A"1,b becomes "A""1,b".
    std::string out = "\"";
    for (char c : text) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
    return out;
}

// The added columns of --columns all, from the corrected azimuth on.
void addColumns(std::string& out, double correctedAzi, std::optional<double> subsea,
                const StationRates& rates, bool precise)
{
    out += ',';
    out += number(correctedAzi, precise);
    // Without a subsea depth the field is left out, not written empty, because the header drops
    // that column when the facts hold no elevation.
    if (subsea) {
        out += ',';
        out += number(*subsea, precise);
    }
    out += ',';
    out += number(rates.build, precise);
    out += ',';
    out += number(rates.turn, precise);
}

// Leaves the row open, without a line end, so that the caller can add the deviations and the kind.
void addStationRow(std::string& out, const WellData& data, std::size_t k, bool precise,
                   std::optional<double> azimuth, bool allColumns)
{
    std::array<double, StationTableValueCount> values = stationTableValues(data, k);
    // Replaces the projection in the local copy only; the well's data stays as computed.
    if (azimuth)
        values[ProjDisplacementValue] =
            verticalSection(data, static_cast<std::int32_t>(k), *azimuth);
    // Stations count from 0 inside and from 1 in the table: k = 0 is printed as 1.
    out += std::to_string(k + 1);
    for (double v : values) {
        out += ',';
        out += number(v, precise);
    }
    if (allColumns)
        addColumns(out, data.azi[k], stationSubseaTvd(data, k), stationRates(data, k), precise);
}

} // namespace

std::string stationTable(const WellData& data, bool precise, std::optional<double> azimuth,
                         bool allColumns, const WellPlan* plan)
{
    std::string out = header(data, allColumns, plan) + "\n";
    // Computed once for the whole table, then looked up by station index for each row.
    const std::vector<PlanDeviation> deviations =
        hasPlan(plan) ? stationDeviations(data, *plan) : std::vector<PlanDeviation>();
    for (std::size_t k = 0; k < static_cast<std::size_t>(data.stationCount); ++k) {
        addStationRow(out, data, k, precise, azimuth, allColumns);
        if (hasPlan(plan))
            addDeviation(out, deviationAt(deviations, k), precise);
        out += '\n';
    }
    return out;
}

std::string pointTable(const WellData& data, const std::vector<WellPoint>& points, bool precise,
                       std::optional<double> azimuth, bool allColumns, const WellPlan* plan)
{
    std::string out = header(data, allColumns, plan) + ",kind\n";
    const std::vector<PlanDeviation> deviations =
        hasPlan(plan) ? stationDeviations(data, *plan) : std::vector<PlanDeviation>();
    // A point's azimuth is the corrected one the well is computed with; the
    // azi column shows it as typed, as a station's.
    const double correction = azimuthCorrection(data.facts.north);
    for (const WellPoint& p : points) {
        const char* kind = "station";
        if (p.kind == PointKind::Station) {
            addStationRow(out, data, static_cast<std::size_t>(p.station), precise, azimuth,
                          allColumns);
        } else {
            kind = p.kind == PointKind::Interpolated ? "interpolated" : "projected";
            // In the header's order from md to dogleg, eleven values. With no azimuth given, the
            // section is taken on azimuth 0.
            const double values[] = {p.md,
                                     p.incl,
                                     correctedAzimuth(p.azi, -correction),
                                     p.segLength,
                                     p.east,
                                     p.north,
                                     p.displacement,
                                     p.closureAzi,
                                     pointSection(p, azimuth.value_or(0)),
                                     p.tvd,
                                     doglegPerBase(p.dogleg, data.doglegBase)};
            // The first comma comes before anything else in the row, which leaves the station
            // field empty.
            for (double v : values) {
                out += ',';
                out += number(v, precise);
            }
            if (allColumns)
                addColumns(out, p.azi, pointSubseaTvd(data, p), pointRates(data, p), precise);
        }
        if (hasPlan(plan)) {
            // A station takes its deviation from the list by index; any other point has no entry
            // there, so its own is worked out from its position.
            addDeviation(out,
                         p.kind == PointKind::Station
                             ? deviationAt(deviations, static_cast<std::size_t>(p.station))
                             : deviationFromPlan(*plan, p.tvd, p.north, p.east),
                         precise);
        }
        out += ',';
        out += kind;
        out += '\n';
    }
    return out;
}
std::string summaryLines(const WellData& data, const Readouts& readouts, bool precise,
                         const WellPlan* plan)
{
    std::string out;
    const auto line = [&out](const char* key, const std::string& value) {
        out += key;
        out += ": ";
        out += value;
        out += '\n';
    };
    // The readouts arrive as finished text, so precise does not alter them; it acts on the
    // extremes below.
    line("max_displacement", readouts.maxDisplacement);
    line("max_displacement_md", readouts.maxDisplacementMd);
    // The joined name is a temporary that lives until the call ends, long enough for line to copy
    // its characters.
    line(("max_" + doglegColumn(data.doglegBase)).c_str(), readouts.maxDogleg25);
    line("max_dogleg_md", readouts.maxDoglegMd);
    line("max_north", number(data.maxNorth, precise));
    line("min_north", number(data.minNorth, precise));
    line("max_east", number(data.maxEast, precise));
    line("min_east", number(data.minEast, precise));
    if (hasPlan(plan)) {
        const std::vector<PlanDeviation> deviations = stationDeviations(data, *plan);
        // When no largest deviation is found, both lines are omitted. The index serves deviations
        // and data.md alike, so the two must run in the same station order.
        if (const std::optional<std::size_t> k = largestDeviation(deviations)) {
            line("max_to_plan", number(deviations[*k].distance, precise));
            line("max_to_plan_md", number(data.md[*k], precise));
        }
    }
    return out;
}

std::string targetTable(const WellData& data, const std::vector<Target>& targets, bool precise)
{
    std::string out;
    const auto addRow = [&out](const std::array<std::string, 8>& fields) {
        for (std::size_t n = 0; n < fields.size(); ++n) {
            if (n > 0)
                out += ',';
            out += csvField(fields[n]);
        }
        out += '\n';
    };
    addRow(targetHeadings());
    // Read by the same index as targets below, so it must hold one result per target in the same
    // order.
    const std::vector<TargetResult> results = evaluateTargets(data, targets);
    for (std::size_t n = 0; n < targets.size(); ++n) {
        const Target& t = targets[n];
        const TargetResult& r = results[n];
        std::array<std::string, 8> fields = targetTexts(t, r, data.facts.unit);
        // Only the numeric fields are overwritten; the name in field 0 and the outcome in field 7
        // keep their text.
        if (precise) {
            fields[1] = formatRoundTrip(t.tvd);
            fields[2] = formatRoundTrip(t.north);
            fields[3] = formatRoundTrip(t.east);
            fields[4] = formatRoundTrip(t.radius);
            // For a target not reached, fields 5 and 6 keep what targetTexts gave, even when
            // precise.
            if (r.reached()) {
                fields[5] = formatRoundTrip(r.centreDistance);
                fields[6] = formatRoundTrip(r.centreAzimuth);
            }
        }
        addRow(fields);
    }
    return out;
}

} // namespace norvessa::cli
