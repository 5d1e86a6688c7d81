// The Cf table and a single pass over UTF-8 that drops what it lists.
#include "format_characters.h"

#include "utf8.h"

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

// Where the first format character of `text` starts, or text.size().
std::size_t firstFormatCharacter(std::string_view text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Every format character lies at U+00AD or above: its first byte is
        // C2 or higher, so ASCII bytes are passed over at once.
        if (static_cast<unsigned char>(text[i]) < 0xC2)
            continue;
        const Utf8Sequence s = utf8SequenceAt(text, i);
        if (s.length > 0 && isFormatCharacter(s.codePoint))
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
            const Utf8Sequence s = utf8SequenceAt(text, src);
            if (s.length > 0) {
                if (!isFormatCharacter(s.codePoint)) {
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
