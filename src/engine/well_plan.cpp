// The designed path: reading its stations, computing its nodes by minimum
// curvature and the arcs between them; the formulas are in the header.
#include "well_plan.h"

#include "survey_methods.h"
#include "well_data.h"

#include <algorithm>
#include <cmath>

namespace norvessa {
namespace {

double rad(double degrees)
{
    return degrees * (Pi / 180);
}

// At inclination 0 the sine is 0 and the azimuth drops out; at 180 rounding leaves a horizontal
// part of about 1e-16.
NedVector direction(double incl, double azi)
{
    const double s = std::sin(rad(incl));
    return {s * std::cos(rad(azi)), s * std::sin(rad(azi)), std::cos(rad(incl))};
}

NedVector plus(const NedVector& a, const NedVector& b)
{
    return {a.n + b.n, a.e + b.e, a.d + b.d};
}
NedVector minus(const NedVector& a, const NedVector& b)
{
    return {a.n - b.n, a.e - b.e, a.d - b.d};
}
NedVector times(double f, const NedVector& a)
{
    return {f * a.n, f * a.e, f * a.d};
}
double length(const NedVector& a)
{
    return std::sqrt(a.n * a.n + a.e * a.e + a.d * a.d);
}

// The comparison is exact, so 0.001 degrees already counts as inclined and its azimuth is used.
bool inclined(const PlanPoint& p)
{
    return p.incl != 0 && p.incl != 180;
}

PlanReadResult failedAt(std::int32_t lineNo, SurveyLineFault fault)
{
    PlanReadResult r;
    r.lineNo = lineNo;
    r.fault = fault;
    return r;
}

// The azimuth naming the vertical directions of the segment from node k to k + 1.
double verticalAzimuth(const std::vector<PlanPoint>& nodes, std::size_t k)
{
    // The end node comes first, so a segment leaving vertical is named by the azimuth it turns to.
    if (inclined(nodes[k + 1]))
        return nodes[k + 1].azi;
    if (inclined(nodes[k]))
        return nodes[k].azi;
    for (std::size_t j = k + 2; j < nodes.size(); ++j) {
        if (inclined(nodes[j]))
            return nodes[j].azi;
    }
    // The test runs before the decrement, so j goes from k - 1 down to 0 without wrapping, and k =
    // 0 skips the loop.
    for (std::size_t j = k; j-- > 0;) {
        if (inclined(nodes[j]))
            return nodes[j].azi;
    }
    return 0;
}

} // namespace

PlanReadResult readPlan(std::string_view text, const TieOn& tieOn, WellPlan& plan)
{
    SurveyStations stations;
    const SurveyReadResult read = readSurvey(text, stations);
    if (!read.ok)
        return failedAt(read.lineNo, read.fault);
    if (read.lineNo > MaxStations)
        return failedAt(read.lineNo, SurveyLineFault::TooManyStations);
    return computePlan(stations, tieOn, plan);
}

PlanReadResult computePlan(const SurveyStations& stations, const TieOn& tieOn, WellPlan& plan)
{
    // The shortest column sets the count, so every index below is valid; 5 depths with 4 azimuths
    // give 4 stations.
    const std::size_t count =
        std::min({stations.md.size(), stations.incl.size(), stations.azi.size()});
    if (count > static_cast<std::size_t>(MaxStations))
        return failedAt(static_cast<std::int32_t>(count), SurveyLineFault::TooManyStations);
    if (count > 0 && stations.md[0] < tieOn.md)
        return failedAt(1, SurveyLineFault::DepthNotBelowTieOn);

    // Everything is built in a local plan, so a refusal at any station leaves the caller's plan
    // untouched.
    WellPlan next;
    next.tieOn = tieOn;
    next.nodes.push_back({tieOn.md, tieOn.incl, tieOn.azi, tieOn.tvd, tieOn.north, tieOn.east});
    for (std::size_t k = 0; k < count; ++k) {
        // Written as a negated ">" so that an equal depth or a NaN is refused too. Increasing
        // depths keep every arc's length above 0, which pointOnArc divides by, and keep the nodes
        // sorted for planPointAtMd.
        if (k > 0 && !(stations.md[k] > stations.md[k - 1]))
            return failedAt(static_cast<std::int32_t>(k + 1), SurveyLineFault::DepthNotIncreasing);
        // The deviation squares lengths along the plan: beyond this they
        // would overflow, and no plan is that long.
        if (std::abs(stations.md[k] - tieOn.md) > LongestPlan)
            return failedAt(static_cast<std::int32_t>(k + 1), SurveyLineFault::NumberTooLarge);
        PlanPoint station{stations.md[k], stations.incl[k], stations.azi[k], 0, 0, 0};
        // This refers into next.nodes, so it must not be used after the push_back below, which may
        // move the nodes.
        const PlanPoint& before = next.nodes.back();
        // Replacing the node avoids an arc of zero length. With the tie-on at 0, stations 0, 100,
        // 200 and stations 100, 200 both give three nodes and two arcs.
        if (k == 0 && station.md == tieOn.md) {
            // The tie-on point itself, with the station's direction.
            station.tvd = tieOn.tvd;
            station.north = tieOn.north;
            station.east = tieOn.east;
            next.nodes.back() = station;
            next.stations.push_back(station);
            continue;
        }
        if (oppositeDirections(before.incl, before.azi, station.incl, station.azi))
            return failedAt(static_cast<std::int32_t>(k + 1), SurveyLineFault::CannotCompute);
        const NedVector t1 = direction(before.incl, before.azi);
        const NedVector t2 = direction(station.incl, station.azi);
        // The two lengths are 2 sin(b/2) and 2 cos(b/2), which keeps small angles accurate where
        // an arc cosine would lose digits.
        const double beta = 2 * std::atan2(length(minus(t2, t1)), length(plus(t2, t1)));
        const double l = station.md - before.md;
        // From vertical to 90 degrees due north over 100 m, the factor is 1.2732 and the step is
        // 63.66 m north and 63.66 m down.
        const NedVector step = times(l / 2 * ratioFactor(beta), plus(t1, t2));
        station.tvd = before.tvd + step.d;
        station.north = before.north + step.n;
        station.east = before.east + step.e;
        if (!std::isfinite(station.tvd) || !std::isfinite(station.north) ||
            !std::isfinite(station.east))
            return failedAt(static_cast<std::int32_t>(k + 1), SurveyLineFault::CannotCompute);
        next.nodes.push_back(station);
        next.stations.push_back(station);
    }

    // A second pass, because verticalAzimuth may look at nodes beyond the segment's end.
    for (std::size_t k = 0; k + 1 < next.nodes.size(); ++k) {
        const PlanPoint& a = next.nodes[k];
        const PlanPoint& b = next.nodes[k + 1];
        PlanArc arc;
        arc.start = {a.north, a.east, a.tvd};
        arc.t1 = direction(a.incl, a.azi);
        const NedVector t2 = direction(b.incl, b.azi);
        arc.startMd = a.md;
        arc.length = b.md - a.md;
        arc.angle = 2 * std::atan2(length(minus(t2, arc.t1)), length(plus(t2, arc.t1)));
        arc.straight = arc.angle < StraightBelow;
        if (!arc.straight) {
            // What is left of t2 without its part along t1 is perpendicular to t1. Its length is
            // sin b, close to 0 on a straight segment, which is why those skip the division.
            const NedVector m = minus(t2, times(std::cos(arc.angle), arc.t1));
            arc.normal = times(1 / length(m), m);
        }
        arc.aziIfVertical = verticalAzimuth(next.nodes, k);
        // pointOnArc reads the start, directions, length and angle, so this must follow them.
        arc.middle = pointOnArc(arc, arc.length / 2);
        next.arcs.push_back(arc);
    }

    plan = std::move(next);
    PlanReadResult r;
    r.ok = true;
    r.lineNo = static_cast<std::int32_t>(count);
    return r;
}

NedVector pointOnArc(const PlanArc& arc, double s)
{
    if (arc.straight)
        return plus(arc.start, times(s, arc.t1));
    const double phi = arc.angle * s / arc.length;
    // At the arc's start the quotients below would be 0 / 0.
    if (phi == 0)
        return arc.start;
    // 2 sin^2(phi/2) stands for 1 - cos phi, which would cancel to 0 at small angles.
    const double half = std::sin(phi / 2);
    return plus(plus(arc.start, times(s * std::sin(phi) / phi, arc.t1)),
                times(s * 2 * half * half / phi, arc.normal));
}

NedVector directionOnArc(const PlanArc& arc, double s)
{
    if (arc.straight)
        return arc.t1;
    const double phi = arc.angle * s / arc.length;
    return plus(times(std::cos(phi), arc.t1), times(std::sin(phi), arc.normal));
}

// Fills in only the angles; depth and position stay 0 until the caller sets them.
PlanPoint anglesOf(const NedVector& t, double azimuthIfVertical)
{
    PlanPoint p;
    const double horizontal = std::hypot(t.n, t.e);
    p.incl = std::atan2(horizontal, t.d) * 180 / Pi;
    if (horizontal > 1e-15) {
        double a = std::atan2(t.e, t.n) * 180 / Pi;
        if (a < 0)
            a += 360;
        // A tiny negative angle plus 360 can round to exactly 360, which becomes 0.
        p.azi = a < 360 ? a : 0;
    } else {
        p.azi = azimuthIfVertical;
    }
    return p;
}

std::optional<PlanPoint> planPointAtMd(const WellPlan& plan, double md)
{
    // The negated range also turns away a NaN depth.
    if (plan.empty() || !(md >= plan.nodes.front().md && md <= plan.nodes.back().md))
        return std::nullopt;
    // A node is returned with its angles as read, not recomputed from the arc. This also takes out
    // the last node's depth, so the search below always finds a later node.
    for (std::size_t k = 0; k < plan.nodes.size(); ++k) {
        if (plan.nodes[k].md == md)
            return plan.nodes[k];
    }
    const auto after =
        std::upper_bound(plan.nodes.begin(), plan.nodes.end(), md,
                         [](double value, const PlanPoint& node) { return value < node.md; });
    // With nodes at 0, 100 and 200, depth 150 finds the node at 200, index 2, so k = 1 and the arc
    // starts at 100.
    const auto k = static_cast<std::size_t>(after - plan.nodes.begin()) - 1;
    const PlanArc& arc = plan.arcs[k];
    const double s = md - arc.startMd;
    PlanPoint p = anglesOf(directionOnArc(arc, s), arc.aziIfVertical);
    const NedVector at = pointOnArc(arc, s);
    p.md = md;
    p.tvd = at.d;
    p.north = at.n;
    p.east = at.e;
    return p;
}

std::vector<PlanPoint> planPolyline(const WellPlan& plan, double maxStep)
{
    std::vector<PlanPoint> line;
    if (plan.empty())
        return line;
    line.push_back(plan.nodes.front());
    for (std::size_t k = 0; k < plan.arcs.size(); ++k) {
        const PlanArc& arc = plan.arcs[k];
        // An arc of 100 m with maxStep 30 gives 4 parts of 25 m; a maxStep of 0, below 0 or NaN
        // gives one part.
        const double parts = arc.straight || !(maxStep > 0) ? 1 : std::ceil(arc.length / maxStep);
        // The limit is tested before the cast, since a double too large for an int cannot be
        // converted.
        const auto n = parts < 1e6 ? static_cast<int>(parts) : 1000000;
        for (int i = 1; i < n; ++i) {
            const double s = arc.length * i / n;
            PlanPoint p = anglesOf(directionOnArc(arc, s), arc.aziIfVertical);
            const NedVector at = pointOnArc(arc, s);
            p.md = arc.startMd + s;
            p.tvd = at.d;
            p.north = at.n;
            p.east = at.e;
            line.push_back(p);
        }
        // The end comes from the node itself, so rounding along the arc never shifts the joint.
        line.push_back(plan.nodes[k + 1]);
    }
    return line;
}

} // namespace norvessa
