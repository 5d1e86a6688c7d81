// The tables written after a completed computation of arbitrary survey text:
// norvessa-compute's CSV (two decimals and --precise, with and without an
// azimuth) and the station list's CSV file and clipboard rows.
//
// - every row has as many fields as the header row, and the rows are the
//   header and one per station, numbered from 1;
// - every number reads back whole: the --precise one to exactly the value
//   computed, the two-decimal one to within half a hundredth of it (plus
//   what 15 significant digits lose), never as "-0.00";
// - the station list's CSV rows are norvessa-compute's rows, field for field.
//
// Any breach aborts.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "cli/csv_output.h"
#include "engine/computation.h"
#include "engine/station_table.h"
#include "engine/vertical_section.h"

namespace {

using norvessa::StationTableValueCount;

void check(bool ok)
{
    if (!ok) {
        std::abort();
    }
}

std::vector<std::string_view> split(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    for (;;) {
        const std::size_t at = text.find(separator);
        parts.push_back(text.substr(0, at));
        if (at == std::string_view::npos) {
            return parts;
        }
        text.remove_prefix(at + 1);
    }
}

// The rows of `text`, each ended by `lineEnd` (the last one too).
std::vector<std::string_view> rows(std::string_view text, std::string_view lineEnd)
{
    check(text.size() >= lineEnd.size() &&
          text.compare(text.size() - lineEnd.size(), lineEnd.size(), lineEnd) == 0);
    std::vector<std::string_view> out;
    while (!text.empty()) {
        const std::size_t at = text.find(lineEnd);
        check(at != std::string_view::npos);
        out.push_back(text.substr(0, at));
        text.remove_prefix(at + lineEnd.size());
    }
    return out;
}

double readBack(std::string_view field)
{
    double v = 0;
    const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), v);
    check(ec == std::errc() && end == field.data() + field.size() && !field.empty());
    return v;
}

void checkTwoDecimals(std::string_view field, double value)
{
    const std::size_t point = field.find('.');
    check(point != std::string_view::npos && point >= 1 && field.size() - point == 3);
    check(field != "-0.00");
    const double back = readBack(field);
    check(std::fabs(back - value) <= 0.005 * (1 + 1e-9) + 1e-14 * std::fabs(value));
}

void checkNumber(std::string_view field, std::size_t row)
{
    std::size_t n = 0;
    const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), n);
    check(ec == std::errc() && end == field.data() + field.size() && n == row);
}

// norvessa-compute's table: header, then per station the number and the values.
void checkToolTable(const norvessa::WellData& data, bool precise, const double* azimuth)
{
    const std::string table = norvessa::cli::stationTable(
        data, precise, azimuth ? std::optional<double>(*azimuth) : std::nullopt);
    const std::vector<std::string_view> lines = rows(table, "\n");
    const auto count = static_cast<std::size_t>(data.stationCount);
    check(lines.size() == count + 1);
    const std::size_t fields = split(lines[0], ',').size();
    check(fields == StationTableValueCount + 1);
    for (std::size_t k = 0; k < count; ++k) {
        const std::vector<std::string_view> f = split(lines[k + 1], ',');
        check(f.size() == fields);
        checkNumber(f[0], k + 1);
        auto values = norvessa::stationTableValues(data, k);
        if (azimuth) {
            values[norvessa::ProjDisplacementValue] =
                norvessa::verticalSection(data, static_cast<std::int32_t>(k), *azimuth);
        }
        for (std::size_t i = 0; i < StationTableValueCount; ++i) {
            if (precise) {
                check(readBack(f[i + 1]) == values[i]);
            } else {
                checkTwoDecimals(f[i + 1], values[i]);
            }
        }
    }
}

// The station list's file: a byte-order mark, the Chinese heading row, CR LF
// rows with the fields of norvessa-compute's two-decimal rows; and the
// clipboard's tab-separated rows of the stations chosen, in their order.
void checkListTables(const norvessa::WellData& data, std::string_view choice)
{
    const std::string csv = norvessa::stationTableCsv(data);
    check(csv.compare(0, 3, "\xEF\xBB\xBF") == 0);
    const std::vector<std::string_view> lines = rows(std::string_view(csv).substr(3), "\r\n");
    const auto count = static_cast<std::size_t>(data.stationCount);
    check(lines.size() == count + 1);
    check(split(lines[0], ',').size() == StationTableValueCount + 1);
    const std::string tool = norvessa::cli::stationTable(data, false);
    const std::vector<std::string_view> toolLines = rows(tool, "\n");
    for (std::size_t k = 1; k <= count; ++k) {
        check(lines[k] == toolLines[k]);
    }

    std::vector<std::size_t> chosen;
    for (char c : choice) {
        if (count > 0) {
            chosen.push_back(static_cast<unsigned char>(c) % count);
        }
    }
    const std::string text = norvessa::stationTableText(data, chosen, '\t');
    const std::vector<std::string_view> textLines = rows(text, "\r\n");
    check(textLines.size() == chosen.size() + 1);
    check(split(textLines[0], '\t').size() == StationTableValueCount + 1);
    for (std::size_t i = 0; i < chosen.size(); ++i) {
        std::string asCsv(textLines[i + 1]);
        check(asCsv.find(',') == std::string::npos);
        for (char& c : asCsv) {
            if (c == '\t') {
                c = ',';
            }
        }
        check(asCsv == toolLines[chosen[i] + 1]);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    // The first byte chooses the azimuth (0 to 360 in steps of 360/255) and
    // the stations copied start after the first NUL; the rest is the survey.
    std::string_view in(reinterpret_cast<const char*>(bytes), size);
    if (in.empty()) {
        return 0;
    }
    const double azimuth = static_cast<unsigned char>(in[0]) * (360.0 / 255.0);
    in.remove_prefix(1);
    const std::size_t nul = in.find('\0');
    const std::string_view survey = in.substr(0, nul);
    const std::string_view choice =
        nul == std::string_view::npos ? std::string_view() : in.substr(nul + 1, 64);

    norvessa::WellData data;
    norvessa::CalculationState state;
    if (norvessa::js(data, state, survey, "W").outcome != norvessa::Outcome::Completed) {
        return 0;
    }
    checkToolTable(data, false, nullptr);
    checkToolTable(data, true, nullptr);
    checkToolTable(data, false, &azimuth);
    checkToolTable(data, true, &azimuth);
    checkListTables(data, choice);
    return 0;
}
