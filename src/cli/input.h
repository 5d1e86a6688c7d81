#pragma once

// Reading the input of norvessa-compute and turning it into what js takes.
// Plain C++ on the file library: the same decoding and line-end rules as the
// main window, so the same bytes give the same survey in both.

#include <cstddef>
#include <optional>
#include <string>

namespace norvessa::cli {

// The largest input accepted, far above any real survey or well file (201
// stations take a few kilobytes): 64 MiB. A larger input, or an endless one
// such as /dev/zero, is refused after reading one byte more.
constexpr std::size_t MaxInputBytes = std::size_t(64) << 20;

// All bytes of the file at `path`, or of standard input for "" or "-", at
// most MaxInputBytes. Returns nothing and sets `error` when it cannot be read
// or is larger.
std::optional<std::string> readInput(const std::string& path, std::string& error);

struct SurveyInput {
    std::string wellNo;       // UTF-8
    std::string surveyText;   // CR LF lines, as the survey box gives them to js
    std::string surveyDate;   // a well file's date (UTF-8), empty for survey text
    std::string operatorName; // a well file's operator (UTF-8), empty for survey text
};

// The survey of the input's bytes, which it consumes. Survey text (`well`
// false): every line end, CR LF, a lone LF or a lone CR, becomes CR LF, as in
// the survey box. A well file (`well` true): decoded as the main window
// decodes it (GB18030, or UTF-8 when it is no GB18030) and read by the
// well-file rules, its station lines with the same line ends. Returns nothing
// and sets `error` when it is no well file.
std::optional<SurveyInput> surveyFromBytes(std::string&& bytes, bool well, std::string& error);

} // namespace norvessa::cli
