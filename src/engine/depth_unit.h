#pragma once

// The well's depth unit (深度单位): metres (米) or feet (英尺). Depths and
// coordinates are typed, computed and shown in it; the calculation is the
// same in either, since every formula is a length times functions of angles.
// The one thing a unit changes is the dogleg's base: every dogleg is worked
// out per 100 units of measured depth (the store's "per 100 m"), which in
// feet is per 100 ft, and a well in feet shows it so (DoglegBase::Per100ft)
// where a well in metres shows it per 25 or 30 m as chosen.

#include "survey_method.h"

#include <optional>
#include <string>
#include <string_view>

namespace norvessa {

enum class DepthUnit {
    Metres, // 米
    Feet,   // 英尺
};

// One international foot, m.
constexpr double MetresPerFoot = 0.3048;

// "米" or "英尺" (UTF-8).
std::string depthUnitName(DepthUnit unit);
// "m" or "ft": also the short name of the command line and the well file.
std::string depthUnitSymbol(DepthUnit unit);
// "m" gives Metres, "ft" Feet; anything else nothing.
std::optional<DepthUnit> depthUnitFromKey(std::string_view key);

// The dogleg base a well in `unit` shows: Per100ft in feet, `chosen` (25 or
// 30 m) in metres.
DoglegBase doglegBaseFor(DepthUnit unit, DoglegBase chosen);

// A table heading of a length with its unit: "测深" gives "测深(米)" or
// "测深(英尺)".
std::string lengthHeading(std::string_view name, DepthUnit unit);

// A CSV column of a length: the name itself in metres (as the program has
// always written it), name + "_ft" in feet ("md" gives "md_ft").
std::string lengthColumn(std::string_view name, DepthUnit unit);

} // namespace norvessa
