#pragma once

// Reading the input of norvessa-compute and turning it into what js takes.

#include <optional>
#include <string>
#include <string_view>

namespace norvessa::cli {

// All bytes of the file at `path`, or of standard input for "" or "-".
// Returns nothing and sets `error` when it cannot be read.
std::optional<std::string> readAll(const std::string& path, std::string& error);

// Survey text as the survey box holds it: every LF not preceded by CR becomes
// CR LF; a lone CR stays as it is, and nothing else changes.
std::string toSurveyText(std::string_view input);

struct WellInput {
    std::string wellNo;     // UTF-8
    std::string surveyText; // CR LF lines
};

// A well file's bytes (GB18030) read by the well-file rules. Returns nothing
// and sets `error` when the text is no complete well file.
std::optional<WellInput> readWellInput(std::string_view bytes, std::string& error);

} // namespace norvessa::cli
