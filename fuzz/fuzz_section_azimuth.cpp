// The projection azimuth as it is typed (the section view's 投影方位 box) or
// given on the command line (--azimuth): parseSectionAzimuth() on any text,
// after the box's full-width conversion too. It accepts exactly what a plain
// recount of the text's shape accepts, gives a finite value from 0 to 360
// equal to strtod's reading, and the value shown back ("0.00") reads again
// to within half a hundredth; the full-width conversion is idempotent. Any
// breach aborts.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/number_format.h"
#include "engine/survey_text_normalise.h"
#include "engine/vertical_section.h"

namespace {

void check(bool ok)
{
    if (!ok) {
        std::abort();
    }
}

// The text without the blanks (space, tab) around it.
std::string_view trimmed(std::string_view t)
{
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t'))
        t.remove_prefix(1);
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t'))
        t.remove_suffix(1);
    return t;
}

// Whether the text is a plain decimal: optional sign, digits with at most
// one point, at least one digit.
bool plainDecimal(std::string_view t)
{
    std::size_t i = !t.empty() && (t[0] == '+' || t[0] == '-') ? 1 : 0;
    int digits = 0;
    int points = 0;
    for (; i < t.size(); ++i) {
        if (t[i] >= '0' && t[i] <= '9')
            ++digits;
        else if (t[i] == '.')
            ++points;
        else
            return false;
    }
    return digits > 0 && points <= 1;
}

void checkAzimuth(std::string_view text)
{
    const std::optional<double> azimuth = norvessa::parseSectionAzimuth(text);
    const std::string_view t = trimmed(text);
    if (!plainDecimal(t)) {
        check(!azimuth);
        return;
    }
    const std::string copy(t);
    const double expected = std::strtod(copy.c_str(), nullptr);
    const bool inRange = std::isfinite(expected) && expected >= 0 && expected <= 360;
    check(azimuth.has_value() == inRange);
    if (!azimuth)
        return;
    check(*azimuth == expected);
    const std::string shown = norvessa::formatFixed2(*azimuth);
    const std::optional<double> again = norvessa::parseSectionAzimuth(shown);
    check(again && std::fabs(*again - *azimuth) <= 0.005 + 1e-9);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(bytes), size);
    checkAzimuth(text);
    const std::string ascii = norvessa::fullWidthToAscii(text);
    check(norvessa::fullWidthToAscii(ascii) == ascii);
    checkAzimuth(ascii);
    return 0;
}
