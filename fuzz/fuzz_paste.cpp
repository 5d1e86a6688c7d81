// The survey box's normalisers on arbitrary text (made valid UTF-8 first, as
// every text the box is given is): typedSurveyText() and pastedSurveyText()
// are idempotent, leave no format character and no full-width digit, comma
// or full stop behind, and change a text without tabs only as typing does;
// the format-character removal agrees with itself in place and by copy; and
// firstOverlongLine() names exactly the first line a plain recount finds too
// long. Any breach aborts.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/format_characters.h"
#include "engine/survey_line_rules.h"
#include "engine/survey_text_normalise.h"
#include "fileio/text_decoding.h"

namespace {

void check(bool ok)
{
    if (!ok) {
        std::abort();
    }
}

// Code points of valid UTF-8, one at a time.
template <typename F> void forEachCodePoint(std::string_view text, F&& f)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        const std::size_t len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        char32_t cp = len == 1 ? c : c & (0xFFu >> (len + 1));
        for (std::size_t k = 1; k < len; ++k) {
            cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3Fu);
        }
        f(cp);
        i += len;
    }
}

void checkNormalised(std::string_view out)
{
    check(norvessa::isValidUtf8(out));
    forEachCodePoint(out, [](char32_t cp) {
        check(!norvessa::isFormatCharacter(cp));
        check(cp != 0xFF0C && cp != 0xFF0E && !(cp >= 0xFF10 && cp <= 0xFF19));
    });
}

// The first line of more than MaxSurveyLineChars code points, counted
// plainly: breaks at CR LF, CR, LF, U+2028 and U+2029.
std::size_t recountOverlong(std::string_view text)
{
    std::size_t line = 1;
    std::size_t chars = 0;
    std::size_t found = 0;
    bool afterCr = false;
    forEachCodePoint(text, [&](char32_t cp) {
        if (found != 0) {
            return;
        }
        if (cp == '\n' && afterCr) {
            afterCr = false; // the LF of a CR LF
            return;
        }
        afterCr = cp == '\r';
        if (cp == '\r' || cp == '\n' || cp == 0x2028 || cp == 0x2029) {
            ++line;
            chars = 0;
        } else if (++chars > norvessa::MaxSurveyLineChars) {
            found = line;
        }
    });
    return found;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    const std::string raw(reinterpret_cast<const char*>(bytes), size);
    // Valid UTF-8 as the box holds it: the decoder's text, or the bytes
    // themselves when it refuses them (NUL bytes are valid UTF-8).
    norvessa::DecodedText decoded = norvessa::decodeText(std::string(raw));
    if (!decoded.ok()) {
        if (!norvessa::isValidUtf8(raw)) {
            return 0;
        }
        decoded.text = raw;
    }
    const std::string& text = decoded.text;

    const std::string without = norvessa::withoutFormatCharacters(text);
    std::string inPlace = text;
    norvessa::removeFormatCharacters(inPlace);
    check(inPlace == without);
    check(norvessa::withoutFormatCharacters(without) == without);

    const std::string typed = norvessa::typedSurveyText(text);
    checkNormalised(typed);
    check(norvessa::typedSurveyText(typed) == typed);

    const std::string pasted = norvessa::pastedSurveyText(text);
    checkNormalised(pasted);
    check(norvessa::pastedSurveyText(pasted) == pasted);
    if (typed.find('\t') == std::string::npos) {
        // Only the lines at the top without a digit are left out.
        check(pasted.size() <= typed.size() &&
              typed.compare(typed.size() - pasted.size(), std::string::npos, pasted) == 0);
        check(typed.find_first_of("0123456789") >= typed.size() - pasted.size());
    }

    check(norvessa::firstOverlongLine(pasted) == recountOverlong(pasted));
    check(norvessa::firstOverlongLine(text) == recountOverlong(text));
    return 0;
}
