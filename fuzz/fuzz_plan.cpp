// Arbitrary bytes as a plan's text from a tie-on of the first bytes, and as
// points around it: a plan read without fault has finite stations in depth
// order, and every deviation from it is finite, no farther than any node or
// any of a few points along each arc, names a depth of the plan and splits
// into its three parts. Any breach aborts.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "engine/plan_deviation.h"
#include "engine/well_plan.h"

namespace {

void check(bool ok)
{
    if (!ok) {
        std::abort();
    }
}

// A value from the next two bytes, in [-scale, scale].
double take(const std::uint8_t*& data, std::size_t& size, double scale)
{
    if (size < 2)
        return 0;
    const int v = (data[0] << 8) | data[1];
    data += 2;
    size -= 2;
    return (v / 65535.0 * 2 - 1) * scale;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace norvessa;
    TieOn tieOn;
    tieOn.md = std::abs(take(data, size, 3000));
    tieOn.incl = std::abs(take(data, size, 180));
    tieOn.azi = std::abs(take(data, size, 360));
    tieOn.tvd = take(data, size, 3000);
    tieOn.north = take(data, size, 3000);
    tieOn.east = take(data, size, 3000);
    double points[4][3];
    for (auto& p : points) {
        for (double& v : p)
            v = take(data, size, 5000);
    }

    WellPlan plan;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (!readPlan(text, tieOn, plan).ok || plan.empty())
        return 0;
    check(plan.arcs.size() + 1 == plan.nodes.size());
    for (std::size_t k = 0; k < plan.nodes.size(); ++k) {
        const PlanPoint& n = plan.nodes[k];
        check(std::isfinite(n.tvd) && std::isfinite(n.north) && std::isfinite(n.east));
        check(k == 0 || n.md > plan.nodes[k - 1].md);
    }

    for (const auto& p : points) {
        const std::optional<PlanDeviation> d = deviationFromPlan(plan, p[0], p[1], p[2]);
        check(d.has_value());
        for (double v : {d->distance, d->highSide, d->rightSide, d->along, d->plan.md, d->plan.tvd,
                         d->plan.north, d->plan.east, d->plan.incl, d->plan.azi})
            check(std::isfinite(v));
        check(d->distance >= 0);
        check(d->plan.md >= plan.nodes.front().md && d->plan.md <= plan.nodes.back().md);
        check(d->plan.incl >= 0 && d->plan.incl <= 180 && d->plan.azi >= 0 && d->plan.azi <= 360);
        // Relative to the size of the numbers involved.
        const double scale =
            std::max({1.0, d->distance, std::abs(d->plan.tvd), std::abs(d->plan.north),
                      std::abs(d->plan.east), std::abs(p[0]), std::abs(p[1]), std::abs(p[2])});
        const double slack = 1e-9 * scale;
        const auto distanceTo = [&p](const NedVector& q) {
            return std::sqrt((p[0] - q.d) * (p[0] - q.d) + (p[1] - q.n) * (p[1] - q.n) +
                             (p[2] - q.e) * (p[2] - q.e));
        };
        for (const PlanPoint& n : plan.nodes)
            check(d->distance <= distanceTo({n.north, n.east, n.tvd}) + slack);
        for (const PlanArc& arc : plan.arcs) {
            for (int i = 1; i < 8; ++i) {
                // A point of an arc thousands of metres times 1e300 long is
                // no number to compare with.
                const double sample = distanceTo(pointOnArc(arc, arc.length * i / 8));
                if (std::isfinite(sample))
                    check(d->distance <= sample + slack);
            }
        }
        const double parts = std::sqrt(d->highSide * d->highSide + d->rightSide * d->rightSide +
                                       d->along * d->along);
        check(std::abs(parts - d->distance) <= slack);
    }
    return 0;
}
