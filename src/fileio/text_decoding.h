#pragma once

// The well file's text encoding. Well files are GB18030; a file edited by
// hand on a UTF-8 desktop is taken as it was meant. Both the main window and
// norvessa-compute read files through here, so the same bytes give the same
// text in both. Conversion uses the C library's iconv.

#include <optional>
#include <string>
#include <string_view>

namespace norvessa {

// UTF-8 text of a well file's bytes:
// - bytes valid as GB18030 only: GB18030;
// - bytes valid as UTF-8 only: the bytes themselves;
// - valid as both (pure ASCII, and UTF-8 Chinese whose bytes happen to pair
//   up, such as 井号): GB18030 when every character it gives is one of the
//   common characters of GB2312, which the program's own files use; UTF-8
//   otherwise, since UTF-8 read as GB18030 yields rare characters (井号
//   would read 浜曞彿, whose second and third lie outside GB2312);
// - neither: GB18030 with U+FFFD for every byte that starts no valid sequence.
// Nothing (and `error` set) only when the system has no GB18030 converter.
std::optional<std::string> decodeWellFileText(std::string_view bytes, std::string* error);

// GB18030 bytes of UTF-8 text (GB18030 covers all of Unicode). Nothing (and
// `error` set) when the system has no converter or the text is not UTF-8.
std::optional<std::string> encodeWellFileText(std::string_view utf8, std::string* error);

// Whether `bytes` are well-formed UTF-8.
bool isValidUtf8(std::string_view bytes);

} // namespace norvessa
