#pragma once

// The well file's text encoding. The program writes GB18030; files saved by
// other editors come as UTF-8 (with or without a byte-order mark) or UTF-16.
// Some GB18030 texts are valid UTF-8 as well (卢 is C2 AC, which UTF-8 reads
// as ¬; 注水 reads as עˮ): the program marks exactly those files with
// GB18030's own byte-order mark, 84 31 95 33 (U+FEFF in GB18030), so they
// read back as saved, while every other file it writes is plain GB18030 and
// a UTF-8 file from another editor still reads as UTF-8.
// Both the main window and norvessa-compute read their input through here, so
// the same bytes give the same text in both. GB18030 is converted by the
// program's own codec (gb18030_codec.h); UTF-8 and UTF-16 are read here.

#include <optional>
#include <string>
#include <string_view>

namespace norvessa {

// GB18030's byte-order mark: the four-byte sequence of U+FEFF.
constexpr std::string_view Gb18030Mark = "\x84\x31\x95\x33";

enum class DecodeFailure {
    None,
    Unrecognised, // UTF-16 without a byte-order mark, or any NUL character
};

struct DecodedText {
    std::string text; // valid UTF-8 when `failure` is None, else empty
    DecodeFailure failure = DecodeFailure::None;
    bool ok() const { return failure == DecodeFailure::None; }
};

// UTF-8 text of a file's bytes, which it consumes:
// - a byte-order mark decides: EF BB BF is UTF-8, FF FE UTF-16 little-endian,
//   FE FF UTF-16 big-endian, 84 31 95 33 GB18030; the mark itself is dropped;
// - without a mark, bytes that are valid UTF-8 and hold at least one
//   multi-byte sequence are UTF-8 (辽河-1 saved by a UTF-8 editor); all other
//   bytes are GB18030, the program's own encoding (pure ASCII reads the same
//   either way);
// - a NUL byte anywhere (UTF-16 or UTF-32 without a mark always holds many),
//   or a NUL character after a UTF-16 mark, makes the encoding unrecognised:
//   no text (the file is refused rather than read as garbage);
// - within the chosen encoding, every byte (UTF-16: every code unit) that
//   starts no valid sequence becomes U+FFFD.
// Bytes that need no conversion are moved into the result, not copied.
DecodedText decodeText(std::string&& bytes);

// decodeText() for callers that keep their bytes; nothing (and `error` set to
// an English reason) when it fails.
std::optional<std::string> decodeWellFileText(std::string_view bytes, std::string* error);

// The well file's bytes of UTF-8 text: its GB18030 bytes, after the GB18030
// mark (Gb18030Mark) when decodeText() would not take those bytes as GB18030:
// when they hold a multi-byte sequence and are valid UTF-8 too, or start
// with a byte-order mark (锘 is EF BB). decodeText() then gives back every
// text without a NUL character. GB18030
// covers Unicode, but the mapping the
// codec holds has no code for a few private-use characters (U+E831, U+E864
// and others that GB18030-2005 gave to characters Unicode later encoded).
// Nothing (and `error` set) when the text is not UTF-8 or holds such a
// character.
std::optional<std::string> encodeWellFileText(std::string_view utf8, std::string* error);

// Whether `bytes` are well-formed UTF-8.
bool isValidUtf8(std::string_view bytes);

} // namespace norvessa
