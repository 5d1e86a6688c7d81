// Engine benchmarks: the whole computation of a 201-station survey, without
// and with the well's facts, and the survey reader alone on long texts.
#include <cstdio>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/computation.h"
#include "engine/facts_computation.h"
#include "engine/survey_parser.h"

namespace {

// n stations 10 m apart, inclination and azimuth changing from line to line
// so most segments take the general case. Each field has `decimals` places:
// 2 as surveys are typed, 6 as std::to_string writes them.
std::string surveyText(int n, int decimals)
{
    std::string text;
    text.reserve(static_cast<std::size_t>(n) * 32);
    char line[96];
    for (int i = 0; i < n; ++i) {
        std::snprintf(line, sizeof line, "%.*f,%.*f,%.*f\r\n", decimals, 100.0 + 10 * i, decimals,
                      1 + (i % 40) * 0.25, decimals, 10.0 + (i % 300));
        text += line;
    }
    return text;
}

// The argument is the number of decimals (2, typed, is registered first).
void BM_js201Stations(benchmark::State& state)
{
    const std::string text = surveyText(201, static_cast<int>(state.range(0)));
    norvessa::WellData data;
    norvessa::CalculationState calc;
    for (auto _ : state) {
        const norvessa::ComputeResult r = norvessa::js(data, calc, text, "W-1");
        benchmark::DoNotOptimize(r);
        if (r.outcome != norvessa::Outcome::Completed) {
            state.SkipWithError("the survey did not compute");
            break;
        }
    }
}
BENCHMARK(BM_js201Stations)->ArgName("decimals")->Arg(2)->Arg(6)->Unit(benchmark::kMicrosecond);

// The same survey from a tie-on, magnetic azimuths corrected to grid north.
void BM_computeWithFacts201Stations(benchmark::State& state)
{
    const std::string text = surveyText(201, 2);
    norvessa::WellFacts facts;
    facts.tieOn = norvessa::TieOn{50, 0.5, 10, 50, 0, 0};
    facts.north = {norvessa::AzimuthReference::Magnetic, -4, 1.5, norvessa::OutputNorth::Grid};
    norvessa::WellData data;
    norvessa::CalculationState calc;
    for (auto _ : state) {
        const norvessa::ComputeResult r =
            norvessa::computeWithFacts(data, calc, text, "W-1", facts);
        benchmark::DoNotOptimize(r);
        if (r.outcome != norvessa::Outcome::Completed) {
            state.SkipWithError("the survey did not compute");
            break;
        }
    }
}
BENCHMARK(BM_computeWithFacts201Stations)->Unit(benchmark::kMicrosecond);

void BM_readSurvey(benchmark::State& state)
{
    const std::string text =
        surveyText(static_cast<int>(state.range(1)), static_cast<int>(state.range(0)));
    norvessa::SurveyStations stations;
    for (auto _ : state) {
        const norvessa::SurveyReadResult r = norvessa::readSurvey(text, stations);
        benchmark::DoNotOptimize(r);
        if (!r.ok) {
            state.SkipWithError("the survey did not read");
            break;
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_readSurvey)
    ->ArgNames({"decimals", "lines"})
    ->Args({2, 100'000})
    ->Args({2, 1'000'000})
    ->Args({6, 100'000})
    ->Args({6, 1'000'000})
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
