// js with the well's facts: read below the tie-on, correct the azimuths,
// compute from the tie-on, follow the unit's dogleg base.
#include "facts_computation.h"

#include "summary_values.h"
#include "survey_methods.h"
#include "survey_parser.h"

namespace norvessa {

// Reads survey text into a scratch buffer, takes it into the well's data, and computes and
// summarizes it there. The columns move into data only after the whole text has been read, so a
// reading failure keeps the earlier stations, although the extents and the well number have
// changed by then. The azimuths and the dogleg base are settled before the calculation and summary
// that follow. The functions at the end read the facts and columns this leaves in data.
ComputeResult computeWithFacts(WellData& data, CalculationState& state, std::string_view surveyText,
                               std::string_view wellNoText, const WellFacts& facts)
{
    // As js: these change even when the computation stops below.
    data.maxEast = 0;
    data.minNorth = 0;
    data.minEast = 0;
    data.maxNorth = 0;
    data.wellNo = std::string(wellNoText);

    if (const std::optional<std::string> fault = wellFactsFault(facts)) {
        ComputeResult result;
        result.outcome = Outcome::Failed;
        result.message = *fault;
        return result;
    }
    if (surveyText.empty()) {
        return ComputeResult{}; // EmptySurvey: nothing else changes
    }

    SurveyStations& stations = state.reading;
    const SurveyReadResult read = facts.tieOn
                                      ? readSurveyBelow(surveyText, stations, facts.tieOn->md)
                                      : readSurvey(surveyText, stations);
    if (!read.ok) {
        ComputeResult result;
        result.outcome = Outcome::Failed;
        result.lineNo = read.lineNo;
        result.fault = read.fault;
        result.message = inputErrorMessage(read.lineNo, read.fault);
        return result;
    }

    // Swapping moves no numbers: state.reading now holds the previous survey's columns, to be
    // overwritten by a later reading. stationCount has to change together with them.
    data.md.swap(stations.md);
    data.incl.swap(stations.incl);
    data.azi.swap(stations.azi);
    data.stationCount = read.lineNo;
    data.facts = facts;
    const double correction = azimuthCorrection(facts.north);
    // The typed values are copied before the loop overwrites them. An empty typedAzi therefore
    // means that azi is as typed.
    if (correction != 0) {
        data.typedAzi.assign(data.azi.begin(), data.azi.end());
        for (double& a : data.azi)
            a = correctedAzimuth(a, correction);
    } else {
        data.typedAzi.clear();
    }
    data.doglegBase = doglegBaseFor(facts.unit, data.doglegBase);

    const std::int32_t failing = computeStationsByMethod(data, state);
    if (failing >= 0) {
        const bool tooMany = failing >= MaxStations;
        ComputeResult result;
        result.outcome = Outcome::Failed;
        result.lineNo = tooMany ? read.lineNo : failing + 1;
        result.fault = tooMany ? SurveyLineFault::TooManyStations : SurveyLineFault::CannotCompute;
        result.message = inputErrorMessage(result.lineNo, result.fault);
        return result;
    }

    ComputeResult result;
    result.outcome = Outcome::Completed;
    result.readouts = summarize(data);
    return result;
}

std::optional<double> stationSubseaTvd(const WellData& data, std::size_t k)
{
    // k is not checked and must be a valid index into tvd.
    if (!data.facts.elevation)
        return std::nullopt;
    return subseaTvd(*data.facts.elevation, data.tvd[k]);
}

std::optional<double> pointSubseaTvd(const WellData& data, const WellPoint& point)
{
    if (!data.facts.elevation)
        return std::nullopt;
    return subseaTvd(*data.facts.elevation, point.tvd);
}

double stationSegmentLength(const WellData& data, std::size_t k)
{
    // With depths 100 and 130, station 1 gives 30; station 0 gives 20 below a tie-on at 80, or 100
    // without one.
    if (k > 0)
        return data.md[k] - data.md[k - 1];
    if (data.facts.tieOn)
        return data.md[0] - data.facts.tieOn->md;
    return data.md[0];
}

} // namespace norvessa
