#pragma once

// Reading the input of norvessa-compute and turning it into what js takes.
// Plain C++ on the file library: the same decoding and line-end rules as the
// main window, so the same bytes give the same survey in both.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/targets.h"
#include "engine/well_facts.h"

namespace norvessa::cli {

// The largest input accepted, far above any real survey or well file
// (100,000 stations take some 3 MB): 64 MiB. A larger input, or an endless one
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
    // A well file's line of each survey line; empty when they are the same.
    std::vector<std::uint32_t> surveyFileLines;
    WellFacts facts; // a well file's facts; none for survey text
    // A well file's plan ("md,incl,azi" CR LF lines) and targets; none for
    // survey text.
    std::string planText;
    std::vector<Target> targets;
};

// The survey of the input's bytes, which it consumes. Either input is decoded
// as the main window decodes a well file (fileio/text_decoding.h: a
// byte-order mark, else UTF-8 when the bytes are UTF-8 with a multi-byte
// sequence, else GB18030; UTF-16 without a mark and NUL bytes are refused)
// and loses its invisible format characters. Survey text (`well` false):
// every line end, CR LF, a lone LF or a lone CR, becomes CR LF, as in the
// survey box. A well file (`well` true): read by the well-file rules, its
// station lines with the same line ends, its facts record (if any) as
// `facts`, its plan and target records (if any) as `planText` and `targets`. Returns nothing and
// sets `error` when the encoding is not recognised or it is no well file (its facts record
// unreadable included).
std::optional<SurveyInput> surveyFromBytes(std::string&& bytes, bool well, std::string& error);

} // namespace norvessa::cli
