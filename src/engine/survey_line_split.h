#pragma once

// Splitting the survey text into the lines readSurvey() reads: each line is
// taken off the front of the text in one pass over its bytes, which finds
// the CR LF that ends it, its first two commas and whether it is a readable
// survey line, so that no byte of a line is looked at more than once.

#include <cstddef>
#include <string_view>

namespace norvessa {

struct SurveyLine {
    std::string_view text;                            // trimmed of U+0020 at both ends
    std::size_t firstComma = std::string_view::npos;  // in `text`
    std::size_t secondComma = std::string_view::npos; // in `text`
    bool readable = true;                             // isReadableSurveyLine(text)
    bool holdsBlanks = false; // a blank of the number reader (space, tab, LF) in the line
};

// The text without its leading U+0020.
std::string_view skipLeadingSpaces(std::string_view text);

// Takes the first line off `rest`, which starts with no U+0020, and leaves
// `rest` after its CR LF with the next line's leading U+0020 skipped (empty
// when no line follows). Only CR LF ends a line: a lone CR or LF is a
// character of it.
SurveyLine takeSurveyLine(std::string_view& rest);

} // namespace norvessa
