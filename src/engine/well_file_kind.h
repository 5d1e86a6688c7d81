#pragma once

// What kind of text an opened file holds. A well file starts with its quoted
// header record; a bare survey (a survey saved as plain text, one station per
// line) starts with a station. Opening either fills the main window's boxes,
// and norvessa-compute --well reads either, by readWellOrSurveyFile().

#include "well_file_format.h"

#include <optional>
#include <string_view>

namespace norvessa {

// True when the first line of `text` (up to the first CR or LF, after a UTF-8
// byte-order mark, which is dropped) is a survey
// line: it does not begin with a double quote (blanks and tabs before it
// aside) and holds exactly three comma-separated fields, each of them wholly
// one number as the survey box reads numbers (blanks anywhere, an optional
// sign, digits with an optional "." and an optional exponent), e.g.
// "300,1.5,345.56". A field the survey box would read only in part ("12abc")
// or as 0 for want of digits ("abc"), or a number too large for a double,
// keeps the line a header.
bool isBareSurveyText(std::string_view text);

// The content of an opened file's text: for a bare survey, an empty header and
// every line of the text as survey text (each ending in CR LF, the empty lines
// at the very end left out); otherwise parseWellFile(text).
// `badFacts` and `badDesign` as parseWellFile's.
std::optional<WellFileContent> readWellOrSurveyFile(std::string_view text, bool* badFacts = nullptr,
                                                    bool* badDesign = nullptr);

} // namespace norvessa
