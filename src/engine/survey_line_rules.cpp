/*
 * Tests a survey line's characters, length and angle ranges, each function working on its
 * arguments alone. The range checks return a fault the reader can pass on, while the readability
 * check says only yes or no, so the reader counts characters afterwards to tell an overlong line
 * from a foreign character. The search for an overlong line takes a whole text and finds the line
 * breaks itself.
 */
#include "survey_line_rules.h"

namespace norvessa {

bool isReadableSurveyLine(std::string_view line)
{
    // This counts bytes, which equal characters in any line that passes, since the loop refuses
    // every byte above 0x7E.
    if (line.size() > MaxSurveyLineChars)
        return false;
    for (const char ch : line) {
        const auto c = static_cast<unsigned char>(ch);
        if ((c < 0x20 || c > 0x7E) && c != '\t' && c != '\n')
            return false;
    }
    return true;
}

SurveyLineFault inclinationFault(double incl)
{
    return incl < 0 || incl > 180 ? SurveyLineFault::InclinationOutOfRange : SurveyLineFault::None;
}

SurveyLineFault azimuthFault(double azi)
{
    if (azi > 360)
        return SurveyLineFault::AzimuthAbove360;
    if (azi < 0)
        return SurveyLineFault::AzimuthNegative;
    return SurveyLineFault::None;
}

std::size_t utf8CharacterCount(std::string_view text)
{
    std::size_t n = 0;
    for (const char ch : text)
        n += (static_cast<unsigned char>(ch) & 0xC0u) != 0x80u;
    return n;
}

std::size_t firstOverlongLine(std::string_view text)
{
    std::size_t line = 1;
    std::size_t chars = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        std::size_t breakLength = 0;
        if (c == '\r') {
            // CR LF is one break of two bytes; taken as two breaks it would raise the line number
            // twice.
            breakLength = i + 1 < text.size() && text[i + 1] == '\n' ? 2 : 1;
        } else if (c == '\n') {
            breakLength = 1;
        } else if (c == 0xE2 && i + 2 < text.size() && text[i + 1] == '\x80' &&
                   (text[i + 2] == '\xA8' || text[i + 2] == '\xA9')) {
            breakLength = 3; // U+2028 line separator, U+2029 paragraph separator
        }
        if (breakLength > 0) {
            ++line;
            chars = 0;
            i += breakLength;
            continue;
        }
        // A character is every byte but the continuation bytes 80..BF of UTF-8.
        if ((c & 0xC0u) != 0x80u && ++chars > MaxSurveyLineChars)
            return line;
        ++i;
    }
    return 0;
}

} // namespace norvessa
