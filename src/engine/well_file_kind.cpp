// Telling a bare survey from a well file, and reading a bare survey.
#include "well_file_kind.h"

#include "survey_parser.h"

#include <string>

namespace norvessa {
namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n';
}
bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// True when the whole field, blanks aside, is one number: an optional sign,
// digits with an optional "." (at least one digit in all), an optional
// exponent with digits; and the number fits a double.
bool isWholeNumber(std::string_view field)
{
    std::string s;
    for (char c : field) {
        if (!isBlank(c)) {
            s.push_back(c);
        }
    }
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        ++i;
    }
    bool digits = false;
    while (i < s.size() && isDigit(s[i])) {
        ++i;
        digits = true;
    }
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && isDigit(s[i])) {
            ++i;
            digits = true;
        }
    }
    if (!digits) {
        return false;
    }
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
            ++i;
        }
        if (i == s.size() || !isDigit(s[i])) {
            return false;
        }
        while (i < s.size() && isDigit(s[i])) {
            ++i;
        }
    }
    return i == s.size() && readLenientNumber(field).has_value();
}

// A byte-order mark some editors put before UTF-8 text: no content.
std::string_view withoutByteOrderMark(std::string_view text)
{
    constexpr std::string_view Bom = "\xEF\xBB\xBF";
    return text.substr(0, Bom.size()) == Bom ? text.substr(Bom.size()) : text;
}

} // namespace

bool isBareSurveyText(std::string_view text)
{
    text = withoutByteOrderMark(text);
    const std::string_view line = text.substr(0, text.find_first_of("\r\n"));
    const std::size_t first = line.find_first_not_of(" \t");
    if (first != std::string_view::npos && line[first] == '"') {
        return false;
    }
    const std::size_t c1 = line.find(',');
    if (c1 == std::string_view::npos) {
        return false;
    }
    const std::size_t c2 = line.find(',', c1 + 1);
    if (c2 == std::string_view::npos || line.find(',', c2 + 1) != std::string_view::npos) {
        return false;
    }
    return isWholeNumber(line.substr(0, c1)) && isWholeNumber(line.substr(c1 + 1, c2 - c1 - 1)) &&
           isWholeNumber(line.substr(c2 + 1));
}

std::optional<WellFileContent> readWellOrSurveyFile(std::string_view text, bool* badFacts,
                                                    bool* badDesign)
{
    if (!isBareSurveyText(text)) {
        return parseWellFile(text, badFacts, badDesign);
    }
    text = withoutByteOrderMark(text);
    WellFileContent content;
    // Lines end in CR LF, a lone LF or a lone CR; empty lines (or lines of
    // blanks and tabs) at the very end hold nothing and are left out.
    const std::size_t last = text.find_last_not_of(" \t\r\n");
    std::size_t end = last + 1; // the first line holds a number, so last exists
    while (end < text.size() && text[end] != '\r' && text[end] != '\n') {
        ++end;
    }
    std::string_view rest = text.substr(0, end);
    while (!rest.empty()) {
        const std::size_t br = rest.find_first_of("\r\n");
        content.surveyText.append(rest.substr(0, br));
        content.surveyText += "\r\n";
        if (br == std::string_view::npos) {
            break;
        }
        const std::size_t next =
            rest[br] == '\r' && br + 1 < rest.size() && rest[br + 1] == '\n' ? br + 2 : br + 1;
        rest = rest.substr(next);
    }
    return content;
}

} // namespace norvessa
