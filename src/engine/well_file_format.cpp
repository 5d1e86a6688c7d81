// The well file's text: formatWellFile() writes it, parseWellFile() reads it
// field by field, the way a comma-separated record reader takes its input.
#include "well_file_format.h"

#include "design_texts.h"
#include "format_characters.h"
#include "number_format.h"
#include "survey_parser.h"
#include "well_facts.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace norvessa {
namespace {

bool isLineEnd(char c)
{
    return c == '\r' || c == '\n';
}

// Field reader over the text. A comma, CR LF, a lone CR or a lone LF ends a
// field; blanks and tabs before a field are skipped.
class FieldReader {
public:
    explicit FieldReader(std::string_view text) : m_text(text) {}

    // True when no field follows: the end of the text, unless the last field
    // ended in a comma (then an empty field still follows).
    bool atEnd() const { return m_pos >= m_text.size() && !m_afterComma; }

    // The line (1-based) the next field starts on: CR LF, a lone CR and a
    // lone LF each end one. Counted on from the last call.
    std::size_t line()
    {
        for (; m_counted < m_pos && m_counted < m_text.size(); ++m_counted) {
            const char c = m_text[m_counted];
            if (c == '\n' ||
                (c == '\r' && (m_counted + 1 >= m_text.size() || m_text[m_counted + 1] != '\n')))
                ++m_line;
        }
        return m_line;
    }

    std::string next()
    {
        m_afterComma = false;
        while (m_pos < m_text.size() && (m_text[m_pos] == ' ' || m_text[m_pos] == '\t')) {
            ++m_pos;
        }
        std::string field;
        if (m_pos < m_text.size() && m_text[m_pos] == '"') {
            const std::size_t close = m_text.find('"', m_pos + 1);
            const std::size_t end = close == std::string_view::npos ? m_text.size() : close;
            field = std::string(m_text.substr(m_pos + 1, end - m_pos - 1));
            m_pos = end == m_text.size() ? end : end + 1;
            // Whatever stands between the closing quote and the separator is dropped.
            while (m_pos < m_text.size() && m_text[m_pos] != ',' && !isLineEnd(m_text[m_pos])) {
                ++m_pos;
            }
        } else {
            const std::size_t start = m_pos;
            while (m_pos < m_text.size() && m_text[m_pos] != ',' && !isLineEnd(m_text[m_pos])) {
                ++m_pos;
            }
            std::string_view raw = m_text.substr(start, m_pos - start);
            const std::size_t last = raw.find_last_not_of(" \t");
            raw = last == std::string_view::npos ? std::string_view{} : raw.substr(0, last + 1);
            field = std::string(raw);
        }
        skipSeparator();
        return field;
    }

private:
    void skipSeparator()
    {
        if (m_pos >= m_text.size()) {
            return;
        }
        const char c = m_text[m_pos++];
        if (c == ',') {
            m_afterComma = true;
        } else if (c == '\r' && m_pos < m_text.size() && m_text[m_pos] == '\n') {
            ++m_pos;
        }
    }

    std::string_view m_text;
    std::size_t m_pos = 0;
    bool m_afterComma = false;
    std::size_t m_counted = 0; // line ends before here are in m_line
    std::size_t m_line = 1;
};

// Line ends in `text`: CR LF, a lone CR and a lone LF each one.
std::size_t lineEnds(std::string_view text)
{
    std::size_t n = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n')))
            ++n;
    }
    return n;
}

// The text without the empty lines at its very end (lines holding nothing but
// blanks and tabs count as empty), and without the last record's line end.
std::string_view withoutTrailingEmptyLines(std::string_view text)
{
    const std::size_t last = text.find_last_not_of(" \t\r\n");
    if (last == std::string_view::npos) {
        return {};
    }
    // Keep trailing blanks of the last line itself: a quoted field may hold them.
    std::size_t end = last + 1;
    while (end < text.size() && (text[end] == ' ' || text[end] == '\t')) {
        ++end;
    }
    return text.substr(0, end);
}

// The shortest decimal digits that read back as `value` (std::to_chars'
// shortest form), written out in plain notation: 300.004, 0.30000000000000004,
// 1e300 as 1 and 300 zeros. The longest text, for -5e-324, has 327 characters.
std::string shortestPlain(double value)
{
    char buffer[32];
    const auto written =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    const std::string_view text(buffer, static_cast<std::size_t>(written.ptr - buffer));
    // "-d.ddde+XX": sign, digits without the point, exponent of the first digit.
    const bool negative = text.front() == '-';
    const std::size_t e = text.find('e');
    std::string digits;
    for (std::size_t i = negative ? 1 : 0; i < e; ++i) {
        if (text[i] != '.')
            digits += text[i];
    }
    int exponent = 0;
    std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(),
                    exponent);
    const int n = static_cast<int>(digits.size());
    std::string out = negative ? "-" : "";
    if (exponent < 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-exponent - 1), '0');
        out += digits;
    } else if (exponent + 1 >= n) {
        out += digits;
        out.append(static_cast<std::size_t>(exponent + 1 - n), '0');
    } else {
        out.append(digits, 0, static_cast<std::size_t>(exponent + 1));
        out += '.';
        out.append(digits, static_cast<std::size_t>(exponent + 1), std::string::npos);
    }
    return out;
}

// A survey value as a station record holds it: rounded to two decimals
// (300, 1.5, 345.56) when that reads back as the same number, else in its
// shortest exact form, so a saved survey reads back as it was computed.
std::string surveyField(double value)
{
    std::string rounded = formatPlain(roundTo2(value));
    if (!std::isfinite(value) || value == 0)
        return rounded;
    double back = 0;
    const auto read = std::from_chars(rounded.data(), rounded.data() + rounded.size(), back);
    if (read.ec == std::errc() && back == value)
        return rounded;
    return shortestPlain(value);
}

constexpr std::string_view FactsMarker = "facts";

// The facts record's fields after the marker, in order: "key=value".
constexpr std::string_view FactKeys[] = {"tie-on",   "azimuth-ref", "declination", "convergence",
                                         "to-north", "unit",        "elevation"};
constexpr std::size_t FactFieldCount = std::size(FactKeys);

std::string factsRecord(const WellFacts& facts)
{
    std::string tieOn;
    if (facts.tieOn) {
        const TieOn& t = *facts.tieOn;
        for (double v : {t.md, t.incl, t.azi, t.tvd, t.north, t.east}) {
            if (!tieOn.empty())
                tieOn += ',';
            tieOn += surveyField(v);
        }
    }
    const std::string values[FactFieldCount] = {tieOn,
                                                azimuthReferenceKey(facts.north.survey),
                                                surveyField(facts.north.declination),
                                                surveyField(facts.north.convergence),
                                                outputNorthKey(facts.north.output),
                                                depthUnitSymbol(facts.unit),
                                                facts.elevation ? surveyField(*facts.elevation)
                                                                : std::string()};
    std::string out = '"' + std::string(FactsMarker) + '"';
    for (std::size_t k = 0; k < FactFieldCount; ++k)
        out += ",\"" + std::string(FactKeys[k]) + '=' + values[k] + '"';
    return out + "\r\n";
}

// The seven fields after the marker, or nothing when any is missing or not
// exactly its key's form.
std::optional<WellFacts> readFactsFields(FieldReader& reader)
{
    std::string values[FactFieldCount];
    for (std::size_t k = 0; k < FactFieldCount; ++k) {
        if (reader.atEnd())
            return std::nullopt;
        const std::string field = reader.next();
        const std::string_view key = FactKeys[k];
        if (field.size() <= key.size() || field.compare(0, key.size(), key) != 0 ||
            field[key.size()] != '=')
            return std::nullopt;
        values[k] = field.substr(key.size() + 1);
    }
    WellFacts facts;
    if (!values[0].empty()) {
        facts.tieOn = parseTieOn(values[0]);
        if (!facts.tieOn)
            return std::nullopt;
    }
    const std::optional<AzimuthReference> survey = azimuthReferenceFromKey(values[1]);
    const std::optional<double> declination = parsePlainDecimal(values[2]);
    const std::optional<double> convergence = parsePlainDecimal(values[3]);
    const std::optional<OutputNorth> output = outputNorthFromKey(values[4]);
    const std::optional<DepthUnit> unit = depthUnitFromKey(values[5]);
    if (!survey || !declination || !convergence || !output || !unit)
        return std::nullopt;
    facts.north = {*survey, *declination, *convergence, *output};
    facts.unit = *unit;
    if (!values[6].empty()) {
        facts.elevation = parsePlainDecimal(values[6]);
        if (!facts.elevation)
            return std::nullopt;
    }
    if (wellFactsFault(facts))
        return std::nullopt;
    return facts;
}

constexpr std::string_view PlanMarker = "plan";
constexpr std::string_view TargetMarker = "target";

// A target record's fields after the marker, in order: "key=value".
constexpr std::string_view TargetKeys[] = {"name", "tvd", "north", "east", "radius"};
constexpr std::size_t TargetFieldCount = std::size(TargetKeys);

// The value of `field` when it is "key=value", else nothing.
std::optional<std::string> keyedValue(const std::string& field, std::string_view key)
{
    if (field.size() <= key.size() || field.compare(0, key.size(), key) != 0 ||
        field[key.size()] != '=')
        return std::nullopt;
    return field.substr(key.size() + 1);
}

// The plan record's second field: the stations readSurvey() reads from the
// plan text, each value as a station record writes it, CR LF between lines.
std::string planStationsField(std::string_view planText)
{
    SurveyStations stations;
    if (!readSurvey(planText, stations).ok)
        return {};
    std::string out;
    const std::size_t count =
        std::min({stations.md.size(), stations.incl.size(), stations.azi.size()});
    for (std::size_t k = 0; k < count; ++k) {
        if (k > 0)
            out += "\r\n";
        out += surveyField(stations.md[k]) + ',' + surveyField(stations.incl[k]) + ',' +
               surveyField(stations.azi[k]);
    }
    return out;
}

// A target record without its line end.
std::string targetRecord(const Target& target)
{
    const std::string values[TargetFieldCount] = {
        target.name, surveyField(target.tvd), surveyField(target.north), surveyField(target.east),
        surveyField(target.radius)};
    std::string out = '"' + std::string(TargetMarker) + '"';
    for (std::size_t k = 0; k < TargetFieldCount; ++k)
        out += ",\"" + std::string(TargetKeys[k]) + '=' + values[k] + '"';
    return out;
}

bool targetValuesGood(const Target& target)
{
    return std::isfinite(target.tvd) && std::isfinite(target.north) && std::isfinite(target.east) &&
           std::isfinite(target.radius) && target.radius > 0;
}

// The design records, or an empty text when the design has neither a plan
// station nor a target.
std::string designRecords(const WellDesign& design)
{
    const std::string plan = planStationsField(design.planText);
    if (plan.empty() && design.targets.empty())
        return {};
    std::string out = '"' + std::string(PlanMarker) + "\",\"" + plan + "\"\r\n";
    for (const Target& target : design.targets)
        out += targetRecord(target) + "\r\n";
    return out;
}

// The plan field's lines, each line end (CR LF, a lone CR or LF) made CR LF.
std::string withCrLfLines(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            out += "\r\n";
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            out += c;
        }
    }
    return out;
}

// The plan record's field after the marker and the target records after it,
// into `content`; false when any of them cannot be read.
bool readDesignRecords(FieldReader& reader, WellFileContent& content)
{
    if (reader.atEnd())
        return false;
    std::string plan = withCrLfLines(reader.next());
    SurveyStations stations;
    const SurveyReadResult read = readSurvey(plan, stations);
    if (!read.ok || read.lineNo > MaxStations)
        return false;
    content.planText = read.lineNo > 0 ? std::move(plan) : std::string();
    while (!reader.atEnd()) {
        FieldReader next = reader;
        if (next.next() != TargetMarker)
            break;
        std::string values[TargetFieldCount];
        for (std::size_t k = 0; k < TargetFieldCount; ++k) {
            if (next.atEnd())
                return false;
            const std::optional<std::string> value = keyedValue(next.next(), TargetKeys[k]);
            if (!value)
                return false;
            values[k] = *value;
        }
        Target target;
        target.name = values[0];
        const std::optional<double> tvd = parsePlainDecimal(values[1]);
        const std::optional<double> north = parsePlainDecimal(values[2]);
        const std::optional<double> east = parsePlainDecimal(values[3]);
        const std::optional<double> radius = parsePlainDecimal(values[4]);
        if (target.name.find_first_not_of(" \t") == std::string::npos ||
            target.name.find_first_of("\r\n") != std::string::npos || !tvd || !north || !east ||
            !radius)
            return false;
        target.tvd = *tvd;
        target.north = *north;
        target.east = *east;
        target.radius = *radius;
        if (!targetValuesGood(target))
            return false;
        content.targets.push_back(std::move(target));
        reader = next;
    }
    return true;
}

// Every triple after the reader's place, as station records of `content`.
// False when the text ends inside one.
bool readStationRecords(FieldReader& reader, WellFileContent& content)
{
    while (!reader.atEnd()) {
        const std::size_t firstLine = reader.line();
        std::string fields[3];
        for (int k = 0; k < 3; ++k) {
            if (reader.atEnd()) {
                return false; // the text ends inside a triple
            }
            fields[k] = reader.next();
        }
        const std::string record = fields[0] + ',' + fields[1] + ',' + fields[2];
        const std::size_t lines = 1 + lineEnds(record);
        for (std::size_t k = 0; k < lines; ++k)
            content.surveyFileLines.push_back(static_cast<std::uint32_t>(firstLine + k));
        content.surveyText += record + "\r\n";
    }
    return true;
}

} // namespace

std::string wellFileNumber(double value)
{
    return surveyField(value);
}

std::string formatWellFile(const WellFileHeader& header, const WellData& data)
{
    return formatWellFile(header, data, WellDesign{});
}

std::string formatWellFile(const WellFileHeader& header, const WellData& data,
                           const WellDesign& design)
{
    std::string out;
    out += '"' + header.wellNo + "\",\"" + header.date + "\",\"" + header.operatorName + "\"\r\n";
    if (anyFactSet(data.facts))
        out += factsRecord(data.facts);
    out += designRecords(design);
    const std::size_t count = std::min(
        {static_cast<std::size_t>(std::max(data.stationCount, 0)), data.md.size(), data.incl.size(),
         data.azi.size(), data.typedAzi.empty() ? data.azi.size() : data.typedAzi.size()});
    for (std::size_t i = 0; i < count; ++i) {
        out += surveyField(data.md[i]);
        out += ',';
        out += surveyField(data.incl[i]);
        out += ',';
        out += surveyField(typedAzimuth(data, i));
        out += "\r\n";
    }
    return out;
}

std::optional<std::string> wellDesignFileFault(const WellDesign& design)
{
    SurveyStations stations;
    const SurveyReadResult read = readSurvey(design.planText, stations);
    if (!read.ok || read.lineNo > MaxStations) {
        const SurveyLineFault fault = read.ok ? SurveyLineFault::TooManyStations : read.fault;
        return planFaultText(read.lineNo, fault);
    }
    for (const Target& target : design.targets) {
        // A well file is read without its format characters: a name of
        // nothing else would read back empty.
        if (withoutFormatCharacters(target.name).find_first_not_of(" \t") == std::string::npos)
            return std::string("靶点名称必须填");
        if (target.name.find('"') != std::string::npos)
            return std::string("靶点名称中不能含有双引号(\")");
        if (target.name.find_first_of("\r\n") != std::string::npos ||
            target.name.find("\u2028") != std::string::npos ||
            target.name.find("\u2029") != std::string::npos)
            return std::string("靶点名称中不能含有换行");
        if (!targetValuesGood(target))
            return "靶点 " + target.name + " 的数不对";
        if (utf8CharacterCount(targetRecord(target)) > MaxSurveyLineChars)
            return "靶点 " + target.name + " 的名称太长";
    }
    return std::nullopt;
}

std::optional<WellFileContent> parseWellFile(std::string_view text, bool* badFacts, bool* badDesign)
{
    FieldReader reader(withoutTrailingEmptyLines(text));
    if (reader.atEnd()) {
        return std::nullopt; // no header: not a well file
    }
    WellFileContent content;
    std::string header[3];
    for (std::string& field : header) {
        if (reader.atEnd()) {
            return std::nullopt; // the text ends inside the header
        }
        field = reader.next();
    }
    content.header = {header[0], header[1], header[2]};

    // The facts record, then the design records, each where its marker
    // stands, then the stations.
    WellFileContent read = content;
    FieldReader records = reader;
    bool hasFacts = false;
    bool factsFailed = false;
    bool hasDesign = false;
    bool designFailed = false;
    FieldReader probe = records;
    if (!probe.atEnd() && probe.next() == FactsMarker) {
        hasFacts = true;
        if (const std::optional<WellFacts> facts = readFactsFields(probe)) {
            read.facts = *facts;
            records = probe;
        } else {
            factsFailed = true;
        }
    }
    if (!factsFailed) {
        probe = records;
        if (!probe.atEnd() && probe.next() == PlanMarker) {
            hasDesign = true;
            if (readDesignRecords(probe, read))
                records = probe;
            else
                designFailed = true;
        }
    }
    if (!factsFailed && !designFailed && readStationRecords(records, read))
        return read;
    if (!hasFacts && !hasDesign)
        return std::nullopt; // the plain triples were what was tried
    // Not a facts record or design after all: read as every record has been read.
    if (readStationRecords(reader, content))
        return content;
    if (badFacts && hasFacts && !designFailed)
        *badFacts = true;
    if (badDesign && designFailed)
        *badDesign = true;
    return std::nullopt;
}

} // namespace norvessa
