// The well file's text: formatWellFile() writes it, parseWellFile() reads it
// field by field, the way a comma-separated record reader takes its input.
#include "well_file_format.h"

#include "number_format.h"
#include "well_facts.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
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

std::string formatWellFile(const WellFileHeader& header, const WellData& data)
{
    std::string out;
    out += '"' + header.wellNo + "\",\"" + header.date + "\",\"" + header.operatorName + "\"\r\n";
    if (anyFactSet(data.facts))
        out += factsRecord(data.facts);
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

std::optional<WellFileContent> parseWellFile(std::string_view text, bool* badFacts)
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

    FieldReader withFacts = reader;
    if (!withFacts.atEnd() && withFacts.next() == FactsMarker) {
        WellFileContent read = content;
        if (const std::optional<WellFacts> facts = readFactsFields(withFacts)) {
            read.facts = *facts;
            if (readStationRecords(withFacts, read))
                return read;
        }
        // Not a facts record after all: read as every record has been read.
        if (readStationRecords(reader, content))
            return content;
        if (badFacts)
            *badFacts = true;
        return std::nullopt;
    }
    if (!readStationRecords(reader, content))
        return std::nullopt;
    return content;
}

} // namespace norvessa
