// The tie-on point's rules.
#include "tie_on.h"

#include <cmath>

namespace norvessa {

bool operator==(const TieOn& a, const TieOn& b)
{
    return a.md == b.md && a.incl == b.incl && a.azi == b.azi && a.tvd == b.tvd &&
           a.north == b.north && a.east == b.east;
}

bool operator!=(const TieOn& a, const TieOn& b)
{
    return !(a == b);
}

std::optional<std::string> tieOnFault(const TieOn& t)
{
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

} // namespace norvessa
