// The Cf table and a single pass over UTF-8 that drops what it lists.
#include "format_characters.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

namespace norvessa {

namespace {

struct Range {
    char32_t first;
    char32_t last;
};

// General category Cf of Unicode 15.0, in order.
constexpr Range FormatRanges[] = {
    {0x00AD, 0x00AD},   {0x0600, 0x0605},   {0x061C, 0x061C},   {0x06DD, 0x06DD},
    {0x070F, 0x070F},   {0x0890, 0x0891},   {0x08E2, 0x08E2},   {0x180E, 0x180E},
    {0x200B, 0x200F},   {0x202A, 0x202E},   {0x2060, 0x2064},   {0x2066, 0x206F},
    {0xFEFF, 0xFEFF},   {0xFFF9, 0xFFFB},   {0x110BD, 0x110BD}, {0x110CD, 0x110CD},
    {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0001, 0xE0001},
    {0xE0020, 0xE007F},
};

// The code point and length of a well-formed UTF-8 sequence of two or more
// bytes at `i`; length 0 for ASCII and for bytes that start no such sequence.
struct Sequence {
    char32_t cp = 0;
    std::size_t length = 0;
};

Sequence multiByteAt(std::string_view text, std::size_t i)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char c = byte(i);
    std::size_t len = 0;
    char32_t cp = 0;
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
        cp = (cp << 6) | (t & 0x3Fu);
    }
    const char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < smallest[len] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF)
        return {};
    return {cp, len};
}

// Where the first format character of `text` starts, or text.size().
std::size_t firstFormatCharacter(std::string_view text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Every format character lies at U+00AD or above: its first byte is
        // C2 or higher, so ASCII bytes are passed over at once.
        if (static_cast<unsigned char>(text[i]) < 0xC2)
            continue;
        const Sequence s = multiByteAt(text, i);
        if (s.length > 0 && isFormatCharacter(s.cp))
            return i;
    }
    return text.size();
}

} // namespace

bool isFormatCharacter(char32_t cp)
{
    const auto after = std::upper_bound(std::begin(FormatRanges), std::end(FormatRanges), cp,
                                        [](char32_t v, const Range& r) { return v < r.first; });
    return after != std::begin(FormatRanges) && cp <= std::prev(after)->last;
}

std::string withoutFormatCharacters(std::string_view text)
{
    std::string out(text);
    removeFormatCharacters(out);
    return out;
}

void removeFormatCharacters(std::string& text)
{
    std::size_t src = firstFormatCharacter(text);
    if (src == text.size())
        return;
    std::size_t dst = src;
    while (src < text.size()) {
        if (static_cast<unsigned char>(text[src]) >= 0xC2) {
            const Sequence s = multiByteAt(text, src);
            if (s.length > 0) {
                if (!isFormatCharacter(s.cp)) {
                    for (std::size_t k = 0; k < s.length; ++k)
                        text[dst++] = text[src + k];
                }
                src += s.length;
                continue;
            }
        }
        text[dst++] = text[src++];
    }
    text.resize(dst);
}

} // namespace norvessa
