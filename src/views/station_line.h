#pragma once

// The text lines of the station list: a header and one line per station built
// from right-aligned fields of the engine's "0.00" texts. Plain C++.

#include "engine/well_data.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace norvessa {

// Field widths of a station line, in characters: running number, measured
// depth, inclination, azimuth, vertical depth (56 characters in all).
constexpr std::size_t NumberFieldWidth = 4;
constexpr std::size_t ValueFieldWidth = 13;

// Fields after the five designed ones, each ValueFieldWidth wide: north,
// east, displacement, closure azimuth, projected displacement and dogleg
// (per the well's dogleg base). A whole list line is 134 characters.
constexpr std::size_t ExtraFieldCount = 6;
constexpr std::size_t ListLineWidth = NumberFieldWidth + (4 + ExtraFieldCount) * ValueFieldWidth;

// The column header of the list (UTF-8): each title stands over the right end
// of its field. Counting a Chinese character as two columns, the titles end
// where their fields end (134 columns in all); where the list's fixed-pitch
// face takes them from a CJK fallback face one em wide (DejaVu Sans Mono with
// AR PL UMing: 1.66 columns a character) they stand a little further left,
// still inside their fields. The titles: 序号, 井深, 井斜, 方位, 垂深, then 南北,
// 东西, 位移, 闭合方位, 投影位移, 狗腿.
std::string stationListHeader();

// The titles of the header, in field order (UTF-8).
constexpr std::size_t ListFieldCount = 5 + ExtraFieldCount;
const std::array<const char*, ListFieldCount>& stationListTitles();

// The column at which field `field` (0-based) of a list line ends: 4, 17,
// 30, ... 134.
std::size_t listFieldEnd(std::size_t field);

// `text` preceded by (width - length) blanks; a longer text is kept whole.
// Lengths count bytes, which are characters for the ASCII number texts.
std::string rightAligned(std::string_view text, std::size_t width);

// One station line from its texts: the running number and the four values.
std::string stationLine(std::string_view number, std::string_view md, std::string_view incl,
                        std::string_view azi, std::string_view tvd);

// The designed line of station `index` (0-based, shown numbered from 1): its
// five fields, formatted with "0.00", 56 characters. The caller keeps
// `index` below stationCount.
std::string stationLine(const WellData& well, int index);

// The whole list line of station `index`: the designed line, then the extra
// fields, formatted with "0.00".
std::string stationListLine(const WellData& well, int index);

} // namespace norvessa
