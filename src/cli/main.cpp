// norvessa-compute: the trajectory engine for scripts. See --help.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include "csv_output.h"
#include "engine/computation.h"
#include "engine/facts_computation.h"
#include "engine/number_format.h"
#include "engine/survey_line_fault.h"
#include "engine/vertical_section.h"
#include "engine/well_plan.h"
#include "engine/well_query.h"
#include "fileio/atomic_file.h"
#include "fileio/file_identity.h"
#include "input.h"
#include "options.h"
#include "report_runner.h"

using namespace norvessa;

namespace {

// UsageError also covers input that cannot be read or decoded and output that cannot be written.
// InputError is left to a computation that js reports as failed.
enum ExitCode { Ok = 0, InputError = 1, UsageError = 2, EmptyInput = 3 };

// Prints the message under the program's name and hands `code` back, so that a caller can report
// and leave in one return statement.
int fail(int code, const std::string& message)
{
    std::fprintf(stderr, "norvessa-compute: %s\n", message.c_str());
    return code;
}

// Writes all of `text` to standard output, unbuffered: a full disk, a closed
// descriptor or /dev/full shows here and nowhere later. Returns the exit
// status.
int writeOut(std::string_view text)
{
    if (!writeAllToDescriptor(STDOUT_FILENO, text)) {
        return fail(UsageError,
                    std::string("cannot write standard output: ") + std::strerror(errno));
    }
    return Ok;
}

// The number by which reportRequest is told the report. Table falls to the default with 0; None
// would too, but main asks only once a report is chosen.
std::int32_t reportMode(cli::ReportKind kind)
{
    switch (kind) {
    case cli::ReportKind::Plot:
        return 1;
    case cli::ReportKind::Section:
        return 2;
    default:
        return 0;
    }
}

// Why the point at `depth` was refused, in the well's depth unit.
std::string queryFailureText(QueryFailure failure, const WellData& data, bool byTvd, double depth)
{
    const std::string unit = depthUnitSymbol(data.facts.unit);
    const std::optional<TieOn>& tieOn = data.facts.tieOn;
    switch (failure) {
    case QueryFailure::NoStations:
        return "the survey has no stations";
    case QueryFailure::NegativeDepth:
        return tieOn ? "the depth lies above the tie-on" : "the depth lies above the wellhead";
    case QueryFailure::NegativeTvd:
        return "the vertical depth lies above the wellhead";
    case QueryFailure::BeyondProjection:
        return "more than 1000 " + unit + " past the last station: not projected";
    case QueryFailure::NotReached:
        if (byTvd && tieOn && depth < tieOn->tvd)
            return "the vertical depth lies above the tie-on";
        return "the well does not reach this vertical depth (nor within 1000 " + unit +
               " past the last station)";
    case QueryFailure::NotComputed:
    case QueryFailure::None:
        break;
    }
    return "the point cannot be computed";
}

// Why the report may not go to --pdf OUT, or nothing: OUT must be absent or
// a regular file this user may write, and not the input itself nor the
// plan file. Checked
// before anything is read or computed; the writer checks the target again.
std::string reportTargetProblem(const cli::Options& options)
{
    const std::string& pdf = options.pdfPath;
    const WriteRefusal refusal = writeRefusalOf(pdf);
    if (refusal != WriteRefusal::None) {
        return "cannot write " + pdf + ": " + refusalReasonInEnglish(refusal);
    }
    const bool fromStdin = options.inputPath.empty() || options.inputPath == "-";
    if (fromStdin ? namesOpenFile(pdf, STDIN_FILENO) : namesSameFile(pdf, options.inputPath)) {
        return "--pdf " + pdf + " is the input file; the report would replace it (see --help)";
    }
    if (!options.planPath.empty() && namesSameFile(pdf, options.planPath)) {
        return "--pdf " + pdf + " is the plan file; the report would replace it (see --help)";
    }
    return {};
}

// The plan's lines as read from --plan FILE (a survey or well file), and the
// file's line of each.
struct PlanSource {
    std::string path; // empty for the well file's own plan
    std::string text;
    std::vector<std::uint32_t> fileLines; // empty when the same as the text's
};

// Reads --plan FILE as --well reads an input; nothing, with `error` set, when
// it cannot be read or holds no station line.
std::optional<PlanSource> readPlanFile(const std::string& path, std::string& error)
{
    std::optional<std::string> bytes = cli::readInput(path, error);
    if (!bytes) {
        error = "--plan: " + error;
        return std::nullopt;
    }
    if (bytes->empty()) {
        error = "--plan " + path + " is empty";
        return std::nullopt;
    }
    std::optional<cli::SurveyInput> input = cli::surveyFromBytes(std::move(*bytes), true, error);
    if (!input) {
        error = "--plan " + path + ": " + error;
        return std::nullopt;
    }
    return PlanSource{path, std::move(input->surveyText), std::move(input->surveyFileLines)};
}

// Computes the plan from the well's tie-on (corrected as the stations are),
// or the wellhead. Nothing, with `error` naming the file and its line, for a
// bad line or a plan without stations.
std::optional<WellPlan> computedPlan(const PlanSource& source, const WellFacts& facts,
                                     std::string& error)
{
    // A well file's plan is named by its own stations, a plan file by its
    // lines in the file.
    const std::string name =
        source.path.empty() ? std::string("the well file's plan") : "--plan " + source.path;
    WellPlan plan;
    const PlanReadResult read =
        readPlan(source.text, correctedTieOn(facts).value_or(TieOn{}), plan);
    if (!read.ok) {
        const std::size_t at = static_cast<std::size_t>(read.lineNo) - 1;
        const std::uint32_t line = read.lineNo > 0 && at < source.fileLines.size()
                                       ? source.fileLines[at]
                                       : static_cast<std::uint32_t>(read.lineNo);
        error = name + (source.path.empty() ? ", station " : ", line ") + std::to_string(line) +
                ": " + surveyLineFaultReason(read.fault);
        return std::nullopt;
    }
    if (plan.empty()) {
        error = name + " holds no stations";
        return std::nullopt;
    }
    return plan;
}

} // namespace

int main(int argc, char** argv)
{
    std::string error;
    const std::optional<cli::Options> options =
        cli::parseOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        return fail(UsageError, error + " (see --help)");
    }
    if (options->help) {
        return writeOut(cli::helpText());
    }
    if (options->report != cli::ReportKind::None) {
        const std::string problem = reportTargetProblem(*options);
        if (!problem.empty()) {
            return fail(UsageError, problem);
        }
    }

    std::optional<std::string> bytes = cli::readInput(options->inputPath, error);
    if (!bytes) {
        return fail(UsageError, error);
    }
    if (bytes->empty()) {
        return fail(EmptyInput, "the input is empty");
    }
    const std::optional<cli::SurveyInput> input =
        cli::surveyFromBytes(std::move(*bytes), options->well, error);
    if (!input) {
        return fail(UsageError, error);
    }

    const std::optional<WellFacts> facts = cli::effectiveFacts(options->facts, input->facts, error);
    if (!facts) {
        return fail(UsageError, error + " (see --help)");
    }
    // The plan of --plan FILE, else the well file's own; the targets of
    // --target, else the well file's own.
    std::optional<PlanSource> planSource;
    if (!options->planPath.empty()) {
        planSource = readPlanFile(options->planPath, error);
        if (!planSource) {
            return fail(UsageError, error);
        }
    } else if (!input->planText.empty()) {
        planSource = PlanSource{std::string(), input->planText, {}};
    }
    const std::vector<Target>& targets =
        options->targets.empty() ? input->targets : options->targets;

    WellData data;
    data.method = options->method;
    data.doglegBase = options->doglegBase;
    data.surveyDate = input->surveyDate;
    data.operatorName = input->operatorName;
    CalculationState state;
    // A text that held only invisible characters (a byte-order mark, a
    // zero-width space), now dropped, is a survey without stations, as one of
    // blanks is.
    const bool invisibleOnly = !options->well && input->surveyText.empty();
    const ComputeResult result =
        computeWithFacts(data, state, invisibleOnly ? std::string_view(" ") : input->surveyText,
                         input->wellNo, *facts);
    if (result.outcome == Outcome::Failed) {
        // A well file's bad line by the file's line number, as 打 开 counts.
        const std::vector<std::uint32_t>& lines = input->surveyFileLines;
        const std::size_t at = static_cast<std::size_t>(result.lineNo) - 1;
        const std::string message =
            result.lineNo > 0 && at < lines.size()
                ? inputErrorMessage(static_cast<std::int32_t>(lines[at]), result.fault)
                : result.message;
        std::fprintf(stderr, "%s\n", message.c_str());
        return InputError;
    }
    if (result.outcome == Outcome::EmptySurvey) {
        return fail(EmptyInput, "the well file holds no stations");
    }

    std::optional<WellPlan> plan;
    if (planSource) {
        plan = computedPlan(*planSource, data.facts, error);
        if (!plan) {
            return fail(UsageError, error);
        }
    }
    const WellPlan* planOrNone = plan ? &*plan : nullptr;

    if (options->report != cli::ReportKind::None) {
        // The section's azimuth, unless given: the view's, the closure
        // azimuth of the last station.
        const double azimuth = options->azimuth.value_or(defaultSectionAzimuth(data));
        WellDesign design;
        if (plan) {
            design.planText = planSource->text;
            design.plan = *plan;
        }
        design.targets = targets;
        const int status =
            cli::runReportWriter(cli::reportRequest(data, reportMode(options->report), azimuth,
                                                    options->pdfPath, design),
                                 error);
        return error.empty() ? status : fail(status, error);
    }
    if (!options->atMd.empty() || !options->atTvd.empty()) {
        const bool byTvd = !options->atTvd.empty();
        std::vector<WellPoint> points;
        for (double depth : byTvd ? options->atTvd : options->atMd) {
            const PointQuery q = byTvd ? pointAtTvd(data, depth) : pointAtMd(data, depth);
            if (!q.ok()) {
                return fail(UsageError, std::string(byTvd ? "--at-tvd " : "--at ") +
                                            formatRoundTrip(depth) + ": " +
                                            queryFailureText(q.failure, data, byTvd, depth));
            }
            points.push_back(q.point);
        }
        return writeOut(cli::pointTable(data, points, options->precise, options->azimuth,
                                        options->allColumns, planOrNone));
    }
    if (cli::targetTableAlone(*options)) {
        return writeOut(cli::targetTable(data, targets, options->precise));
    }
    if (options->summary) {
        std::string out = cli::summaryLines(data, result.readouts, options->precise, planOrNone);
        if (!targets.empty())
            out += "\n" + cli::targetTable(data, targets, options->precise);
        return writeOut(out);
    }
    return writeOut(cli::stationTable(data, options->precise, options->azimuth, options->allColumns,
                                      planOrNone));
}
