// Rendering the preview pages at "200%" (scale 1.2) as the preview window
// does it: its page loop onto the preview picture, every page kept as the
// window's page image. The six pages of a 201-station data table are measured
// beside their limit, the same pages drawn by the page routine once each onto
// one picture (no clearing between pages, no page hand-over), in the same
// run: BM_TablePreview201At200 / BM_TablePagesOnceAt200, and the "ratio" of
// BM_TablePreviewOverLimitAt200, which runs the two in turn so that a busy
// machine slows both alike, are the figure to watch (goal: within 1.1). The
// one page of the projection plot is measured as the window renders it.

#include <benchmark/benchmark.h>

#include <QApplication>

#include <chrono>
#include <string>

#include "engine/computation.h"
#include "reports/data_table_report.h"
#include "reports/page_loop.h"
#include "reports/print_preview.h"
#include "reports/report_surface.h"
#include "widgets/fonts.h"

using namespace norvessa;

namespace {

constexpr std::int32_t Zoom200 = 120;
constexpr double Scale200 = 1.2;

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

// The window's rendering: yl's page loop onto a preview picture, each page
// handed to the window's page images (all of them kept).
void renderPreview(benchmark::State& state, int reportMode)
{
    WellData data = well(reportMode);
    yl window(data);
    ReportSurface picPrint(1.0);
    std::int64_t pages = 0;
    for (auto _ : state) {
        std::int32_t zoom = Zoom200;
        std::int32_t count = 0;
        window.PrintResult(picPrint, zoom, count);
        for (std::int32_t n = 1; n <= count; ++n)
            benchmark::DoNotOptimize(window.pageImage(n).constBits());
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

// The same six table pages drawn by the data table's page routine once each
// onto one preview picture that was sized and cleared beforehand.
struct PagesOnce {
    WellData data = well(0);
    ReportSurface picture{1.0};
    double hj = double(previewScale(Zoom200)) * 567;
    std::int32_t pages = reportPageCount(data);

    PagesOnce()
    {
        picture.setSize(hj / 567 * A4WidthTwips, hj / 567 * A4HeightTwips);
        picture.clear();
    }
    void draw()
    {
        for (std::int32_t i = 1; i <= pages; ++i) {
            picture.setFontName(ReportFontName);
            picture.setFontSize(hj * 10 / 567);
            picture.setLineStyle(LineStyle::Solid);
            picture.setPrintedLineWidth(PrintedRuleWidth);
            double pageHj = hj;
            std::int32_t page = i;
            sj(picture, pageHj, page, data, pages);
        }
    }
};

// The limit: no clearing between pages, no page hand-over.
void BM_TablePagesOnceAt200(benchmark::State& state)
{
    PagesOnce once;
    for (auto _ : state)
        once.draw();
    state.counters["pages"] = double(once.pages);
}

// Both, turn about in one loop, so that a busy machine slows them alike:
// the time is the window's, "ratio" the window's time over the limit's.
void BM_TablePreviewOverLimitAt200(benchmark::State& state)
{
    WellData data = well(0);
    yl window(data);
    ReportSurface picPrint(1.0);
    PagesOnce once;
    double windowSeconds = 0;
    double limitSeconds = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        std::int32_t zoom = Zoom200;
        std::int32_t count = 0;
        window.PrintResult(picPrint, zoom, count);
        auto middle = std::chrono::steady_clock::now();
        once.draw();
        auto end = std::chrono::steady_clock::now();
        const double w = std::chrono::duration<double>(middle - start).count();
        windowSeconds += w;
        limitSeconds += std::chrono::duration<double>(end - middle).count();
        state.SetIterationTime(w);
    }
    state.counters["limit_ms"] =
        benchmark::Counter(limitSeconds * 1000 / double(state.iterations()));
    state.counters["ratio"] = limitSeconds > 0 ? windowSeconds / limitSeconds : 0;
}

} // namespace

BENCHMARK(BM_TablePreview201At200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TablePagesOnceAt200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TablePreviewOverLimitAt200)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlotPreviewAt200)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // No printer: the window's page metrics are a plain A4 sheet.
    qputenv("CUPS_SERVER", "/nonexistent/norvessa-bench/cups.sock");
    QApplication app(argc, argv);
    installFontSubstitutions();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
