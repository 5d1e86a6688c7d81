#pragma once

// Command-line options of norvessa-compute.

#include "engine/survey_method.h"

#include <optional>
#include <string>
#include <vector>

namespace norvessa::cli {

enum class ReportKind { None, Table, Plot, Section };

struct Options {
    bool precise = false;                 // --precise: shortest round-trip numbers
    bool summary = false;                 // --summary: the eight summary lines instead of the table
    bool well = false;                    // --well: the input is a well file (GB18030)
    bool help = false;                    // --help
    ReportKind report = ReportKind::None; // --report table|plot|section
    std::optional<double> azimuth;        // --azimuth DEG: projection azimuth, 0 to 360
    std::string pdfPath;                  // --pdf OUT
    SurveyMethod method = DefaultSurveyMethod; // --method roc|mcm|tangential|average
    DoglegBase doglegBase = DefaultDoglegBase; // --dogleg-base 25|30
    std::vector<double> atMd;                  // --at MD[,MD...]: rows at these depths
    std::vector<double> atTvd;                 // --at-tvd TVD[,TVD...]
    std::string inputPath;                     // FILE; empty or "-" for standard input
};

// Parses argv[1..]; on a usage error returns nothing and sets `error`.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error);

// The --help text.
std::string helpText();

} // namespace norvessa::cli
