// js: reset, read and check the survey text, compute every station, summarise.
#include "computation.h"

#include "summary_values.h"
#include "survey_methods.h"
#include "survey_parser.h"

namespace norvessa {

std::string inputErrorMessage(std::int32_t lineNo)
{
    return "输入错误：第" + std::to_string(lineNo) + "行有错";
}

std::string inputErrorMessage(std::int32_t lineNo, SurveyLineFault fault)
{
    const std::string reason = surveyLineFaultReason(fault);
    return reason.empty() ? inputErrorMessage(lineNo) : inputErrorMessage(lineNo) + "\n" + reason;
}

namespace {

ComputeResult failed(std::int32_t lineNo, SurveyLineFault fault)
{
    ComputeResult result;
    result.outcome = Outcome::Failed;
    result.lineNo = lineNo;
    result.fault = fault;
    result.message = inputErrorMessage(lineNo, fault);
    return result;
}

} // namespace

ComputeResult js(WellData& data, CalculationState& state, std::string_view surveyText,
                 std::string_view wellNoText)
{
    // Every computation starts afresh: these change even when it stops below.
    data.maxEast = 0;
    data.minNorth = 0;
    data.minEast = 0;
    data.maxNorth = 0;
    data.wellNo = std::string(wellNoText);

    if (surveyText.empty()) {
        return ComputeResult{}; // EmptySurvey: nothing else changes
    }

    // A bad line leaves the previous survey and results in place.
    SurveyStations& stations = state.reading;
    const SurveyReadResult read = readSurvey(surveyText, stations);
    if (!read.ok) {
        return failed(read.lineNo, read.fault);
    }

    data.md.swap(stations.md);
    data.incl.swap(stations.incl);
    data.azi.swap(stations.azi);
    // js computes without the well's facts (facts_computation.h has them).
    data.facts = WellFacts{};
    data.typedAzi.clear();
    // Every line read is a station, also those past MaxStations that the
    // reader counted without keeping: computeStations stops at the first of them.
    data.stationCount = read.lineNo;

    // A failing station keeps the new survey and the stations before it. A
    // survey longer than the result arrays is named by its last line; a
    // segment that cannot be computed by its own line (station j is line j + 1).
    const std::int32_t failing = computeStationsByMethod(data, state);
    if (failing >= MaxStations) {
        return failed(read.lineNo, SurveyLineFault::TooManyStations);
    }
    if (failing >= 0) {
        return failed(failing + 1, SurveyLineFault::CannotCompute);
    }

    ComputeResult result;
    result.outcome = Outcome::Completed;
    result.readouts = summarize(data);
    return result;
}

} // namespace norvessa
