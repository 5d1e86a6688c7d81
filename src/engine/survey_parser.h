#pragma once

// Reading and checking of the survey text: one station per line,
// "depth,inclination,azimuth", lines separated by CR LF. The reader is a
// single pass of string_view cursors over the text, linear in its length.

#include "survey_line_fault.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace norvessa {

// Stations read from a survey text, in line order: the first MaxStations of
// them. A longer survey cannot be computed, so its later stations are only
// counted (SurveyReadResult::lineNo), never stored.
struct SurveyStations {
    std::vector<double> md;   // m
    std::vector<double> incl; // degrees
    std::vector<double> azi;  // degrees
};

struct SurveyReadResult {
    bool ok = false;
    // ok: the number of lines read (equal to the station count, which may
    // exceed the stations kept);
    // otherwise the 1-based number of the first bad line.
    std::int32_t lineNo = 0;
    // Why that line is bad; None when ok.
    SurveyLineFault fault = SurveyLineFault::None;
};

// Reads a number leniently: blanks (space, tab, LF) anywhere are skipped; then
// an optional sign, digits, an optional "." with digits, an optional exponent
// (E or e, optional sign, digits). Reading stops at the first character that
// cannot continue the number; a field without a number reads 0. Returns
// nothing when the number is too large for a double; one too small to be told
// from 0 reads as 0.
std::optional<double> readLenientNumber(std::string_view field);

// Reads the whole survey text into `stations` (cleared first). The text and
// every line are trimmed of U+0020 (only); a lone CR or LF does not end a line.
// A line is bad when it is no readable survey line (isReadableSurveyLine: too
// long, or a character outside printable ASCII), holds only blanks, has fewer
// than two commas or an empty field, a number too large for a double, a depth
// not above the previous station's, an inclination below 0 or above 180, or
// an azimuth above 360 or below 0 (the fields are checked in that order,
// depth first; the angles' rules are inclinationFault and azimuthFault of
// survey_line_rules.h).
// Reading stops at the first bad line, and the result names its fault.
SurveyReadResult readSurvey(std::string_view text, SurveyStations& stations);

// As readSurvey, for a survey that goes on from a tie-on at `tieOnMd`: a line
// whose depth is not above it is bad too (DepthNotBelowTieOn, checked where
// the depth rule of the previous line is). Only the first line can break the
// rule, since the depths increase.
SurveyReadResult readSurveyBelow(std::string_view text, SurveyStations& stations, double tieOnMd);

// The text with leading and trailing U+0020 removed.
std::string_view trimSpaces(std::string_view text);

} // namespace norvessa
