// fullWidthToAscii() replaces three-byte UTF-8 sequences; pastedSurveyText()
// drops the format characters, then works line by line on the ASCII result.
#include "survey_text_normalise.h"

#include "format_characters.h"

#include <cstddef>

namespace norvessa {

namespace {

// U+FF0C "，", U+FF0E "．" and U+FF10..U+FF19 "０".."９" are EF BC 8C, EF BC 8E and
// EF BC 90..99 in UTF-8. EF is always the first byte of a sequence, so a match
// can never start inside another character.
constexpr unsigned char FullWidthLead1 = 0xEF;
constexpr unsigned char FullWidthLead2 = 0xBC;

// The ASCII form of the full-width sign whose last UTF-8 byte is `last`, or 0.
char asciiForFullWidth(unsigned char last)
{
    if (last >= 0x90 && last <= 0x99)
        return static_cast<char>('0' + (last - 0x90));
    if (last == 0x8C)
        return ',';
    if (last == 0x8E)
        return '.';
    return 0;
}

std::string_view trimBlanks(std::string_view cell)
{
    const std::size_t first = cell.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return cell.substr(first, cell.find_last_not_of(' ') - first + 1);
}

// The lines before the first line that holds a digit (a header row, a title
// above a table, empty lines) removed with their line breaks.
void dropLeadingLinesWithoutDigits(std::string& text)
{
    const std::size_t digit = text.find_first_of("0123456789");
    if (digit == std::string::npos)
        return; // no line holds a digit: the text stays as it is
    const std::size_t lineBreak = text.find_last_of("\r\n", digit);
    if (lineBreak != std::string::npos)
        text.erase(0, lineBreak + 1);
}

bool isNumberCell(std::string_view cell)
{
    bool digit = false;
    for (const char c : cell) {
        if (c >= '0' && c <= '9')
            digit = true;
        else if (c != '.' && c != '+' && c != '-' && c != 'e' && c != 'E')
            return false;
    }
    return digit;
}

// The survey line of a spreadsheet row appended to `out`; false, with `out`
// unchanged, when `line` is no such row.
bool appendRowAsSurveyLine(std::string_view line, std::string& out)
{
    if (line.find('\t') == std::string_view::npos)
        return false;
    const std::size_t start = out.size();
    bool first = true;
    std::size_t pos = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', pos);
        const std::string_view cell =
            trimBlanks(line.substr(pos, tab == std::string_view::npos ? line.npos : tab - pos));
        if (!cell.empty()) {
            if (!isNumberCell(cell)) {
                out.resize(start);
                return false;
            }
            if (!first)
                out += ',';
            out += cell;
            first = false;
        }
        if (tab == std::string_view::npos)
            break;
        pos = tab + 1;
    }
    if (first) { // only empty cells: no row of numbers
        out.resize(start);
        return false;
    }
    return true;
}

} // namespace

std::string fullWidthToAscii(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        if (i + 2 < text.size() && static_cast<unsigned char>(text[i]) == FullWidthLead1 &&
            static_cast<unsigned char>(text[i + 1]) == FullWidthLead2) {
            const char ascii = asciiForFullWidth(static_cast<unsigned char>(text[i + 2]));
            if (ascii != 0) {
                out += ascii;
                i += 3;
                continue;
            }
        }
        out += text[i];
        ++i;
    }
    return out;
}

std::string typedSurveyText(std::string_view text)
{
    return fullWidthToAscii(withoutFormatCharacters(text));
}

std::string pastedSurveyText(std::string_view text)
{
    std::string ascii = typedSurveyText(text);
    dropLeadingLinesWithoutDigits(ascii);
    if (ascii.find('\t') == std::string::npos)
        return ascii;

    const std::string_view all(ascii);
    std::string out;
    out.reserve(ascii.size());
    bool turned = false;
    std::size_t breakSize = 0; // of the last line break copied
    std::size_t pos = 0;
    while (pos < all.size()) {
        const std::size_t end = all.find_first_of("\r\n", pos);
        const std::string_view line = all.substr(pos, end == all.npos ? all.npos : end - pos);
        if (appendRowAsSurveyLine(line, out))
            turned = true;
        else
            out += line;
        if (end == all.npos) {
            breakSize = 0;
            break;
        }
        breakSize = (all[end] == '\r' && end + 1 < all.size() && all[end + 1] == '\n') ? 2 : 1;
        out += all.substr(end, breakSize);
        pos = end + breakSize;
    }
    if (turned)
        out.resize(out.size() - breakSize);
    return out;
}

} // namespace norvessa
