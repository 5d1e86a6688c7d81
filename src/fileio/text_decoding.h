#pragma once

// The well file's text encoding. The program writes GB18030; files saved by
// other editors come as UTF-8 (with or without a byte-order mark) or UTF-16.
// Both the main window and norvessa-compute read their input through here, so
// the same bytes give the same text in both. GB18030 is converted by the
// program's own codec (gb18030_codec.h); UTF-8 and UTF-16 are read here.

#include <optional>
#include <string>
#include <string_view>

namespace norvessa {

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
//   FE FF UTF-16 big-endian; the mark itself is dropped;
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

// GB18030 bytes of UTF-8 text. GB18030 covers Unicode, but the mapping the
// codec holds has no code for a few private-use characters (U+E831, U+E864
// and others that GB18030-2005 gave to characters Unicode later encoded).
// Nothing (and `error` set) when the text is not UTF-8 or holds such a
// character.
std::optional<std::string> encodeWellFileText(std::string_view utf8, std::string* error);

// Whether `bytes` are well-formed UTF-8.
bool isValidUtf8(std::string_view bytes);

} // namespace norvessa
