#pragma once

// Format characters (Unicode category Cf: zero-width spaces and joiners, the
// direction marks and embeddings, the byte-order mark, the soft hyphen and
// the like) are invisible, yet they split numbers and reorder what a line
// shows. Survey text loses them wherever it enters the program: typed,
// pasted or dropped into the survey box, read from a well file, or given to
// norvessa-compute.

#include <string>
#include <string_view>

namespace norvessa {

// Whether the code point is a format character (Cf, Unicode 15.0).
bool isFormatCharacter(char32_t cp);

// UTF-8 `text` without its format characters; bytes that start no valid
// UTF-8 sequence are kept as they are.
std::string withoutFormatCharacters(std::string_view text);

// The same in place (the string only shrinks; nothing is copied when the text
// holds no format character).
void removeFormatCharacters(std::string& text);

} // namespace norvessa
