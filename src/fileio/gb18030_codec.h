#pragma once

// GB18030, the well file's encoding, without the system's converter: every
// code point U+0000 to U+10FFFF but the surrogates has one sequence of one,
// two or four bytes. The mapping is held in tables that
// tools/gen_gb18030_tables.cpp made once from glibc's iconv
// (gb18030_tables.inc); the tests check them against iconv again, every code
// point and every sequence.
//
// - one byte 0x00-0x7F: ASCII;
// - two bytes: lead 0x81-0xFE, trail 0x40-0x7E or 0x80-0xFE, by table;
// - four bytes: 0x81-0xFE, 0x30-0x39, 0x81-0xFE, 0x30-0x39, numbered by a
//   linear index; runs of consecutive indexes map to consecutive code points
//   (all of U+10000 to U+10FFFF is one run).

#include <cstddef>
#include <string>
#include <string_view>

namespace norvessa::gb18030 {

struct Decoded {
    char32_t codePoint = 0;
    std::size_t length = 0; // bytes taken; 0: `bytes` start no valid sequence
};

// The character at the start of `bytes`. A sequence cut off by the end of
// `bytes` is no valid sequence.
Decoded decodeOne(std::string_view bytes);

// Appends the GB18030 bytes of `codePoint`; false (nothing appended) for a
// surrogate or a value past U+10FFFF.
bool encodeOne(char32_t codePoint, std::string& out);

// UTF-8 of GB18030 `bytes` into `utf8`. An invalid or cut-off sequence makes
// it return false, unless `replace` is set: then its first byte becomes
// U+FFFD and decoding goes on with the next byte.
bool toUtf8(std::string_view bytes, std::string& utf8, bool replace);

// GB18030 of UTF-8 `utf8` into `bytes`; false when `utf8` is not well-formed
// UTF-8 (overlong forms, surrogates, values past U+10FFFF, cut-off sequences).
bool fromUtf8(std::string_view utf8, std::string& bytes);

} // namespace norvessa::gb18030
