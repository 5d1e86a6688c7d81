// The plot model for long paths: the screen's and the page's model of a path
// of n points, built once per drawing. Its cost should grow with n and no
// faster (the path is its only per-point storage).
#include <cmath>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/plot_model.h"

namespace {

using namespace norvessa;

// A path spiralling out and down, n points.
std::vector<PlotPoint> spiral(std::size_t n)
{
    std::vector<PlotPoint> path;
    path.reserve(n + 1);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / 100.0;
        path.push_back({t * std::cos(t), -t * 3 + t * std::sin(t)});
    }
    return path;
}

ProjectionWindow windowOf(const std::vector<PlotPoint>& path)
{
    double maxX = 0, minX = 0, maxY = 0, minY = 0;
    for (PlotPoint p : path) {
        maxX = std::max(maxX, p.x);
        minX = std::min(minX, p.x);
        maxY = std::max(maxY, p.y);
        minY = std::min(minY, p.y);
    }
    return projectionWindow(maxY, minY, maxX, minX);
}

// About 6 pixels a character, 14 a line, as the views' font measures.
PlotTextMetrics viewMetrics()
{
    return {[](const std::string& text) { return 6.0 * static_cast<double>(text.size()); }, 14};
}

void BM_viewPlotModel(benchmark::State& state, bool depthDown)
{
    const std::vector<PlotPoint> path = spiral(static_cast<std::size_t>(state.range(0)));
    const ProjectionWindow w = windowOf(path);
    const PlotKind kind = depthDown ? PlotKind{true, "", ""} : PlotKind{false, "N", "E"};
    for (auto _ : state) {
        PlotModel model = viewPlotModel(kind, w, path, 800, 800, viewMetrics());
        benchmark::DoNotOptimize(model.path.data());
    }
    state.SetComplexityN(state.range(0));
}

void BM_pagePlotModel(benchmark::State& state)
{
    const std::vector<PlotPoint> path = spiral(static_cast<std::size_t>(state.range(0)));
    const ProjectionWindow w = windowOf(path);
    const double cm = (w.plotRight - w.plotLeft) / 14;
    const PlotBox area{w.plotLeft - cm, w.plotBottom - cm, w.plotRight - w.plotLeft + 2 * cm,
                       w.plotTop - w.plotBottom + 2 * cm};
    const PlotTextMetrics metrics{
        [cm](const std::string& text) { return 0.15 * cm * static_cast<double>(text.size()); },
        0.3 * cm};
    for (auto _ : state) {
        PlotModel model = pagePlotModel(PlotKind{false, "N", "E"}, w, path, area, metrics);
        benchmark::DoNotOptimize(model.path.data());
    }
    state.SetComplexityN(state.range(0));
}

} // namespace

BENCHMARK_CAPTURE(BM_viewPlotModel, plan, false)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Complexity();
BENCHMARK_CAPTURE(BM_viewPlotModel, section, true)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Complexity();
BENCHMARK(BM_pagePlotModel)->RangeMultiplier(10)->Range(1000, 100000)->Complexity();

BENCHMARK_MAIN();
