#pragma once

// Command-line options of norvessa-compute.

#include "engine/survey_method.h"
#include "engine/targets.h"
#include "engine/well_facts.h"

#include <optional>
#include <string>
#include <vector>

namespace norvessa::cli {

enum class ReportKind { None, Table, Plot, Section };

// The well's facts given on the command line, each only when its option is:
// with --well they override the well file's own, one by one.
struct FactFlags {
    std::optional<TieOn> tieOn;             // --tie-on MD,INC,AZI,TVD,NORTH,EAST
    std::optional<AzimuthReference> survey; // --azimuth-ref magnetic|true|grid
    std::optional<double> declination;      // --declination DEG
    std::optional<double> convergence;      // --convergence DEG
    std::optional<OutputNorth> output;      // --to-north true|grid
    std::optional<DepthUnit> unit;          // --unit m|ft
    std::optional<double> elevation;        // --elevation M
};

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
    FactFlags facts;                           // the well's facts
    bool allColumns = false;                   // --columns all: the CSV's added columns
    std::string planPath;                      // --plan FILE: a survey or well file
    std::vector<Target> targets;               // --target NAME,TVD,N,E,R, in the order given
    std::string inputPath;                     // FILE; empty or "-" for standard input
};

// Parses argv[1..]; on a usage error returns nothing and sets `error`.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error);

// Whether --target without --summary or --report writes the target table
// alone, instead of the station table.
bool targetTableAlone(const Options& o);

// The facts the computation uses: the well file's (`fromFile`, default for
// survey text) with every fact given on the command line in its place.
// Nothing, with `error` set, when a given declination or convergence would
// correct nothing (the survey's north reference does not use it).
std::optional<WellFacts> effectiveFacts(const FactFlags& flags, const WellFacts& fromFile,
                                        std::string& error);

// The --help text.
std::string helpText();

} // namespace norvessa::cli
