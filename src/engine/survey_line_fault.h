#pragma once

// Why a survey line, or the computation at a line, failed: the reason the
// input-error message gives on its second line, in the user's words.
//
// A new cause takes a new value here and its text in surveyLineFaultReason();
// nothing else needs to know the list.

#include <string>

namespace norvessa {

enum class SurveyLineFault {
    None,                  // no fault
    EmptyLine,             // nothing but blanks
    NotThreeNumbers,       // fewer than two commas, or an empty field
    DepthNotIncreasing,    // depth equal to or below the previous line's
    AzimuthAbove360,       // azimuth above 360
    AzimuthNegative,       // azimuth below 0
    InclinationOutOfRange, // inclination below 0 or above 180
    NumberTooLarge,        // a number too large for a double
    TooManyStations,       // more stations than the result arrays hold
    CannotCompute,         // the segment's arithmetic fails
    LineTooLong,           // more characters than a survey line may hold
    ForeignCharacter,      // a character outside printable ASCII and the blanks
    DepthNotBelowTieOn,    // depth at or above the tie-on point's
};

// The reason's text (UTF-8), e.g. "空行"; empty for None.
std::string surveyLineFaultReason(SurveyLineFault fault);

} // namespace norvessa
