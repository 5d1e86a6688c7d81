// The tie-on point's rules.
#include "tie_on.h"

#include "number_format.h"

#include <cmath>
#include <cstddef>

namespace norvessa {

bool operator==(const TieOn& a, const TieOn& b)
{
    // Exact comparison on all six numbers, with no tolerance: azimuths 0 and 360 count as
    // different, and a NaN makes a tie-on unequal even to itself.
    return a.md == b.md && a.incl == b.incl && a.azi == b.azi && a.tvd == b.tvd &&
           a.north == b.north && a.east == b.east;
}

bool operator!=(const TieOn& a, const TieOn& b)
{
    return !(a == b);
}

std::optional<std::string> tieOnFault(const TieOn& t)
{
    // Runs before the ranges because a NaN compares false with everything and would pass both
    // range tests below.
    for (double v : {t.md, t.incl, t.azi, t.tvd, t.north, t.east}) {
        if (!std::isfinite(v))
            return std::string("连接点的数不对");
    }
    if (t.incl < 0 || t.incl > 180)
        return std::string("连接点井斜必须在0到180之间");
    if (t.azi < 0 || t.azi > 360)
        return std::string("连接点方位必须在0到360之间");
    return std::nullopt;
}

std::optional<TieOn> parseTieOn(std::string_view text)
{
    double values[6] = {};
    for (std::size_t n = 0; n < 6; ++n) {
        const std::size_t comma = text.find(',');
        // A comma must follow each of the first five fields and none the sixth. "1,2,3" stops at n
        // = 2, where the comma is missing; a seventh field stops it at n = 5, where one is found.
        if ((comma == std::string_view::npos) != (n == 5))
            return std::nullopt; // fewer or more than six fields
        const std::optional<double> v = parsePlainDecimal(text.substr(0, comma));
        if (!v)
            return std::nullopt;
        values[n] = *v;
        text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
    }
    // Filled by position, so TieOn's members must stay in the order of the text's fields.
    return TieOn{values[0], values[1], values[2], values[3], values[4], values[5]};
}

std::string tieOnText(const TieOn& t)
{
    return formatRoundTrip(t.md) + "," + formatRoundTrip(t.incl) + "," + formatRoundTrip(t.azi) +
           "," + formatRoundTrip(t.tvd) + "," + formatRoundTrip(t.north) + "," +
           formatRoundTrip(t.east);
}

} // namespace norvessa
