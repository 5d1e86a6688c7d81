#pragma once

// The tie-on point (连接点): a point of the well already known, from which
// the survey goes on. A sidetrack or a gyro run starts there instead of at
// the vertical wellhead at depth 0: the first segment runs from the tie-on
// to the first station by the chosen method, exactly as a segment between
// two stations, and the tie-on's position is where its increments are added.
// Displacement, closure azimuth and the vertical section stay measured from
// the wellhead (north 0, east 0).
//
// Its azimuth is typed in the survey's north reference, like the stations',
// and corrected with them (north_reference.h).

#include <optional>
#include <string>
#include <string_view>

namespace norvessa {

struct TieOn {
    double md = 0;    // measured depth, in the well's depth unit
    double incl = 0;  // inclination, degrees, 0 to 180
    double azi = 0;   // azimuth, degrees, 0 to 360, in the survey's reference
    double tvd = 0;   // true vertical depth below the wellhead
    double north = 0; // north of the wellhead
    double east = 0;  // east of the wellhead
};

bool operator==(const TieOn& a, const TieOn& b);
bool operator!=(const TieOn& a, const TieOn& b);

// Why a tie-on cannot be used, UTF-8, or nothing when it can: every value a
// finite number, the inclination from 0 to 180 ("连接点井斜必须在0到180之间"),
// the azimuth from 0 to 360 ("连接点方位必须在0到360之间"); a value that is no
// finite number gives "连接点的数不对".
std::optional<std::string> tieOnFault(const TieOn& tieOn);

// A tie-on written as six numbers "MD,INC,AZI,TVD,NORTH,EAST" (the command
// line's and the well file's form): each a plain decimal (parsePlainDecimal:
// blanks around it allowed, no exponent), separated by ASCII commas. Anything
// else gives nothing; the values' rules are tieOnFault's.
std::optional<TieOn> parseTieOn(std::string_view text);

// The six numbers of a tie-on in that form, each the shortest text that
// reads back to the same double (formatRoundTrip).
std::string tieOnText(const TieOn& tieOn);

} // namespace norvessa
