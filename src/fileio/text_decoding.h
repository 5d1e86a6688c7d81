#pragma once

// The well file's text encoding. Well files are GB18030; a file edited by
// hand on a UTF-8 desktop is taken as it was meant. Both the main window and
// norvessa-compute read files through here, so the same bytes give the same
// text in both. Conversion uses the C library's iconv.

#include <optional>
#include <string>
#include <string_view>

namespace norvessa {

// UTF-8 text of a well file's bytes: GB18030 when the bytes are valid
// GB18030; otherwise the bytes themselves when they are valid UTF-8;
// otherwise GB18030 with U+FFFD for every byte that starts no valid sequence.
// Nothing (and `error` set) only when the system has no GB18030 converter.
std::optional<std::string> decodeWellFileText(std::string_view bytes, std::string* error);

// GB18030 bytes of UTF-8 text (GB18030 covers all of Unicode). Nothing (and
// `error` set) when the system has no converter or the text is not UTF-8.
std::optional<std::string> encodeWellFileText(std::string_view utf8, std::string* error);

// Whether `bytes` are well-formed UTF-8.
bool isValidUtf8(std::string_view bytes);

} // namespace norvessa
