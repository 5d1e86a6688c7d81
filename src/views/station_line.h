#pragma once

// The text lines of the station list: a header and one line per station built
// from right-aligned fields of the engine's "0.00" texts. Plain C++.

#include "engine/well_data.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace norvessa {

// Field widths of a station line, in characters: running number, measured
// depth, inclination, azimuth, vertical depth (56 characters in all).
constexpr std::size_t NumberFieldWidth = 4;
constexpr std::size_t ValueFieldWidth = 13;

// The column header of the list (UTF-8): each title stands over the right end
// of its field. Counting a Chinese character as two columns, the titles end
// where their fields end (56 columns in all); where the list's fixed-pitch
// face takes them from a CJK fallback face one em wide (DejaVu Sans Mono with
// AR PL UMing: 1.66 columns a character) they stand a little further left,
// still inside their fields.
std::string stationListHeader();

// `text` preceded by (width - length) blanks; a longer text is kept whole.
// Lengths count bytes, which are characters for the ASCII number texts.
std::string rightAligned(std::string_view text, std::size_t width);

// One station line from its texts: the running number and the four values.
std::string stationLine(std::string_view number, std::string_view md, std::string_view incl,
                        std::string_view azi, std::string_view tvd);

// The line of station `index` (0-based, shown numbered from 1); the values are
// formatted with "0.00". The caller keeps `index` below stationCount.
std::string stationLine(const WellData& well, int index);

} // namespace norvessa
