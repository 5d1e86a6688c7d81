// Survey text reader: readLenientNumber() for a field, readSurvey() for the
// whole text.
#include "survey_parser.h"

#include <charconv>
#include <limits>
#include <string>
#include <system_error>

namespace norvessa {
namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n';
}
bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Cursor over a field that steps over blanks wherever they stand.
class FieldCursor {
public:
    explicit FieldCursor(std::string_view text) : m_text(text) { skipBlanks(); }
    bool atEnd() const { return m_pos >= m_text.size(); }
    char peek() const { return m_text[m_pos]; }
    void advance()
    {
        ++m_pos;
        skipBlanks();
    }

private:
    void skipBlanks()
    {
        while (m_pos < m_text.size() && isBlank(m_text[m_pos])) {
            ++m_pos;
        }
    }
    std::string_view m_text;
    std::size_t m_pos = 0;
};

} // namespace

std::string_view trimSpaces(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    const std::size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

std::optional<double> readLenientNumber(std::string_view field)
{
    // The number's characters without blanks, in the form std::from_chars
    // reads (no leading '+'). Short numbers stay in the string's local buffer.
    std::string number;
    FieldCursor cur(field);
    bool negative = false;
    if (!cur.atEnd() && (cur.peek() == '+' || cur.peek() == '-')) {
        negative = cur.peek() == '-';
        cur.advance();
    }
    // Decimal exponent of the leading significant digit, to tell an overflow
    // from an underflow when from_chars reports a value out of range.
    long long magnitude = 0;
    bool seenNonZero = false;
    bool anyDigit = false;
    while (!cur.atEnd() && isDigit(cur.peek())) {
        if (seenNonZero || cur.peek() != '0') {
            if (seenNonZero) {
                ++magnitude;
            }
            seenNonZero = true;
            number.push_back(cur.peek());
        }
        anyDigit = true;
        cur.advance();
    }
    if (number.empty()) {
        number.push_back('0');
    }
    if (!cur.atEnd() && cur.peek() == '.') {
        cur.advance();
        bool pointWritten = false;
        while (!cur.atEnd() && isDigit(cur.peek())) {
            if (!pointWritten) {
                number.push_back('.');
                pointWritten = true;
            }
            if (!seenNonZero) {
                --magnitude;
                if (cur.peek() != '0') {
                    seenNonZero = true;
                }
            }
            number.push_back(cur.peek());
            anyDigit = true;
            cur.advance();
        }
    }
    if (!anyDigit) {
        return 0.0; // no number at all, also "-" or "." or "E5"
    }
    if (!cur.atEnd() && (cur.peek() == 'E' || cur.peek() == 'e')) {
        // The exponent counts only when digits follow its optional sign.
        FieldCursor probe = cur;
        probe.advance();
        bool negExp = false;
        if (!probe.atEnd() && (probe.peek() == '+' || probe.peek() == '-')) {
            negExp = probe.peek() == '-';
            probe.advance();
        }
        if (!probe.atEnd() && isDigit(probe.peek())) {
            long long exponent = 0;
            while (!probe.atEnd() && isDigit(probe.peek())) {
                // Saturate: any exponent beyond this is out of range anyway.
                if (exponent < 1'000'000'000) {
                    exponent = exponent * 10 + (probe.peek() - '0');
                }
                probe.advance();
            }
            if (!seenNonZero) {
                return 0.0; // zero times any power of ten
            }
            exponent = negExp ? -exponent : exponent;
            magnitude += exponent;
            number.push_back('e');
            number += std::to_string(exponent);
        }
    }
    if (!seenNonZero) {
        return 0.0; // zero, also "-0": stored as +0
    }
    double value = 0;
    const auto res = std::from_chars(number.data(), number.data() + number.size(), value);
    if (res.ec == std::errc::result_out_of_range) {
        if (magnitude > 0) {
            return std::nullopt; // too large for a double
        }
        value = 0; // too small: reads as 0
    } else if (res.ec != std::errc()) {
        return std::nullopt; // cannot happen for the text built above
    }
    if (value == 0) {
        return 0.0;
    }
    return negative ? -value : value;
}

SurveyReadResult readSurvey(std::string_view text, SurveyStations& stations)
{
    stations.md.clear();
    stations.incl.clear();
    stations.azi.clear();

    SurveyReadResult result;
    std::string_view rest = trimSpaces(text);
    while (!rest.empty()) {
        std::string_view line;
        const std::size_t br = rest.find("\r\n");
        if (br != std::string_view::npos) {
            line = trimSpaces(rest.substr(0, br));
            rest = trimSpaces(rest.substr(br + 2));
        } else {
            line = rest;
            rest = {};
        }
        if (result.lineNo == std::numeric_limits<std::int32_t>::max()) {
            return result; // more lines than the counter holds: the last one is bad
        }
        ++result.lineNo;

        const std::size_t c1 = line.find(',');
        if (c1 == std::string_view::npos) {
            return result;
        }
        const std::size_t c2 = line.find(',', c1 + 1);
        if (c2 == std::string_view::npos) {
            return result;
        }
        const std::string_view f1 = line.substr(0, c1);
        const std::string_view f2 = line.substr(c1 + 1, c2 - c1 - 1);
        const std::string_view f3 = line.substr(c2 + 1);
        if (f1.empty() || f2.empty() || f3.empty()) {
            return result;
        }
        const std::optional<double> md = readLenientNumber(f1);
        if (!md || (!stations.md.empty() && !(*md > stations.md.back()))) {
            return result;
        }
        const std::optional<double> incl = readLenientNumber(f2);
        const std::optional<double> azi = readLenientNumber(f3);
        if (!incl || !azi || *azi > 360) {
            return result;
        }
        stations.md.push_back(*md);
        stations.incl.push_back(*incl);
        stations.azi.push_back(*azi);
    }
    result.ok = true;
    return result;
}

} // namespace norvessa
