// The hole against the plan: the nearest point of a plan of m stations for
// each of 10,000 points beside it. Segments far from a point are passed over
// on their middle points, so the cost per point grows with m only by that
// one distance per segment.
#include <cmath>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/plan_deviation.h"
#include "engine/well_plan.h"

namespace {

using namespace norvessa;

// Vertical to 500 m, then m - 1 stations every 30 m building to 80 degrees
// and turning slowly round: a long directional plan.
WellPlan longPlan(int m)
{
    std::string text = "500,0,0\r\n";
    for (int k = 1; k < m; ++k) {
        const double incl = std::min(80.0, 3.0 * k);
        const double azi = std::fmod(30.0 + 0.5 * k, 360.0);
        text += std::to_string(500 + 30 * k) + "," + std::to_string(incl) + "," +
                std::to_string(azi) + "\r\n";
    }
    WellPlan plan;
    readPlan(text, TieOn{}, plan);
    return plan;
}

void BM_deviationFromPlan(benchmark::State& state)
{
    const WellPlan plan = longPlan(static_cast<int>(state.range(0)));
    const std::vector<PlanPoint> line = planPolyline(plan, 1e9);
    std::vector<PlanPoint> points;
    for (int i = 0; i < 10000; ++i) {
        PlanPoint p = line[static_cast<std::size_t>(i) % line.size()];
        p.north += 5 * std::sin(i);
        p.east += 5 * std::cos(i);
        p.tvd += 3 * std::sin(0.5 * i);
        points.push_back(p);
    }
    for (auto _ : state) {
        double sum = 0;
        for (const PlanPoint& p : points)
            sum += deviationFromPlan(plan, p.tvd, p.north, p.east)->distance;
        benchmark::DoNotOptimize(sum);
    }
    state.SetComplexityN(state.range(0));
}

} // namespace

BENCHMARK(BM_deviationFromPlan)
    ->RangeMultiplier(10)
    ->Range(10, 10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

BENCHMARK_MAIN();
