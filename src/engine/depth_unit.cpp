// Names of the depth units and what follows from them.
#include "depth_unit.h"

namespace norvessa {

std::string depthUnitName(DepthUnit unit)
{
    return unit == DepthUnit::Feet ? "英尺" : "米";
}

std::string depthUnitSymbol(DepthUnit unit)
{
    // depthUnitFromKey accepts exactly these two symbols, so change both together or a written
    // unit no longer reads back.
    return unit == DepthUnit::Feet ? "ft" : "m";
}

DoglegBase doglegBaseFor(DepthUnit unit, DoglegBase chosen)
{
    if (unit == DepthUnit::Feet)
        return DoglegBase::Per100ft;
    // Per100ft belongs to feet alone: a well in metres that still carries it gets
    // DefaultDoglegBase, while another choice passes unchanged.
    return chosen == DoglegBase::Per100ft ? DefaultDoglegBase : chosen;
}

std::string lengthHeading(std::string_view name, DepthUnit unit)
{
    return std::string(name) + "(" + depthUnitName(unit) + ")";
}

std::string lengthColumn(std::string_view name, DepthUnit unit)
{
    return unit == DepthUnit::Feet ? std::string(name) + "_ft" : std::string(name);
}

std::optional<DepthUnit> depthUnitFromKey(std::string_view key)
{
    // The match is exact and case-sensitive, so "M", "feet" or an empty key gives nothing.
    if (key == "m")
        return DepthUnit::Metres;
    if (key == "ft")
        return DepthUnit::Feet;
    return std::nullopt;
}

} // namespace norvessa
