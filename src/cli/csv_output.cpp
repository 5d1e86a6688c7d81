/*
 * Turns computed survey data into text: two comma-separated tables, each with a header row, and a
 * list of "key: value" lines. Both tables take a station's values from stationTableValues and
 * replace the projected displacement when an azimuth is given, so a station's cells agree between
 * them. The text is returned as a string, and writing it out is left to the caller.
 */
#include "csv_output.h"

#include "engine/number_format.h"
#include "engine/station_table.h"
#include "engine/vertical_section.h"

namespace norvessa::cli {
namespace {

std::string number(double v, bool precise)
{
    return precise ? formatRoundTrip(v) : formatFixed2(v);
}

// The value arrays below must keep this column order; the last name follows the data's dogleg
// base.
std::string header(const WellData& data)
{
    return "station,md,incl,azi,seg_length,east,north,displacement,closure_azi,"
           "proj_displacement,tvd," +
           doglegColumn(data.doglegBase);
}

} // namespace

std::string stationTable(const WellData& data, bool precise, std::optional<double> azimuth)
{
    std::string out = header(data) + "\n";
    for (std::size_t k = 0; k < static_cast<std::size_t>(data.stationCount); ++k) {
        std::array<double, StationTableValueCount> values = stationTableValues(data, k);
        // Without an azimuth the value from stationTableValues stands.
        if (azimuth)
            values[ProjDisplacementValue] =
                verticalSection(data, static_cast<std::int32_t>(k), *azimuth);
        out += std::to_string(k + 1);
        for (double v : values) {
            out += ',';
            out += number(v, precise);
        }
        out += '\n';
    }
    return out;
}

std::string pointTable(const WellData& data, const std::vector<WellPoint>& points, bool precise,
                       std::optional<double> azimuth)
{
    std::string out = header(data) + ",kind\n";
    for (const WellPoint& p : points) {
        const char* kind = "station";
        if (p.kind == PointKind::Station) {
            const auto k = static_cast<std::size_t>(p.station);
            std::array<double, StationTableValueCount> values = stationTableValues(data, k);
            if (azimuth)
                values[ProjDisplacementValue] = verticalSection(data, p.station, *azimuth);
            out += std::to_string(k + 1);
            for (double v : values) {
                out += ',';
                out += number(v, precise);
            }
        } else {
            // Any kind other than Station and Interpolated is labelled projected.
            kind = p.kind == PointKind::Interpolated ? "interpolated" : "projected";
            // Eleven values in the header's order from md on. No station number goes before them,
            // so the row starts with a comma and its first cell is empty. With no azimuth the
            // section is taken at 0.
            const double values[] = {p.md,
                                     p.incl,
                                     p.azi,
                                     p.segLength,
                                     p.east,
                                     p.north,
                                     p.displacement,
                                     p.closureAzi,
                                     pointSection(p, azimuth.value_or(0)),
                                     p.tvd,
                                     doglegPerBase(p.dogleg, data.doglegBase)};
            for (double v : values) {
                out += ',';
                out += number(v, precise);
            }
        }
        out += ',';
        out += kind;
        out += '\n';
    }
    return out;
}

std::string summaryLines(const WellData& data, const Readouts& readouts, bool precise)
{
    std::string out;
    const auto line = [&out](const char* key, const std::string& value) {
        out += key;
        out += ": ";
        out += value;
        out += '\n';
    };
    // The readouts arrive as finished text, so `precise` does not affect these four lines, only
    // the extents after them.
    line("max_displacement", readouts.maxDisplacement);
    line("max_displacement_md", readouts.maxDisplacementMd);
    // The joined key is a temporary that lives until the call returns, long enough for c_str().
    line(("max_" + doglegColumn(data.doglegBase)).c_str(), readouts.maxDogleg25);
    line("max_dogleg_md", readouts.maxDoglegMd);
    line("max_north", number(data.maxNorth, precise));
    line("min_north", number(data.minNorth, precise));
    line("max_east", number(data.maxEast, precise));
    line("min_east", number(data.minEast, precise));
    return out;
}

} // namespace norvessa::cli
