#include "survey_line_split.h"

#include <algorithm>
#include <array>

#include "survey_line_rules.h"

namespace norvessa {
namespace {

// What a byte means to the line scan. Most bytes of a survey line are digits
// and points: a look in this table passes them with a single test.
enum class LineByte : unsigned char { Plain, Comma, Blank, Other };

constexpr std::array<LineByte, 256> lineByteKinds()
{
    std::array<LineByte, 256> kinds{};
    for (std::size_t c = 0; c < kinds.size(); ++c) {
        if (c == ',') {
            kinds[c] = LineByte::Comma;
        } else if (c == ' ' || c == '\t' || c == '\n') {
            kinds[c] = LineByte::Blank;
        } else if (isSurveyLineCharacter(static_cast<unsigned char>(c))) {
            kinds[c] = LineByte::Plain;
        } else {
            kinds[c] = LineByte::Other; // no survey line character; CR perhaps of CR LF
        }
    }
    return kinds;
}

constexpr std::array<LineByte, 256> LineByteKinds = lineByteKinds();

} // namespace

std::string_view skipLeadingSpaces(std::string_view text)
{
    std::size_t first = 0;
    while (first < text.size() && text[first] == ' ') {
        ++first;
    }
    return text.substr(first);
}

SurveyLine takeSurveyLine(std::string_view& rest)
{
    SurveyLine line;
    // Bytes are looked at one by one only as far as a readable line can
    // reach; a line longer than that is no survey line whatever it holds (its
    // trailing U+0020 apart), and its end is searched for at memchr's pace,
    // so a line of gigabytes costs no more than before.
    const std::size_t scanned = std::min(rest.size(), MaxSurveyLineChars + 1);
    std::size_t end = 0;
    for (; end < scanned; ++end) {
        const LineByte kind = LineByteKinds[static_cast<unsigned char>(rest[end])];
        if (kind == LineByte::Plain) {
            continue;
        }
        if (kind == LineByte::Comma) {
            if (line.firstComma == std::string_view::npos) {
                line.firstComma = end;
            } else if (line.secondComma == std::string_view::npos) {
                line.secondComma = end;
            }
        } else if (kind == LineByte::Blank) {
            line.holdsBlanks = true;
        } else if (rest[end] == '\r' && end + 1 < rest.size() && rest[end + 1] == '\n') {
            break;
        } else {
            line.readable = false; // a lone CR included
        }
    }
    if (end == scanned) {
        end = std::min(rest.find("\r\n", scanned), rest.size());
    }
    std::size_t trimmedEnd = end;
    while (trimmedEnd > 0 && rest[trimmedEnd - 1] == ' ') {
        --trimmedEnd;
    }
    line.text = rest.substr(0, trimmedEnd);
    // Bytes past the scanned ones are all U+0020 here, or the line is too long.
    line.readable = line.readable && line.text.size() <= MaxSurveyLineChars;
    rest = end < rest.size() ? skipLeadingSpaces(rest.substr(end + 2)) : std::string_view();
    return line;
}

} // namespace norvessa
