#pragma once

// Text that arrives in the survey box by typing or pasting, brought into the
// form a survey line is written in before the box takes it:
// - fullWidthToAscii(): the full-width digits "０" to "９", the full-width
//   comma "，" and the full-width full stop "．" that a Chinese input method
//   types in full-width mode become "0" to "9", "," and ".";
// - typedSurveyText(): the same, after the invisible format characters
//   (engine/format_characters.h) are dropped;
// - pastedSurveyText(): typedSurveyText(), and rows copied from a spreadsheet
//   (cells separated by tabs) become comma-separated survey lines.
// Texts are UTF-8; everything else passes byte for byte.

#include <string>
#include <string_view>

namespace norvessa {

// The full-width digits, comma and full stop replaced by their ASCII forms.
std::string fullWidthToAscii(std::string_view text);

// Typed text without its format characters, then through fullWidthToAscii().
std::string typedSurveyText(std::string_view text);

// A pasted text after typedSurveyText(), without the lines at its top that
// hold no digit at all (a header row "井深	井斜	方位", a title, empty lines)
// when a line below them holds one, and with every spreadsheet row turned
// into a survey line. A line is a spreadsheet row when it holds a tab and each
// of its cells, without the blanks around it, is either empty or a number
// cell (digits with ".", "+", "-", "e" or "E" only, at least one digit):
// - its number cells are joined with single commas, so several tabs, or a tab
//   with blanks beside it, make one separator, and empty cells before, between
//   and after the numbers are dropped;
// - any other line (a row of text further down, a cell holding a comma or a
//   letter, a line without tabs) is kept as it stands, so the computation
//   reports it;
// - line breaks (CR LF, LF or a lone CR) are kept, except that a text in
//   which at least one row was turned loses the one line break at its very
//   end, which a spreadsheet puts after the last row it copies.
// A text without any tab therefore changes only by typedSurveyText() and the
// lines left out at its top. Applying
// the function to its own result changes nothing more.
std::string pastedSurveyText(std::string_view text);

} // namespace norvessa
