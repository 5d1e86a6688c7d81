// norvessa-compute: the trajectory engine for scripts. See --help.
#include <cstdio>
#include <string>
#include <vector>

#include "csv_output.h"
#include "engine/computation.h"
#include "input.h"
#include "options.h"
#include "pdf_report.h"

using namespace norvessa;

namespace {

enum ExitCode { Ok = 0, InputError = 1, UsageError = 2, EmptyInput = 3 };

int fail(int code, const std::string& message)
{
    std::fprintf(stderr, "norvessa-compute: %s\n", message.c_str());
    return code;
}

void writeOut(const std::string& text)
{
    std::fwrite(text.data(), 1, text.size(), stdout);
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
        writeOut(cli::helpText());
        return Ok;
    }

    const std::optional<std::string> input = cli::readAll(options->inputPath, error);
    if (!input) {
        return fail(UsageError, error);
    }
    if (input->empty()) {
        return fail(EmptyInput, "the input is empty");
    }
    std::string surveyText;
    std::string wellNo;
    if (options->well) {
        const std::optional<cli::WellInput> well = cli::readWellInput(*input, error);
        if (!well) {
            return fail(UsageError, error);
        }
        surveyText = well->surveyText;
        wellNo = well->wellNo;
    } else {
        surveyText = cli::toSurveyText(*input);
    }

    WellData data;
    CalculationState state;
    const ComputeResult result = js(data, state, surveyText, wellNo);
    if (result.outcome == Outcome::Failed) {
        std::fprintf(stderr, "%s\n", result.message.c_str());
        return InputError;
    }
    if (result.outcome == Outcome::EmptySurvey) {
        return fail(EmptyInput, "the well file holds no stations");
    }

    if (options->report != cli::ReportKind::None) {
        data.reportMode = options->report == cli::ReportKind::Plot ? 1 : 0;
        if (!cli::writePdf(argc, argv, data, options->pdfPath, error)) {
            return fail(UsageError, error);
        }
        return Ok;
    }
    writeOut(options->summary ? cli::summaryLines(data, result.readouts, options->precise)
                              : cli::stationTable(data, options->precise));
    return std::fflush(stdout) == 0 ? Ok : fail(UsageError, "cannot write standard output");
}
