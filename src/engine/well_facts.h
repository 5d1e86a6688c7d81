#pragma once

// The well's own facts: what a survey header says about the survey beside
// its stations. Each is optional, and a default-constructed WellFacts has
// none set; then the well computes and shows exactly as without facts.
//
//   tieOn      the point the survey goes on from (tie_on.h)
//   north      the north the azimuths are read from and the north the well
//              is computed towards (north_reference.h)
//   unit       the depth unit of every depth and coordinate (depth_unit.h)
//   elevation  补心海拔: the height of the depth reference (KB or RT) above
//              sea level, in the depth unit; it gives the subsea vertical
//              depth 海拔垂深 = elevation - TVD (positive above sea level,
//              negative below it)

#include "depth_unit.h"
#include "north_reference.h"
#include "tie_on.h"

#include <optional>
#include <string>

namespace norvessa {

struct WellFacts {
    std::optional<TieOn> tieOn;
    NorthReference north;
    DepthUnit unit = DepthUnit::Metres;
    std::optional<double> elevation;
};

bool operator==(const WellFacts& a, const WellFacts& b);
bool operator!=(const WellFacts& a, const WellFacts& b);

// Why the facts cannot be used, UTF-8, or nothing when they can: the
// tie-on's fault (tieOnFault), a declination or convergence that is no
// finite number ("磁偏角或收敛角的数不对"), an elevation that is none
// ("补心海拔的数不对").
std::optional<std::string> wellFactsFault(const WellFacts& facts);

// Whether any fact differs from a default-constructed WellFacts.
bool anyFactSet(const WellFacts& facts);

// The tie-on the calculation starts from: the facts' tie-on with its azimuth
// corrected as the stations' are. Nothing without a tie-on.
std::optional<TieOn> correctedTieOn(const WellFacts& facts);

// elevation - tvd.
double subseaTvd(double elevation, double tvd);

// What the foot of the main window names of the facts, the set ones only,
// joined by " · " (UTF-8), empty when none is set: "连接点 1410.00 m";
// "磁偏角 −4.00°" for a magnetic survey; "收敛角 1.50°" where one end of the
// correction is grid north and the other not; "网格北" when the well is
// computed towards grid north; "英尺" in feet; "补心海拔 25.00 m". Numbers
// "0.00", a negative one with the minus sign U+2212, lengths with the unit's
// symbol.
std::string wellFactsSummary(const WellFacts& facts);

} // namespace norvessa
