#pragma once

// The computation with the well's facts (well_facts.h): js's reading,
// calculation and summary, with
//
//   a tie-on    every station lies below it: a first line at or above its
//               depth is bad ("井深必须大于连接点井深"); the first segment
//               runs from it by the chosen method, and the first dogleg is
//               that segment's (roc_calculation.h, survey_methods.h);
//   north       every azimuth, the tie-on's too, is corrected to the output
//               north before anything is computed (north_reference.h): azi
//               holds the corrected azimuths and typedAzi the typed ones;
//   feet        the dogleg base follows the unit: data.doglegBase becomes
//               Per100ft, so every dogleg shown (and the readout) is per
//               100 ft; in metres it stays the caller's 25 or 30 m;
//   elevation   kept in data.facts for the subsea depths below.
//
// Displacement, closure azimuth, the projected displacement and the vertical
// section stay measured from the wellhead. With no fact set every value is
// the one js gives, to the last bit.

#include "computation.h"
#include "well_data.h"
#include "well_facts.h"
#include "well_query.h"

#include <cstddef>
#include <optional>
#include <string_view>

namespace norvessa {

// Runs the computation of `surveyText` with `facts`; data.facts takes them
// once the survey has been read without error (a bad line leaves the
// previous survey, its facts and its results, as js does). Unusable facts
// (wellFactsFault, which a caller checks first) fail at once with lineNo 0
// and the fault's text as the message.
ComputeResult computeWithFacts(WellData& data, CalculationState& state, std::string_view surveyText,
                               std::string_view wellNoText, const WellFacts& facts);

// 海拔垂深 of station k: elevation - tvd(k), or nothing without an elevation.
std::optional<double> stationSubseaTvd(const WellData& data, std::size_t k);

// 海拔垂深 of a point the query found (well_query.h), likewise.
std::optional<double> pointSubseaTvd(const WellData& data, const WellPoint& point);

// The measured length of the segment that ends at station k: md(k) -
// md(k-1); for station 0 md(0) less the tie-on's md, or md(0) itself from
// the wellhead (as the data table has always shown it).
double stationSegmentLength(const WellData& data, std::size_t k);

} // namespace norvessa
