#pragma once

// UTF-8 one code point at a time: the one reading of well-formed UTF-8 (no
// overlong forms, no surrogates, nothing past U+10FFFF) that the file
// decoder, the GB18030 codec and the format-character filter share, and the
// one writing.

#include <cstddef>
#include <string>
#include <string_view>

namespace norvessa {

struct Utf8Sequence {
    char32_t codePoint = 0;
    std::size_t length = 0; // bytes; 0 when the bytes start no well-formed sequence
};

// The sequence that starts at byte `i` of `text` (i < text.size()); ASCII is
// a sequence of one byte. A sequence cut off by the end of `text` is none.
Utf8Sequence utf8SequenceAt(std::string_view text, std::size_t i);

// Appends the UTF-8 bytes of `codePoint`, which is at most U+10FFFF.
void appendUtf8(std::string& out, char32_t codePoint);

} // namespace norvessa
