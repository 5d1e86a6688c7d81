// Number texts. Every format starts from the value's decimal form at 15
// significant digits (std::to_chars, which is locale independent and exact),
// and does its rounding on those decimal digits, so a value such as 1.005,
// stored as 1.00499999999999989..., rounds to 1.01 as a user expects.
#include "number_format.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <system_error>

namespace norvessa {
namespace {

// A finite non-zero value as sign, 15 significant digits and the decimal
// exponent of the first digit: value = 0.d0 d1 ... d14 x 10^(exponent + 1).
struct Decimal15 {
    bool negative = false;
    std::string digits; // exactly 15 digits, first one non-zero
    int exponent = 0;   // place of digits[0] is 10^exponent
};

Decimal15 toDecimal15(double value)
{
    // "-d.dddddddddddddde+XXX" needs at most 1 + 1 + 1 + 14 + 2 + 3 characters.
    char buf[40];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 14);
    const std::string_view text(buf, static_cast<std::size_t>(res.ptr - buf));

    Decimal15 d;
    std::size_t pos = 0;
    if (text[pos] == '-') {
        d.negative = true;
        ++pos;
    }
    const std::size_t ePos = text.find('e');
    for (std::size_t i = pos; i < ePos; ++i) {
        if (text[i] != '.') {
            d.digits.push_back(text[i]);
        }
    }
    int exponent = 0;
    std::size_t i = ePos + 1;
    const bool negExp = text[i] == '-';
    ++i; // to_chars always writes the exponent's sign
    for (; i < text.size(); ++i) {
        exponent = exponent * 10 + (text[i] - '0');
    }
    d.exponent = negExp ? -exponent : exponent;
    return d;
}

std::string nonFiniteText(double value)
{
    if (std::isnan(value)) {
        return "NaN";
    }
    return value < 0 ? "-Infinity" : "Infinity";
}

// The magnitude of a finite non-zero value rounded half away from zero to
// hundredths, as the digits of its number of hundredths: the digits down to
// the 10^-2 place, at least three ("005" for 0.05).
std::string hundredths(const Decimal15& d)
{
    const int keep = d.exponent + 3; // digits at or above the 10^-2 place
    std::string cents;
    bool roundUp = false;
    if (keep <= 0) {
        // Below 0.001 in magnitude, except that 0.005... has its first digit
        // at the 10^-3 place (keep == 0) and rounds up to 0.01.
        roundUp = keep == 0 && d.digits[0] >= '5';
    } else if (keep >= static_cast<int>(d.digits.size())) {
        cents = d.digits;
        cents.append(static_cast<std::size_t>(keep) - d.digits.size(), '0');
    } else {
        cents = d.digits.substr(0, static_cast<std::size_t>(keep));
        roundUp = d.digits[static_cast<std::size_t>(keep)] >= '5';
    }
    if (roundUp) {
        // Half away from zero: add one hundredth to the magnitude.
        std::size_t i = cents.size();
        while (i > 0 && cents[i - 1] == '9') {
            cents[i - 1] = '0';
            --i;
        }
        if (i == 0) {
            cents.insert(cents.begin(), '1');
        } else {
            ++cents[i - 1];
        }
    }
    if (cents.size() < 3) {
        cents.insert(0, 3 - cents.size(), '0');
    }
    return cents;
}

bool allZeros(const std::string& digits)
{
    return digits.find_first_not_of('0') == std::string::npos;
}

// "0.00" of hundredths() (no "-0.00").
std::string fixed2Text(bool negative, const std::string& cents)
{
    std::string out;
    out.reserve(cents.size() + 2);
    if (negative && !allZeros(cents)) {
        out.push_back('-');
    }
    out.append(cents, 0, cents.size() - 2);
    out.push_back('.');
    out.append(cents, cents.size() - 2, 2);
    return out;
}

} // namespace

std::string formatFixed2(double value)
{
    if (!std::isfinite(value)) {
        return nonFiniteText(value);
    }
    if (value == 0) {
        return "0.00";
    }
    const Decimal15 d = toDecimal15(value);
    return fixed2Text(d.negative, hundredths(d));
}

std::string formatFixed2Minus(double value)
{
    std::string text = formatFixed2(value);
    if (!text.empty() && text[0] == '-')
        text = "\xE2\x88\x92" + text.substr(1);
    return text;
}

std::string formatReport(double value)
{
    // "####0.00" differs from "0.00" only in the optional digit places, which
    // never add characters: the texts are the same.
    return formatFixed2(value);
}

double roundTo2(double value)
{
    if (!std::isfinite(value)) {
        return value;
    }
    if (value == 0) {
        return 0.0; // "0.00", also for -0
    }
    const Decimal15 d = toDecimal15(value);
    const std::string cents = hundredths(d);
    // Up to 15 digits the hundredths are an exact integer below 2^53, and one
    // division by 100 rounds their quotient correctly, as std::from_chars
    // rounds the text "0.00": the same double, without the text.
    constexpr std::size_t ExactDigits = 15;
    if (cents.size() <= ExactDigits) {
        std::uint64_t count = 0;
        for (const char digit : cents) {
            count = count * 10 + static_cast<std::uint64_t>(digit - '0');
        }
        const double magnitude = static_cast<double>(count) / 100;
        return d.negative && count != 0 ? -magnitude : magnitude;
    }
    const std::string text = fixed2Text(d.negative, cents);
    double result = 0;
    std::from_chars(text.data(), text.data() + text.size(), result);
    return result;
}

std::string formatPlain(double value)
{
    if (!std::isfinite(value)) {
        return nonFiniteText(value);
    }
    if (value == 0) {
        return "0"; // also for -0
    }
    Decimal15 d = toDecimal15(value);
    const std::size_t last = d.digits.find_last_not_of('0');
    d.digits.erase(last + 1);
    const int n = static_cast<int>(d.digits.size());

    std::string out;
    if (d.negative) {
        out.push_back('-');
    }
    if (d.exponent < 0) {
        // 0.000ddd
        out += "0.";
        out.append(static_cast<std::size_t>(-d.exponent - 1), '0');
        out += d.digits;
    } else if (d.exponent + 1 >= n) {
        // ddd000: an integer
        out += d.digits;
        out.append(static_cast<std::size_t>(d.exponent + 1 - n), '0');
    } else {
        out.append(d.digits, 0, static_cast<std::size_t>(d.exponent + 1));
        out.push_back('.');
        out.append(d.digits, static_cast<std::size_t>(d.exponent + 1), std::string::npos);
    }
    return out;
}

std::string formatPrinted(double value)
{
    std::string text = formatPlain(value);
    if (text[0] != '-') {
        text.insert(text.begin(), ' ');
    }
    text.push_back(' ');
    return text;
}

std::string formatRoundTrip(double value)
{
    if (!std::isfinite(value)) {
        return nonFiniteText(value);
    }
    if (value == 0) {
        return "0"; // -0 compares equal to 0 and reads back as it
    }
    char buf[40];
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, res.ptr);
}

std::optional<double> parsePlainDecimal(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);

    std::size_t i = (!text.empty() && (text[0] == '+' || text[0] == '-')) ? 1 : 0;
    std::size_t digits = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9')
            ++digits;
        else if (c == '.' && !point)
            point = true;
        else
            return std::nullopt;
    }
    if (digits == 0)
        return std::nullopt;

    if (text.front() == '+')
        text.remove_prefix(1);
    double value = 0;
    const auto [end, ec] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    if (end != text.data() + text.size())
        return std::nullopt;
    if (ec == std::errc::result_out_of_range) {
        // Too small for a double (hundreds of zeros after the point) reads
        // 0; too large is no number the program can take.
        const std::string_view whole = text.substr(0, text.find('.'));
        if (whole.find_first_not_of("-0") != std::string_view::npos)
            return std::nullopt;
        value = 0;
    } else if (ec != std::errc() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value == 0 ? 0.0 : value; // "-0" is 0
}

} // namespace norvessa
