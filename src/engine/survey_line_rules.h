#pragma once

// What a survey line may hold besides its numbers, and how long it may be.
// A line of more than MaxSurveyLineChars characters is no survey line, and
// laying one out (a single line of megabytes) would stall the survey box: it
// is refused where it would enter the box (a pasted text, a well file) and
// is a bad line wherever it is read.

#include "survey_line_fault.h"

#include <cstddef>
#include <string_view>

namespace norvessa {

constexpr std::size_t MaxSurveyLineChars = 1000;

// Whether a survey line, as readSurvey() splits it off, may be read: at most
// MaxSurveyLineChars characters, each printable ASCII (U+0020 to U+007E) or
// one of the blanks a number skips (tab, LF). Anything else (a control
// character, a lone CR, a letter of another script, a full-width digit, an
// invisible character) makes the line bad, so nothing foreign is read into a
// number or cut off one.
bool isReadableSurveyLine(std::string_view line);

// The range rule of a station's inclination: InclinationOutOfRange below 0
// or above 180 (0, -0 and 180 themselves are good), else None.
SurveyLineFault inclinationFault(double incl);

// The range rule of a station's azimuth: AzimuthAbove360 above 360,
// AzimuthNegative below 0 (0, -0 and 360, all north, are good), else None.
SurveyLineFault azimuthFault(double azi);

// The number of characters of UTF-8 `text`: every byte but the continuation
// bytes 80..BF.
std::size_t utf8CharacterCount(std::string_view text);

// The 1-based number of the first line of UTF-8 `text` that holds more than
// MaxSurveyLineChars characters, or 0 when there is none. Lines end where the
// survey box breaks them: at CR LF, a lone CR, a lone LF, U+2028 and U+2029.
std::size_t firstOverlongLine(std::string_view text);

} // namespace norvessa
