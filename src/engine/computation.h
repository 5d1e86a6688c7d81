#pragma once

// The whole computation of the main window: reset, read and check the survey
// text, compute every station, summarise. It never shows anything; the caller
// shows `message` when the outcome is Failed.

#include "survey_line_fault.h"
#include "survey_parser.h"
#include "well_data.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace norvessa {

// The four texts of the main window's key-figure boxes.
struct Readouts {
    std::string maxDisplacement;   // Text5: plain number text
    std::string maxDisplacementMd; // Text7: "0.00"
    std::string maxDogleg25;       // Text6: maxDogleg per the dogleg base, "0.00"
    std::string maxDoglegMd;       // Text8: "0.00"
};

enum class Outcome {
    Completed,   // inputError is cleared; readouts are valid
    EmptySurvey, // the survey text had no characters: no message, inputError stays set
    Failed,      // a bad line or a failed calculation: show `message`
};

struct ComputeResult {
    Outcome outcome = Outcome::EmptySurvey;
    std::int32_t lineNo = 0;                       // line of the failure (1-based)
    SurveyLineFault fault = SurveyLineFault::None; // why it failed, when Failed
    std::string message;                           // inputErrorMessage(lineNo, fault) when Failed
    Readouts readouts;                             // only when Completed
};

// State of the computation that lives beside the store: the azimuth change of
// the current segment, kept from one computation to the next, and the
// vectors the survey is read into. A survey read without error changes
// places with the store's, whose vectors then take the next reading: after
// the first computation none allocates.
struct CalculationState {
    double aziDelta = 0;
    SurveyStations reading{};
};

// Runs the computation on `surveyText` (lines separated by CR LF, UTF-8) with
// the well number `wellNoText`, writing `data` as the store's rules say.
ComputeResult js(WellData& data, CalculationState& state, std::string_view surveyText,
                 std::string_view wellNoText);

// The input-error message's first line for a line number:
// "输入错误：第" + lineNo + "行有错".
std::string inputErrorMessage(std::int32_t lineNo);

// The whole input-error message: the first line, then "\n" and the fault's
// reason, e.g. "输入错误：第2行有错\n空行".
std::string inputErrorMessage(std::int32_t lineNo, SurveyLineFault fault);

} // namespace norvessa
