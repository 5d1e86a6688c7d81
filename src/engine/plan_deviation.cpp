// The plan's nearest point to a point of the hole and the offset across the
// plan's direction; the formulas are in the header.
#include "plan_deviation.h"

#include "survey_methods.h"

#include <algorithm>
#include <cmath>

namespace norvessa {
namespace {

// Finds the point of the plan nearest to a hole position and splits the offset between them into
// high side, right side and along-plan parts. One arc is tried first to get a good bound, the
// others are searched only if they could beat it, and the winning point supplies the direction for
// the frame. Arc k runs from node k to node k + 1, which the lookup of stored nodes relies on. The
// station functions repeat this for each computed station and pick the largest distance.
NedVector minus(const NedVector& a, const NedVector& b)
{
    return {a.n - b.n, a.e - b.e, a.d - b.d};
}
double dot(const NedVector& a, const NedVector& b)
{
    return a.n * b.n + a.e * b.e + a.d * b.d;
}

// s is the length along the arc from its start, between 0 and the arc's length. A negative
// distance marks that no candidate has been measured yet.
struct Nearest {
    double s = 0;
    double distance = 0;
};

Nearest nearestOnArc(const PlanArc& arc, const NedVector& x)
{
    const NedVector rel = minus(x, arc.start);
    double s0 = 0;
    if (arc.straight) {
        s0 = dot(rel, arc.t1);
    } else {
        // The centre lies one radius from the start along the normal, so atan2 gives the angle
        // swept to the point's foot. With radius 100 and both dot products 50, that is 45 degrees,
        // or s of about 78.54. The angle must not be zero here, which the straight branch is there
        // to keep out.
        const double radius = arc.length / arc.angle;
        s0 = radius * std::atan2(dot(rel, arc.t1), radius - dot(rel, arc.normal));
    }
    // Clamping alone can choose the wrong end: on a 90 degree arc a foot at 190 degrees comes back
    // as -170 and clamps to the start, though the end is nearer. Both ends are therefore measured
    // too.
    const double candidates[] = {std::clamp(s0, 0.0, arc.length), 0.0, arc.length};
    Nearest best{0, -1};
    for (const double s : candidates) {
        const NedVector off = minus(x, pointOnArc(arc, s));
        const double d = std::sqrt(dot(off, off));
        if (best.distance < 0 || d < best.distance)
            best = {s, d};
    }
    return best;
}

} // namespace

std::optional<PlanDeviation> deviationFromPlan(const WellPlan& plan, double tvd, double north,
                                               double east)
{
    // Only finite coordinates go on, since a NaN distance would defeat the comparisons below. Note
    // that tvd comes first among the parameters but last in the vector.
    if (plan.empty() || !std::isfinite(tvd) || !std::isfinite(north) || !std::isfinite(east))
        return std::nullopt;
    const NedVector x{north, east, tvd};

    PlanDeviation result;
    NedVector at{plan.nodes.front().north, plan.nodes.front().east, plan.nodes.front().tvd};
    NedVector t{};
    double aziIfVertical = 0;
    if (plan.arcs.empty()) {
        // A plan of one station at its tie-on's depth: a point with a direction.
        const PlanPoint& only = plan.nodes.front();
        result.plan = only;
        const double s = std::sin(only.incl * (Pi / 180));
        t = {s * std::cos(only.azi * (Pi / 180)), s * std::sin(only.azi * (Pi / 180)),
             std::cos(only.incl * (Pi / 180))};
        aziIfVertical = only.incl != 0 && only.incl != 180 ? only.azi : 0;
        result.place = PlanPlace::End;
    } else {
        const auto toMiddle = [&x](const PlanArc& arc) {
            const NedVector off = minus(x, arc.middle);
            return std::sqrt(dot(off, off));
        };
        // The arc with the nearest middle is only a first guess; it gives a small distance early,
        // so that more arcs can be skipped.
        std::size_t bestArc = 0;
        double nearestMiddle = toMiddle(plan.arcs[0]);
        for (std::size_t k = 1; k < plan.arcs.size(); ++k) {
            const double m = toMiddle(plan.arcs[k]);
            if (m < nearestMiddle) {
                nearestMiddle = m;
                bestArc = k;
            }
        }
        Nearest best = nearestOnArc(plan.arcs[bestArc], x);
        for (std::size_t k = 0; k < plan.arcs.size(); ++k) {
            const PlanArc& arc = plan.arcs[k];
            // No point of an arc is farther than half its length from its middle. An arc 60 long
            // whose middle is 500 away cannot come closer than 470, so it is skipped once the best
            // is below that.
            if (k == bestArc || toMiddle(arc) - arc.length / 2 > best.distance)
                continue;
            const Nearest n = nearestOnArc(arc, x);
            // On equal distances the lower arc wins, whichever arc the search began with.
            if (n.distance < best.distance || (n.distance == best.distance && k < bestArc)) {
                best = n;
                bestArc = k;
            }
        }
        const PlanArc& arc = plan.arcs[bestArc];
        // Exact comparison works because nearestOnArc returns precisely 0 or arc.length when an
        // end is chosen.
        const bool atStart = bestArc == 0 && best.s == 0;
        const bool atEnd = bestArc + 1 == plan.arcs.size() && best.s == arc.length;
        t = directionOnArc(arc, best.s);
        aziIfVertical = arc.aziIfVertical;
        if (best.s == 0 || best.s == arc.length) {
            // A node: its stored values, as read.
            result.plan = plan.nodes[best.s == 0 ? bestArc : bestArc + 1];
        } else {
            // This assignment replaces the whole point, so depth and coordinates have to be filled
            // in after it.
            result.plan = anglesOf(t, aziIfVertical);
            at = pointOnArc(arc, best.s);
            result.plan.md = arc.startMd + best.s;
            result.plan.tvd = at.d;
            result.plan.north = at.n;
            result.plan.east = at.e;
        }
        result.place = atStart ? PlanPlace::Start : atEnd ? PlanPlace::End : PlanPlace::Along;
    }
    at = {result.plan.north, result.plan.east, result.plan.tvd};

    // The frame across the direction t.
    const double horizontal = std::hypot(t.n, t.e);
    double cosA = std::cos(aziIfVertical * (Pi / 180));
    double sinA = std::sin(aziIfVertical * (Pi / 180));
    // Close to vertical the horizontal part is too small to give an azimuth, so the one set above
    // from aziIfVertical stays.
    if (horizontal > 1e-9) {
        cosA = t.n / horizontal;
        sinA = t.e / horizontal;
    }
    const double cosI = t.d;
    const double sinI = horizontal > 1e-9 ? horizontal : 0;
    // h points to the high side and r horizontally to the right, both across t. For a level plan
    // heading north, h is straight up and r is east, so a hole 3 above the plan has highSide 3.
    const NedVector h{cosI * cosA, cosI * sinA, -sinI};
    const NedVector r{-sinA, cosA, 0};

    const NedVector d = minus(x, at);
    result.distance = std::sqrt(dot(d, d));
    result.highSide = dot(d, h);
    result.rightSide = dot(d, r);
    result.along = dot(d, t);
    return result;
}

std::vector<PlanDeviation> stationDeviations(const WellData& data, const WellPlan& plan)
{
    std::vector<PlanDeviation> out;
    if (plan.empty())
        return out;
    const std::size_t count = stationsWithAllResults(data);
    out.reserve(count);
    for (std::size_t k = 0; k < count; ++k) {
        // A station without a deviation still takes a default entry, so that index k in the list
        // stays station k.
        out.push_back(deviationFromPlan(plan, data.tvd[k], data.north[k], data.east[k])
                          .value_or(PlanDeviation{}));
    }
    return out;
}

std::optional<std::size_t> largestDeviation(const std::vector<PlanDeviation>& deviations)
{
    if (deviations.empty())
        return std::nullopt;
    std::size_t best = 0;
    for (std::size_t k = 1; k < deviations.size(); ++k) {
        // Strictly greater keeps the first of equals: distances 2, 5, 5 give index 1.
        if (deviations[k].distance > deviations[best].distance)
            best = k;
    }
    return best;
}

} // namespace norvessa
