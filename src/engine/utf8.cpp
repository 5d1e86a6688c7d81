/*
 * Decodes one code point from UTF-8 bytes and encodes one back, keeping no state between calls.
 * Decoding takes the length from the lead byte, folds in six bits per continuation byte and checks
 * the range last. Malformed input yields length 0, so a caller that steps by the length must treat
 * 0 separately or it stays on the same byte.
 */
#include "utf8.h"

namespace norvessa {

Utf8Sequence utf8SequenceAt(std::string_view text, std::size_t i)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char c = byte(i);
    if (c < 0x80)
        return {c, 1};
    std::size_t len = 0;
    char32_t cp = 0;
    // C0 and C1 could start only overlong forms, so they fall to the last branch along with stray
    // continuation bytes.
    if (c >= 0xC2 && c <= 0xDF) {
        len = 2;
        cp = c & 0x1Fu;
    } else if (c >= 0xE0 && c <= 0xEF) {
        len = 3;
        cp = c & 0x0Fu;
    } else if (c >= 0xF0 && c <= 0xF4) {
        len = 4;
        cp = c & 0x07u;
    } else {
        return {};
    }
    if (i + len > text.size())
        return {};
    for (std::size_t k = 1; k < len; ++k) {
        const unsigned char t = byte(i + k);
        if ((t & 0xC0u) != 0x80u)
            return {};
        // EF BC 8C builds up as F, 3FC, FF0C.
        cp = (cp << 6) | (t & 0x3Fu);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
    constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < smallest[len] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF)
        return {};
    return {cp, len};
}

void appendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

} // namespace norvessa
