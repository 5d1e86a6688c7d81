// Survey text reader: readLenientNumber() for a field, readSurvey() for the
// whole text.
#include "survey_parser.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <string>
#include <system_error>

#include "survey_line_rules.h"
#include "well_data.h"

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

namespace {

// The exponent at the cursor: "E" or "e", an optional sign, digits. It counts
// only when digits follow the sign. Its size saturates: any exponent that
// large is out of a double's range anyway.
bool atExponent(const FieldCursor& cur)
{
    return !cur.atEnd() && (cur.peek() == 'E' || cur.peek() == 'e');
}

std::optional<long long> readExponent(FieldCursor cur)
{
    if (!atExponent(cur)) {
        return std::nullopt;
    }
    cur.advance();
    bool negative = false;
    if (!cur.atEnd() && (cur.peek() == '+' || cur.peek() == '-')) {
        negative = cur.peek() == '-';
        cur.advance();
    }
    if (cur.atEnd() || !isDigit(cur.peek())) {
        return std::nullopt;
    }
    long long exponent = 0;
    while (!cur.atEnd() && isDigit(cur.peek())) {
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

// The common case without building a string: at most 15 significant digits
// and a resulting power of ten within +-22. The digits then form an exact
// integer below 2^53 and one multiplication or division by an exact power of
// ten is correctly rounded, so the value equals std::from_chars' to the bit.
// Returns false when the number needs the general reader.
bool readSimpleNumber(std::string_view field, double& value)
{
    constexpr int MaxDigits = 15;
    FieldCursor cur(field);
    bool negative = false;
    if (!cur.atEnd() && (cur.peek() == '+' || cur.peek() == '-')) {
        negative = cur.peek() == '-';
        cur.advance();
    }
    // Leading zeros after the point lower exp10 one by one; past this bound no
    // exponent of the fast path (at most 1000) brings the value back within
    // 10^-22, so the general reader takes over before the counter can overflow.
    constexpr int MinExp10 = -1100;
    std::uint64_t mantissa = 0;
    int digits = 0;
    int exp10 = 0;
    bool anyDigit = false;
    // Adds the digit under the cursor to the mantissa; false when the number
    // has more significant digits than the exact integer can hold.
    const auto takeDigit = [&] {
        const int d = cur.peek() - '0';
        if (digits > 0 || d != 0) {
            if (digits == MaxDigits) {
                return false;
            }
            mantissa = mantissa * 10 + static_cast<std::uint64_t>(d);
            ++digits;
        }
        anyDigit = true;
        cur.advance();
        return true;
    };
    while (!cur.atEnd() && isDigit(cur.peek())) {
        if (!takeDigit()) {
            return false;
        }
    }
    if (!cur.atEnd() && cur.peek() == '.') {
        cur.advance();
        while (!cur.atEnd() && isDigit(cur.peek())) {
            if (exp10 == MinExp10 || !takeDigit()) {
                return false;
            }
            --exp10;
        }
    }
    if (!anyDigit) {
        value = 0;
        return true;
    }
    // (The test before the call keeps the common case free of it.)
    if (const std::optional<long long> exponent =
            atExponent(cur) ? readExponent(cur) : std::nullopt) {
        if (*exponent > 1000 || *exponent < -1000) {
            return false;
        }
        exp10 += static_cast<int>(*exponent);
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

} // namespace

std::optional<double> readLenientNumber(std::string_view field)
{
    double simple = 0;
    if (readSimpleNumber(field, simple)) {
        return simple;
    }

    // The general case: the significant digits and the decimal exponent of the
    // leading one, written as "d.ddd" "e" exponent for std::from_chars. Counts
    // of digits saturate at CountCap, far above any exponent a double can use,
    // so no run of digits overflows them. Digits past MaxKept only matter as
    // "something non-zero follows": a double's halfway points have at most
    // 767 significant digits, so one sticky digit 1 gives the same rounding.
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
    if (!cur.atEnd() && (cur.peek() == '+' || cur.peek() == '-')) {
        negative = cur.peek() == '-';
        cur.advance();
    }
    std::int64_t integerDigits = 0; // from the first significant one
    std::int64_t leadingZeros = 0;  // after the point, before the first significant digit
    bool anyDigit = false;
    while (!cur.atEnd() && isDigit(cur.peek())) {
        if (!kept.empty() || cur.peek() != '0') {
            keep(cur.peek());
            countUp(integerDigits);
        }
        anyDigit = true;
        cur.advance();
    }
    if (!cur.atEnd() && cur.peek() == '.') {
        cur.advance();
        while (!cur.atEnd() && isDigit(cur.peek())) {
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

namespace {

// The line at the start of `rest` when it is a station in the plain form
// nearly every survey is typed in: three fields "ddd", "ddd.ddd", ".ddd" or
// "ddd." (no blanks, no sign, no exponent) separated by commas, nothing
// else, ending at CR LF or at the end of the text, at most
// MaxSurveyLineChars long, each field of at most 15 significant digits and
// 22 decimals. Such a line is readable and splits into exactly these fields,
// and each value is made as readSimpleNumber makes it (the digits as an
// exact integer, divided once by an exact power of ten), so the general
// reading below would give the same. `length` is the line's without its
// CR LF; `broken` whether CR LF ends it. False for any other line.
bool readPlainLine(std::string_view rest, double (&values)[3], std::size_t& length, bool& broken)
{
    const char* const begin = rest.data();
    const char* const end = begin + rest.size();
    const char* p = begin;
    for (int field = 0; field < 3; ++field) {
        std::uint64_t mantissa = 0;
        int digits = 0;   // significant ones, from the first that is not 0
        int decimals = 0; // after the point
        bool point = false;
        bool anyDigit = false;
        for (; p < end; ++p) {
            const unsigned d = static_cast<unsigned char>(*p) - unsigned{'0'};
            if (d <= 9) {
                if (digits > 0 || d != 0) {
                    if (digits == 15)
                        return false;
                    mantissa = mantissa * 10 + d;
                    ++digits;
                }
                anyDigit = true;
                decimals += point;
            } else if (*p == '.' && !point) {
                point = true;
            } else {
                break;
            }
        }
        if (!anyDigit || decimals > 22)
            return false;
        values[field] = mantissa == 0 ? 0.0 : static_cast<double>(mantissa) / ExactPow10[decimals];
        if (field < 2) {
            if (p == end || *p != ',')
                return false;
            ++p;
        }
    }
    if (p == end)
        broken = false;
    else if (*p == '\r' && p + 1 < end && p[1] == '\n')
        broken = true;
    else
        return false;
    length = static_cast<std::size_t>(p - begin);
    return length <= MaxSurveyLineChars;
}

SurveyReadResult readStations(std::string_view text, SurveyStations& stations,
                              std::optional<double> tieOnMd)
{
    stations.md.clear();
    stations.incl.clear();
    stations.azi.clear();

    SurveyReadResult result;
    std::string_view rest = trimSpaces(text);
    // Only the stations the store can compute are kept, whatever the length
    // of the text; later lines are still read and checked.
    const auto kept = static_cast<std::size_t>(MaxStations);
    bool haveStation = false;
    double lastDepth = 0;
    const auto depthFault = [&](double md) {
        if (haveStation && !(md > lastDepth))
            return SurveyLineFault::DepthNotIncreasing;
        if (!haveStation && tieOnMd && !(md > *tieOnMd))
            return SurveyLineFault::DepthNotBelowTieOn;
        return SurveyLineFault::None;
    };
    while (!rest.empty()) {
        const auto bad = [&result](SurveyLineFault fault) {
            result.fault = fault;
            return result;
        };
        if (result.lineNo == std::numeric_limits<std::int32_t>::max()) {
            // more lines than the counter holds: the last one is bad
            return bad(SurveyLineFault::TooManyStations);
        }
        ++result.lineNo;
        double plain[3];
        std::size_t plainLength = 0;
        bool broken = false;
        double md = 0;
        double incl = 0;
        double azi = 0;
        if (readPlainLine(rest, plain, plainLength, broken)) {
            // The line as typed: read in one pass, checked by the same rules
            // in the same order.
            rest = broken ? trimSpaces(rest.substr(plainLength + 2)) : std::string_view();
            md = plain[0];
            incl = plain[1];
            azi = plain[2];
            if (const SurveyLineFault fault = depthFault(md); fault != SurveyLineFault::None)
                return bad(fault);
            if (const SurveyLineFault fault = inclinationFault(incl);
                fault != SurveyLineFault::None)
                return bad(fault);
            if (const SurveyLineFault fault = azimuthFault(azi); fault != SurveyLineFault::None)
                return bad(fault);
        } else {
            std::string_view line;
            const std::size_t br = rest.find("\r\n");
            if (br != std::string_view::npos) {
                line = trimSpaces(rest.substr(0, br));
                rest = trimSpaces(rest.substr(br + 2));
            } else {
                line = rest;
                rest = {};
            }
            if (!isReadableSurveyLine(line)) {
                return bad(utf8CharacterCount(line) > MaxSurveyLineChars
                               ? SurveyLineFault::LineTooLong
                               : SurveyLineFault::ForeignCharacter);
            }

            const std::size_t c1 = line.find(',');
            if (c1 == std::string_view::npos) {
                return bad(line.find_first_not_of(" \t\r\n") == std::string_view::npos
                               ? SurveyLineFault::EmptyLine
                               : SurveyLineFault::NotThreeNumbers);
            }
            const std::size_t c2 = line.find(',', c1 + 1);
            if (c2 == std::string_view::npos) {
                return bad(SurveyLineFault::NotThreeNumbers);
            }
            const std::string_view f1 = line.substr(0, c1);
            const std::string_view f2 = line.substr(c1 + 1, c2 - c1 - 1);
            const std::string_view f3 = line.substr(c2 + 1);
            if (f1.empty() || f2.empty() || f3.empty()) {
                return bad(SurveyLineFault::NotThreeNumbers);
            }
            const std::optional<double> readMd = readLenientNumber(f1);
            if (!readMd) {
                return bad(SurveyLineFault::NumberTooLarge);
            }
            md = *readMd;
            if (const SurveyLineFault fault = depthFault(md); fault != SurveyLineFault::None) {
                return bad(fault);
            }
            const std::optional<double> readIncl = readLenientNumber(f2);
            if (!readIncl) {
                return bad(SurveyLineFault::NumberTooLarge);
            }
            incl = *readIncl;
            if (const SurveyLineFault fault = inclinationFault(incl);
                fault != SurveyLineFault::None) {
                return bad(fault);
            }
            const std::optional<double> readAzi = readLenientNumber(f3);
            if (!readAzi) {
                return bad(SurveyLineFault::NumberTooLarge);
            }
            azi = *readAzi;
            if (const SurveyLineFault fault = azimuthFault(azi); fault != SurveyLineFault::None) {
                return bad(fault);
            }
        }
        haveStation = true;
        lastDepth = md;
        if (stations.md.size() < kept) {
            stations.md.push_back(md);
            stations.incl.push_back(incl);
            stations.azi.push_back(azi);
        }
    }
    result.ok = true;
    return result;
}

} // namespace

SurveyReadResult readSurvey(std::string_view text, SurveyStations& stations)
{
    return readStations(text, stations, std::nullopt);
}

SurveyReadResult readSurveyBelow(std::string_view text, SurveyStations& stations, double tieOnMd)
{
    return readStations(text, stations, tieOnMd);
}

} // namespace norvessa
