// The well's facts as one value, and what follows from them directly.
#include "well_facts.h"

#include "number_format.h"

#include <cmath>

namespace norvessa {

bool operator==(const WellFacts& a, const WellFacts& b)
{
    // Two absent tie-ons or elevations are equal; an absent one never equals a present one,
    // whatever its value.
    return a.tieOn == b.tieOn && a.north == b.north && a.unit == b.unit &&
           a.elevation == b.elevation;
}

bool operator!=(const WellFacts& a, const WellFacts& b)
{
    return !(a == b);
}

std::optional<std::string> wellFactsFault(const WellFacts& facts)
{
    // Checks stop at the first fault, the tie-on's before the others, so the caller gets one
    // message at a time.
    if (facts.tieOn) {
        if (std::optional<std::string> fault = tieOnFault(*facts.tieOn))
            return fault;
    }
    if (!std::isfinite(facts.north.declination) || !std::isfinite(facts.north.convergence))
        return std::string("磁偏角或收敛角的数不对");
    if (facts.elevation && !std::isfinite(*facts.elevation))
        return std::string("补心海拔的数不对");
    return std::nullopt;
}

bool anyFactSet(const WellFacts& facts)
{
    // A tie-on of six zeros or an elevation of 0 still counts as set, since a filled optional
    // differs from the default's empty one.
    return facts != WellFacts{};
}

std::optional<TieOn> correctedTieOn(const WellFacts& facts)
{
    if (!facts.tieOn)
        return std::nullopt;
    // Works on a copy, so the facts keep the azimuth as typed; storing the result back would apply
    // the correction twice at the next call.
    TieOn t = *facts.tieOn;
    t.azi = correctedAzimuth(t.azi, azimuthCorrection(facts.north));
    return t;
}

double subseaTvd(double elevation, double tvd)
{
    // With elevation 25, a tvd of 1410 gives -1385.
    return elevation - tvd;
}

std::string wellFactsSummary(const WellFacts& facts)
{
    std::string out;
    const auto add = [&out](const std::string& part) {
        if (!out.empty())
            out += " · ";
        out += part;
    };
    const std::string unit = depthUnitSymbol(facts.unit);
    if (facts.tieOn)
        add("连接点 " + formatFixed2Minus(facts.tieOn->md) + " " + unit);
    const NorthReference& n = facts.north;
    const bool gridOutput = n.output == OutputNorth::Grid;
    if (n.survey == AzimuthReference::Magnetic)
        add("磁偏角 " + formatFixed2Minus(n.declination) + "°");
    // True when exactly one end is grid north. A grid survey computed towards grid north needs no
    // convergence, so none is named.
    if ((n.survey == AzimuthReference::Grid) != gridOutput)
        add("收敛角 " + formatFixed2Minus(n.convergence) + "°");
    if (gridOutput)
        add(outputNorthName(n.output));
    if (facts.unit == DepthUnit::Feet)
        add(depthUnitName(facts.unit));
    if (facts.elevation)
        add("补心海拔 " + formatFixed2Minus(*facts.elevation) + " " + unit);
    return out;
}

} // namespace norvessa
