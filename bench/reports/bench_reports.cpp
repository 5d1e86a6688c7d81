// Rendering the preview pages at "200%" (scale 1.2): the six pages of a
// 201-station data table, and the one page of the projection plot. Goal: the
// six table pages in under 200 ms.

#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <string>

#include "engine/computation.h"
#include "reports/page_loop.h"
#include "reports/report_surface.h"
#include "widgets/fonts.h"

using namespace norvessa;

namespace {

WellData well(int reportMode)
{
    std::string survey;
    for (int k = 0; k < MaxStations; ++k)
        survey += std::to_string(100 + 30 * k) + "," + std::to_string(k < 120 ? 0.7 * k : 84.0) +
                  "," + std::to_string((k * 13) % 360) + "\r\n";
    WellData data;
    CalculationState state;
    js(data, state, survey, "NV-BENCH");
    data.reportMode = reportMode;
    return data;
}

void renderPreview(benchmark::State& state, int reportMode)
{
    const WellData data = well(reportMode);
    ReportSurface picPrint(1.0);
    std::int64_t pages = 0;
    for (auto _ : state) {
        std::int32_t zoom = 120;
        std::int32_t count = 0;
        QImage last;
        PrintResult(picPrint, zoom, count, data, PageMargins{}, a4PageMetrics(),
                    [&](std::int32_t, std::int32_t, const QImage& image) { last = image; });
        benchmark::DoNotOptimize(last.constBits());
        pages += count;
    }
    state.counters["pages"] = benchmark::Counter(double(pages) / state.iterations());
}

void BM_TablePreview201At200(benchmark::State& state)
{
    renderPreview(state, 0);
}
void BM_PlotPreviewAt200(benchmark::State& state)
{
    renderPreview(state, 1);
}

} // namespace

BENCHMARK(BM_TablePreview201At200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlotPreviewAt200)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    installFontSubstitutions();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
