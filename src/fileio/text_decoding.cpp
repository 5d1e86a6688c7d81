// decodeText() picks the encoding (byte-order mark, then UTF-8 validity) and
// converts: UTF-8 and UTF-16 by hand, GB18030 by the program's own codec.
#include "text_decoding.h"

#include <cstdint>
#include <cstring>
#include <utility>

#include "engine/utf8.h"
#include "gb18030_codec.h"

namespace norvessa {

namespace {

constexpr std::string_view Replacement = "\xEF\xBF\xBD"; // U+FFFD in UTF-8

constexpr std::string_view Utf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view Utf16LeMark = "\xFF\xFE";
constexpr std::string_view Utf16BeMark = "\xFE\xFF";

bool startsWith(std::string_view text, std::string_view prefix)
{
    return text.substr(0, prefix.size()) == prefix;
}

// UTF-8 bytes with every byte that starts no valid sequence replaced by
// U+FFFD; the bytes themselves when they are valid.
std::string sanitisedUtf8(std::string&& bytes)
{
    if (isValidUtf8(bytes))
        return std::move(bytes);
    std::string out;
    out.reserve(bytes.size() + 16);
    std::size_t i = 0;
    while (i < bytes.size()) {
        const std::size_t len = utf8SequenceAt(bytes, i).length;
        if (len == 0) {
            out += Replacement;
            ++i;
        } else {
            out.append(bytes, i, len);
            i += len;
        }
    }
    return out;
}

// UTF-16 code units (after the mark) as UTF-8. An unpaired surrogate and an
// odd last byte become U+FFFD; a NUL character refuses the text.
DecodedText fromUtf16(std::string_view units, bool bigEndian)
{
    const auto unitAt = [&](std::size_t i) {
        const auto b0 = static_cast<unsigned char>(units[i]);
        const auto b1 = static_cast<unsigned char>(units[i + 1]);
        return static_cast<std::uint32_t>(bigEndian ? (b0 << 8) | b1 : (b1 << 8) | b0);
    };
    DecodedText result;
    std::string& out = result.text;
    out.reserve(units.size() * 3 / 2 + 16);
    std::size_t i = 0;
    while (i + 1 < units.size()) {
        const std::uint32_t u = unitAt(i);
        i += 2;
        if (u == 0)
            return {std::string(), DecodeFailure::Unrecognised};
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units.size()) {
            const std::uint32_t low = unitAt(i);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                i += 2;
                appendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
                continue;
            }
        }
        if (u >= 0xD800 && u <= 0xDFFF)
            out += Replacement;
        else
            appendUtf8(out, u);
    }
    if (i < units.size())
        out += Replacement; // half a code unit at the end
    return result;
}

bool holdsMultiByteSequence(std::string_view bytes)
{
    for (const char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return true;
    }
    return false;
}

} // namespace

bool isValidUtf8(std::string_view bytes)
{
    std::size_t i = 0;
    while (i < bytes.size()) {
        const std::size_t len = utf8SequenceAt(bytes, i).length;
        if (len == 0)
            return false;
        i += len;
    }
    return true;
}

DecodedText decodeText(std::string&& bytes)
{
    const std::string_view view(bytes);
    if (startsWith(view, Utf16LeMark))
        return fromUtf16(view.substr(Utf16LeMark.size()), false);
    if (startsWith(view, Utf16BeMark))
        return fromUtf16(view.substr(Utf16BeMark.size()), true);
    if (std::memchr(bytes.data(), '\0', bytes.size()) != nullptr)
        return {std::string(), DecodeFailure::Unrecognised};
    if (startsWith(view, Gb18030Mark)) {
        DecodedText result;
        gb18030::toUtf8(view.substr(Gb18030Mark.size()), result.text, true);
        return result;
    }
    if (startsWith(view, Utf8Mark)) {
        bytes.erase(0, Utf8Mark.size());
        return {sanitisedUtf8(std::move(bytes)), DecodeFailure::None};
    }
    if (!holdsMultiByteSequence(view) || isValidUtf8(view))
        return {std::move(bytes), DecodeFailure::None};

    DecodedText result;
    gb18030::toUtf8(view, result.text, true);
    return result;
}

std::optional<std::string> decodeWellFileText(std::string_view bytes, std::string* error)
{
    DecodedText decoded = decodeText(std::string(bytes));
    switch (decoded.failure) {
    case DecodeFailure::None:
        return std::move(decoded.text);
    case DecodeFailure::Unrecognised:
        if (error)
            *error = "the text encoding is not recognised (UTF-16 or NUL characters)";
        break;
    }
    return std::nullopt;
}

std::optional<std::string> encodeWellFileText(std::string_view utf8, std::string* error)
{
    std::string bytes;
    if (!gb18030::fromUtf8(utf8, bytes)) {
        if (error)
            *error = isValidUtf8(utf8) ? "the text holds a character GB18030 has no code for"
                                       : "the text is not valid UTF-8";
        return std::nullopt;
    }
    // Bytes the reader would take as UTF-8, or whose start it would take as
    // a mark (锘 is EF BB, and 锘俊 starts EF BB BF), get the mark that says
    // GB18030. (FF FE and FE FF start no GB18030 sequence.)
    if ((holdsMultiByteSequence(bytes) && isValidUtf8(bytes)) || startsWith(bytes, Utf8Mark) ||
        startsWith(bytes, Gb18030Mark))
        bytes.insert(0, Gb18030Mark);
    return bytes;
}

} // namespace norvessa
