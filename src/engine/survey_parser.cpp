// Survey text reader: readLenientNumber() for a field, readSurvey() for the
// whole text.
#include "survey_parser.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <string>
#include <system_error>

#include "survey_line_rules.h"
#include "survey_line_split.h"
#include "well_data.h"

namespace norvessa {
namespace {

bool isBlank(char c)
{
    // The first test turns away digits and letters at once.
    return static_cast<unsigned char>(c) <= ' ' && (c == ' ' || c == '\t' || c == '\n');
}
bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Cursor over a field that steps over blanks wherever they stand. At the end
// of the field it shows '\0', which continues no number (as a NUL in the
// field does not), so a reader asks only what the character is.
class FieldCursor {
public:
    explicit FieldCursor(std::string_view text)
        : m_pos(text.data()), m_end(text.data() + text.size())
    {
        skipBlanks();
    }
    char peek() const { return m_current; }
    void advance()
    {
        ++m_pos;
        skipBlanks();
    }

private:
    void skipBlanks()
    {
        while (m_pos != m_end && isBlank(*m_pos)) {
            ++m_pos;
        }
        m_current = m_pos != m_end ? *m_pos : '\0';
    }
    const char* m_pos;
    const char* m_end;
    char m_current = '\0';
};

// The same over a field that holds no blank, which also takes whole runs of
// digits at a time for the simple reader.
class UnblankedCursor {
public:
    explicit UnblankedCursor(std::string_view text)
        : m_pos(text.data()), m_end(text.data() + text.size())
    {}
    char peek() const { return m_pos != m_end ? *m_pos : '\0'; }
    void advance() { ++m_pos; }
    // Steps over a run of zeros; returns its length.
    std::int64_t skipZeros()
    {
        const char* const start = m_pos;
        while (m_pos != m_end && *m_pos == '0') {
            ++m_pos;
        }
        return m_pos - start;
    }
    // Appends a run of digits to `mantissa`, modulo 2^64 (the caller refuses
    // numbers with more digits than an exact integer holds); returns its length.
    std::int64_t appendDigits(std::uint64_t& mantissa)
    {
        const char* const start = m_pos;
        while (m_pos != m_end && isDigit(*m_pos)) {
            mantissa = mantissa * 10 + static_cast<std::uint64_t>(*m_pos - '0');
            ++m_pos;
        }
        return m_pos - start;
    }

private:
    const char* m_pos;
    const char* m_end;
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

namespace {

// The exponent at the cursor: "E" or "e", an optional sign, digits. It counts
// only when digits follow the sign. Its size saturates: any exponent that
// large is out of a double's range anyway.
template <typename Cursor> bool atExponent(const Cursor& cur)
{
    return cur.peek() == 'E' || cur.peek() == 'e';
}

template <typename Cursor> std::optional<long long> readExponent(Cursor cur)
{
    if (!atExponent(cur)) {
        return std::nullopt;
    }
    cur.advance();
    bool negative = false;
    if (cur.peek() == '+' || cur.peek() == '-') {
        negative = cur.peek() == '-';
        cur.advance();
    }
    if (!isDigit(cur.peek())) {
        return std::nullopt;
    }
    long long exponent = 0;
    while (isDigit(cur.peek())) {
        if (exponent < 1'000'000'000) {
            exponent = exponent * 10 + (cur.peek() - '0');
        }
        cur.advance();
    }
    return negative ? -exponent : exponent;
}

// Exact powers of ten as doubles: 10^0 .. 10^22 all fit in 53 bits of mantissa.
constexpr double ExactPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                 1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The common case without building a string: a text without blanks, at most
// 15 significant digits and a resulting power of ten within +-22. The digits
// then form an exact integer below 2^53 and one multiplication or division by
// an exact power of ten is correctly rounded, so the value equals
// std::from_chars' to the bit. Returns false when the number needs the
// general reader.
bool readSimpleNumber(std::string_view text, double& value)
{
    constexpr std::int64_t MaxDigits = 15;
    UnblankedCursor cur(text);
    bool negative = false;
    if (cur.peek() == '+' || cur.peek() == '-') {
        negative = cur.peek() == '-';
        cur.advance();
    }
    std::uint64_t mantissa = 0;
    // Leading zeros are no significant digits; after the point they lower
    // the power of ten all the same.
    std::int64_t digits = cur.skipZeros();
    std::int64_t significant = cur.appendDigits(mantissa);
    std::int64_t exp10 = 0;
    if (cur.peek() == '.') {
        cur.advance();
        if (significant == 0) {
            const std::int64_t zeros = cur.skipZeros();
            digits += zeros;
            exp10 -= zeros;
        }
        const std::int64_t fraction = cur.appendDigits(mantissa);
        significant += fraction;
        exp10 -= fraction;
    }
    digits += significant;
    if (significant > MaxDigits) {
        return false;
    }
    if (digits == 0) {
        value = 0;
        return true;
    }
    // (The test before the call keeps the common case free of it.)
    if (const std::optional<long long> exponent =
            atExponent(cur) ? readExponent(cur) : std::nullopt) {
        if (*exponent > 1000 || *exponent < -1000) {
            return false;
        }
        exp10 += *exponent;
    }
    if (mantissa == 0) {
        value = 0;
        return true;
    }
    if (exp10 < -22 || exp10 > 22) {
        return false;
    }
    const auto m = static_cast<double>(mantissa);
    const double v = exp10 < 0 ? m / ExactPow10[-exp10] : m * ExactPow10[exp10];
    value = negative ? -v : v;
    return true;
}

// The general case: the significant digits and the decimal exponent of the
// leading one, written as "d.ddd" "e" exponent for std::from_chars. Counts
// of digits saturate at CountCap, far above any exponent a double can use,
// so no run of digits overflows them. Digits past MaxKept only matter as
// "something non-zero follows": a double's halfway points have at most
// 767 significant digits, so one sticky digit 1 gives the same rounding.
std::optional<double> readGeneralNumber(std::string_view field)
{
    constexpr std::int64_t CountCap = 1'000'000'000'000;
    constexpr std::size_t MaxKept = 800;
    const auto countUp = [](std::int64_t& n) {
        if (n < CountCap) {
            ++n;
        }
    };
    std::string kept;
    bool sticky = false;
    const auto keep = [&](char c) {
        if (kept.size() < MaxKept) {
            kept.push_back(c);
        } else if (c != '0') {
            sticky = true;
        }
    };
    FieldCursor cur(field);
    bool negative = false;
    if (cur.peek() == '+' || cur.peek() == '-') {
        negative = cur.peek() == '-';
        cur.advance();
    }
    std::int64_t integerDigits = 0; // from the first significant one
    std::int64_t leadingZeros = 0;  // after the point, before the first significant digit
    bool anyDigit = false;
    while (isDigit(cur.peek())) {
        if (!kept.empty() || cur.peek() != '0') {
            keep(cur.peek());
            countUp(integerDigits);
        }
        anyDigit = true;
        cur.advance();
    }
    if (cur.peek() == '.') {
        cur.advance();
        while (isDigit(cur.peek())) {
            if (!kept.empty() || cur.peek() != '0') {
                keep(cur.peek());
            } else {
                countUp(leadingZeros);
            }
            anyDigit = true;
            cur.advance();
        }
    }
    if (!anyDigit) {
        return 0.0; // no number at all, also "-" or "." or "E5"
    }
    const std::optional<long long> exponent = readExponent(cur);
    if (kept.empty()) {
        return 0.0; // zero times any power of ten, also "-0": stored as +0
    }
    // |magnitude| stays below CountCap plus the exponent's bound of 10^9.
    std::int64_t magnitude = integerDigits > 0 ? integerDigits - 1 : -(leadingZeros + 1);
    magnitude += exponent.value_or(0);
    if (magnitude > 400) {
        return std::nullopt; // at least 10^401: too large for a double
    }
    if (magnitude < -400) {
        return 0.0; // below 10^-399: too small, reads as 0
    }
    std::string number;
    number.reserve(kept.size() + 8);
    number.push_back(kept[0]);
    if (kept.size() > 1 || sticky) {
        number.push_back('.');
        number.append(kept, 1, std::string::npos);
        if (sticky) {
            number.push_back('1');
        }
    }
    number.push_back('e');
    number += std::to_string(magnitude);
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

std::string_view trimBlanks(std::string_view field)
{
    std::size_t first = 0;
    std::size_t last = field.size();
    while (first < last && isBlank(field[first])) {
        ++first;
    }
    while (last > first && isBlank(field[last - 1])) {
        --last;
    }
    return field.substr(first, last - first);
}

bool holdsBlank(std::string_view text)
{
    for (const char c : text) {
        if (isBlank(c)) {
            return true;
        }
    }
    return false;
}

// readLenientNumber() of a field that holds no blank.
std::optional<double> readUnblankedNumber(std::string_view field)
{
    double simple = 0;
    if (readSimpleNumber(field, simple)) {
        return simple;
    }
    return readGeneralNumber(field);
}

} // namespace

std::optional<double> readLenientNumber(std::string_view field)
{
    // Blanks around the number change nothing; one between its characters
    // takes the general reader.
    const std::string_view trimmed = trimBlanks(field);
    if (!holdsBlank(trimmed)) {
        return readUnblankedNumber(trimmed);
    }
    return readGeneralNumber(field);
}

SurveyReadResult readSurvey(std::string_view text, SurveyStations& stations)
{
    stations.md.clear();
    stations.incl.clear();
    stations.azi.clear();

    SurveyReadResult result;
    std::string_view rest = skipLeadingSpaces(text);
    // Only the stations the store can compute are kept, whatever the length
    // of the text; later lines are still read and checked.
    const auto kept = static_cast<std::size_t>(MaxStations);
    stations.md.reserve(kept);
    stations.incl.reserve(kept);
    stations.azi.reserve(kept);
    bool haveStation = false;
    double lastDepth = 0;
    while (!rest.empty()) {
        const SurveyLine scanned = takeSurveyLine(rest);
        const std::string_view line = scanned.text;
        const auto readNumber = [&scanned](std::string_view field) {
            return scanned.holdsBlanks ? readLenientNumber(field) : readUnblankedNumber(field);
        };
        const auto bad = [&result](SurveyLineFault fault) {
            result.fault = fault;
            return result;
        };
        if (result.lineNo == std::numeric_limits<std::int32_t>::max()) {
            // more lines than the counter holds: the last one is bad
            return bad(SurveyLineFault::TooManyStations);
        }
        ++result.lineNo;
        if (!scanned.readable) {
            return bad(utf8CharacterCount(line) > MaxSurveyLineChars
                           ? SurveyLineFault::LineTooLong
                           : SurveyLineFault::ForeignCharacter);
        }

        const std::size_t c1 = scanned.firstComma;
        if (c1 == std::string_view::npos) {
            return bad(line.find_first_not_of(" \t\r\n") == std::string_view::npos
                           ? SurveyLineFault::EmptyLine
                           : SurveyLineFault::NotThreeNumbers);
        }
        const std::size_t c2 = scanned.secondComma;
        if (c2 == std::string_view::npos) {
            return bad(SurveyLineFault::NotThreeNumbers);
        }
        const std::string_view f1 = line.substr(0, c1);
        const std::string_view f2 = line.substr(c1 + 1, c2 - c1 - 1);
        const std::string_view f3 = line.substr(c2 + 1);
        if (f1.empty() || f2.empty() || f3.empty()) {
            return bad(SurveyLineFault::NotThreeNumbers);
        }
        const std::optional<double> md = readNumber(f1);
        if (!md) {
            return bad(SurveyLineFault::NumberTooLarge);
        }
        if (haveStation && !(*md > lastDepth)) {
            return bad(SurveyLineFault::DepthNotIncreasing);
        }
        const std::optional<double> incl = readNumber(f2);
        if (!incl) {
            return bad(SurveyLineFault::NumberTooLarge);
        }
        if (*incl < 0 || *incl > 180) {
            return bad(SurveyLineFault::InclinationOutOfRange);
        }
        const std::optional<double> azi = readNumber(f3);
        if (!azi) {
            return bad(SurveyLineFault::NumberTooLarge);
        }
        if (*azi > 360) {
            return bad(SurveyLineFault::AzimuthAbove360);
        }
        haveStation = true;
        lastDepth = *md;
        if (stations.md.size() < kept) {
            stations.md.push_back(*md);
            stations.incl.push_back(*incl);
            stations.azi.push_back(*azi);
        }
    }
    result.ok = true;
    return result;
}

} // namespace norvessa
