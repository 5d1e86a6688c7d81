#pragma once

// The text lines of the station list: a header and one line per station built
// from right-aligned fields of the engine's "0.00" texts. Plain C++.

#include "engine/station_columns.h"
#include "engine/well_data.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace norvessa {

// Field widths of a station line, in characters: running number, measured
// depth, inclination, azimuth, vertical depth (56 characters in all).
constexpr std::size_t NumberFieldWidth = 4;
constexpr std::size_t ValueFieldWidth = 13;

// Fields after the five designed ones, each ValueFieldWidth wide: north,
// east, displacement, closure azimuth, projected displacement and dogleg
// (per the well's dogleg base). A whole list line of a well without facts
// or plan is 134 characters.
constexpr std::size_t ExtraFieldCount = 6;
constexpr std::size_t ListLineWidth = NumberFieldWidth + (4 + ExtraFieldCount) * ValueFieldWidth;

// The fields of a well's list lines: the eleven of every well, 方位(修正)
// beside 方位 where the facts correct the azimuths, and after 狗腿 the other
// columns its facts and plan add (engine/station_columns.h), with the
// deviations from the plan worked out once for every line.
//
// Titles (UTF-8): 序号, 井深, 井斜, 方位, [方位(修正),] 垂深, 南北, 东西, 位移,
// 闭合方位, 投影位移, 狗腿, then the added ones; in feet each length's title
// names the unit ("井深(英尺)"). A field is ValueFieldWidth wide, or wider
// where its title needs it: the title's columns and a blank before it (a
// Chinese character two columns, "°" and ASCII one); the running number's
// field is NumberFieldWidth wide.
enum class ListValue {
    Number,
    Md,
    Incl,
    Azi, // as typed
    Tvd,
    North,
    East,
    Displacement,
    ClosureAzi,
    ProjDisplacement,
    Dogleg,
    Added, // an added column's
};

struct StationListLayout {
    StationColumns columns;
    // Field by field: its title, its width, what it shows.
    struct Field {
        std::string title;
        std::size_t width = 0;
        std::size_t end = 0; // the column at which it ends
        ListValue value = ListValue::Number;
        AddedColumn column = AddedColumn::CorrectedAzimuth; // where value is Added
    };
    std::vector<Field> fields;
    // The length of a line whose texts fit their fields.
    std::size_t width() const { return fields.empty() ? 0 : fields.back().end; }
};

// The layout of `data`'s list with `plan` (an empty plan is none).
StationListLayout stationListLayout(const WellData& data, const WellPlan& plan);

// The columns `title` takes in the list's fixed-pitch face: a Chinese
// character two, any other one.
std::size_t titleColumns(std::string_view title);

// The column header of the list (UTF-8): each title stands over the right end
// of its field. Counting a Chinese character as two columns, the titles end
// where their fields end; where the list's fixed-pitch face takes them from a
// CJK fallback face one em wide (DejaVu Sans Mono with AR PL UMing: 1.66
// columns a character) they stand a little further left, still inside their
// fields.
std::string stationListHeader(const StationListLayout& layout);

// The header of a well without facts or plan (134 columns): 序号, 井深, 井斜,
// 方位, 垂深, then 南北, 东西, 位移, 闭合方位, 投影位移, 狗腿.
std::string stationListHeader();

// `text` preceded by (width - length) blanks; a longer text is kept whole.
// Lengths count bytes, which are characters for the ASCII number texts.
std::string rightAligned(std::string_view text, std::size_t width);

// One station line from its texts: the running number and the four values.
std::string stationLine(std::string_view number, std::string_view md, std::string_view incl,
                        std::string_view azi, std::string_view tvd);

// The designed line of station `index` (0-based, shown numbered from 1): its
// five fields, formatted with "0.00", the azimuth as typed, 56 characters.
// The caller keeps `index` below stationCount.
std::string stationLine(const WellData& well, int index);

// The whole list line of station `index` in `layout`: each field's text,
// "0.00", right-aligned in its field.
std::string stationListLine(const WellData& well, const StationListLayout& layout, int index);

// The line of a well without plan: stationListLine with its own layout.
std::string stationListLine(const WellData& well, int index);

} // namespace norvessa
