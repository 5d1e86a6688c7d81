#pragma once

// Survey text as the survey box shows it. The box breaks a line at CR LF, at a
// lone LF and at a lone CR alike, and hands the computation CR LF lines; text
// from a file or a pipe is brought into that form before it is read.

#include <string>
#include <string_view>

namespace norvessa {

// `text` with every line end (CR LF, a lone LF, a lone CR) written as CR LF;
// nothing else changes.
std::string surveyBoxText(std::string_view text);

// The same, in place: the string grows by one byte per lone CR or LF and is
// rewritten from its end, so no second copy of the text is made.
void toSurveyBoxText(std::string& text);

} // namespace norvessa
