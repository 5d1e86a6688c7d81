#pragma once

// What norvessa-compute hands to its report writer, norvessa-report, through
// a pipe: the report's choice, the PDF's path and the completed survey. The
// writer recomputes the survey with js, so the pages show exactly the values
// norvessa-compute computed: every station is sent as the shortest text that
// reads back to the same doubles.
//
// The well's facts go with it, and the survey's azimuths as typed, so the
// writer corrects them as norvessa-compute did.
//
// The plan's lines and the targets go with it too, each only where set; the
// writer computes the plan from them as norvessa-compute did.
//
// Encoding: "norvessa-report-request 2" LF, then for each field its name, a
// blank, the decimal length of its value, LF, the value's bytes and LF; the
// facts' seven fields next, only where a fact is set; then "plan" (its CR LF
// lines), only where the well has a plan; then one "target" field per
// target, "TVD,N,E,R,NAME" (the numbers in their shortest exact form, the
// name as it stands, commas included). A request without facts, plan or
// targets is as it has always been.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/well_data.h"
#include "engine/well_design.h"

namespace norvessa::cli {

struct ReportRequest {
    std::int32_t reportMode = 0; // as WellData::reportMode
    SurveyMethod method = DefaultSurveyMethod;
    DoglegBase doglegBase = DefaultDoglegBase;
    double sectionAzimuth = 0; // degrees
    std::string pdfPath;
    std::string wellNo;       // UTF-8
    std::string surveyText;   // CR LF lines "md,incl,azi", the azimuths as typed
    std::string surveyDate;   // UTF-8, as the reports print it
    std::string operatorName; // UTF-8, as the reports print it
    WellFacts facts;
    std::string planText;        // CR LF lines "md,incl,azi"; empty without a plan
    std::vector<Target> targets; // in order
};

// The request for the report of a completed computation, with the plan's
// text and the targets of `design`.
ReportRequest reportRequest(const WellData& data, std::int32_t reportMode, double sectionAzimuth,
                            const std::string& pdfPath, const WellDesign& design = {});

std::string encodeReportRequest(const ReportRequest& request);

// Nothing when `bytes` are not exactly one encoded request, or its azimuth
// is no number from 0 to 360 ("nan" and "inf" are refused), or its facts
// cannot be used (wellFactsFault), or a target is not one parseTarget would
// give (a name, finite numbers, a radius above 0).
std::optional<ReportRequest> decodeReportRequest(std::string_view bytes);

} // namespace norvessa::cli
