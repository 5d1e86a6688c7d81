// Targets: the hole's crossing of each target's depth, the distance and
// direction to its centre, hit or missed; the rules are in the header.
#include "targets.h"

#include "survey_methods.h"

#include <cmath>

namespace norvessa {

TargetResult evaluateTarget(const WellData& data, const Target& target)
{
    TargetResult result;
    // Everything below is measured in the horizontal plane at the target's depth. When no point is
    // found there, the early returns set only the status and leave the crossing, distance and
    // azimuth at their defaults.
    const PointQuery q = pointAtTvd(data, target.tvd);
    switch (q.failure) {
    case QueryFailure::None:
        break;
    case QueryFailure::NoStations:
        result.status = TargetStatus::NoStations;
        return result;
    case QueryFailure::NotReached:
    case QueryFailure::NegativeTvd:
    case QueryFailure::BeyondProjection:
    case QueryFailure::NegativeDepth:
        result.status = TargetStatus::NotReached;
        return result;
    case QueryFailure::NotComputed:
        result.status = TargetStatus::NotComputed;
        return result;
    }
    result.crossing = q.point;
    // The offsets run from the hole to the centre, so the azimuth is the direction to move in to
    // reach the centre.
    const double dn = target.north - q.point.north;
    const double de = target.east - q.point.east;
    result.centreDistance = std::hypot(dn, de);
    // Stays 0 when the hole passes exactly through the centre, where no direction exists.
    double azimuth = 0;
    if (dn != 0 || de != 0) {
        // With east as the first argument the angle is counted clockwise from north, in -180 to
        // 180. For dn = 0 and de = -5 it is -90, which becomes 270.
        azimuth = std::atan2(de, dn) * 180 / Pi;
        if (azimuth < 0)
            azimuth += 360;
        // A tiny negative angle plus 360 can round to exactly 360; setting it to 0 keeps the
        // result below 360.
        if (!(azimuth < 360))
            azimuth = 0;
    }
    result.centreAzimuth = azimuth;
    // The edge belongs to the target: a distance of 5 with a radius of 5 is a hit.
    result.status =
        result.centreDistance <= target.radius ? TargetStatus::Hit : TargetStatus::Missed;
    return result;
}

std::vector<TargetResult> evaluateTargets(const WellData& data, const std::vector<Target>& targets)
{
    std::vector<TargetResult> out;
    out.reserve(targets.size());
    for (const Target& t : targets)
        out.push_back(evaluateTarget(data, t));
    return out;
}

std::string targetStatusText(TargetStatus status, DepthUnit unit)
{
    switch (status) {
    case TargetStatus::Hit:
        return "中靶";
    case TargetStatus::Missed:
        return "未中靶";
    case TargetStatus::NotReached:
        return "井眼轨迹（含外推1000" + depthUnitName(unit) + "）达不到靶点垂深";
    case TargetStatus::NoStations:
        return "没有测点";
    case TargetStatus::NotComputed:
        return "无法计算";
    }
    return {};
}

// Takes exactly five comma-separated fields, as in "A,1000,10,-20,5": name, depth, north, east,
// radius. Nothing is returned if any of them fails.
std::optional<Target> parseTarget(std::string_view text)
{
    std::string_view fields[5];
    std::size_t n = 0;
    while (n < 5) {
        const std::size_t comma = text.find(',');
        // The fifth field takes all the remaining text, so a comma still in it means a sixth field
        // and the text is refused.
        if (n == 4) {
            if (comma != std::string_view::npos)
                return std::nullopt;
            fields[n++] = text;
            break;
        }
        if (comma == std::string_view::npos)
            return std::nullopt;
        fields[n++] = text.substr(0, comma);
        text.remove_prefix(comma + 1);
    }
    std::string_view name = fields[0];
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!name.empty() && blank(name.front()))
        name.remove_prefix(1);
    while (!name.empty() && blank(name.back()))
        name.remove_suffix(1);
    // A name of blanks alone has been trimmed down to nothing by now.
    if (name.empty())
        return std::nullopt;
    double values[4];
    for (std::size_t k = 0; k < 4; ++k) {
        const std::optional<double> v = parseDepth(fields[k + 1]);
        // Infinities and NaN are refused here, so they cannot reach the distance calculation.
        if (!v || !std::isfinite(*v))
            return std::nullopt;
        values[k] = *v;
    }
    if (!(values[3] > 0))
        return std::nullopt;
    return Target{std::string(name), values[0], values[1], values[2], values[3]};
}

} // namespace norvessa
