#include "text_decoding.h"

#include <cerrno>
#include <cstdint>
#include <cstring>

#include <iconv.h>

namespace norvessa {

namespace {

constexpr const char* WellFileEncoding = "GB18030";
constexpr std::string_view Replacement = "\xEF\xBF\xBD"; // U+FFFD in UTF-8

class Converter {
public:
    Converter(const char* to, const char* from) : m_cd(::iconv_open(to, from)) {}
    ~Converter()
    {
        if (valid())
            ::iconv_close(m_cd);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool valid() const { return m_cd != reinterpret_cast<iconv_t>(-1); }

    // Converts all of `in`. An invalid or incomplete sequence stops the
    // conversion and returns false unless `replace` is set, in which case its
    // first byte becomes U+FFFD and the conversion goes on.
    bool convert(std::string_view in, std::string& out, bool replace)
    {
        out.clear();
        out.reserve(in.size() * 3 / 2 + 16);
        char* src = const_cast<char*>(in.data());
        std::size_t srcLeft = in.size();
        char buffer[16384];
        while (srcLeft > 0) {
            char* dst = buffer;
            std::size_t dstLeft = sizeof buffer;
            const std::size_t rc = ::iconv(m_cd, &src, &srcLeft, &dst, &dstLeft);
            out.append(buffer, static_cast<std::size_t>(dst - buffer));
            if (rc != static_cast<std::size_t>(-1))
                continue;
            if (errno == E2BIG)
                continue;
            if (!replace)
                return false;
            out.append(Replacement);
            ++src;
            --srcLeft;
            ::iconv(m_cd, nullptr, nullptr, nullptr, nullptr); // reset the shift state
        }
        return true;
    }

private:
    iconv_t m_cd;
};

bool noConverter(std::string* error)
{
    if (error)
        *error = "the system has no GB18030 converter";
    return false;
}

// Whether every character of UTF-8 `text` is in GB2312 (ASCII and the
// 6,763 common hanzi with their signs).
bool isCommonGbText(std::string_view text)
{
    Converter toGb2312("GB2312", "UTF-8");
    std::string ignored;
    return toGb2312.valid() && toGb2312.convert(text, ignored, false);
}

} // namespace

bool isValidUtf8(std::string_view bytes)
{
    std::size_t i = 0;
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(bytes[k]); };
    while (i < bytes.size()) {
        const unsigned char c = byte(i);
        std::size_t len = 0;
        std::uint32_t cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if (c >= 0xC2 && c <= 0xDF) {
            len = 2;
            cp = c & 0x1Fu;
        } else if (c >= 0xE0 && c <= 0xEF) {
            len = 3;
            cp = c & 0x0Fu;
        } else if (c >= 0xF0 && c <= 0xF4) {
            len = 4;
            cp = c & 0x07u;
        } else {
            return false;
        }
        if (i + len > bytes.size())
            return false;
        for (std::size_t k = 1; k < len; ++k) {
            const unsigned char t = byte(i + k);
            if ((t & 0xC0u) != 0x80u)
                return false;
            cp = (cp << 6) | (t & 0x3Fu);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
        const std::uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < smallest[len] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF)
            return false;
        i += len;
    }
    return true;
}

std::optional<std::string> decodeWellFileText(std::string_view bytes, std::string* error)
{
    Converter fromGb("UTF-8", WellFileEncoding);
    if (!fromGb.valid()) {
        noConverter(error);
        return std::nullopt;
    }
    std::string text;
    if (fromGb.convert(bytes, text, false)) {
        if (!isValidUtf8(bytes) || isCommonGbText(text))
            return text;
        return std::string(bytes);
    }
    if (isValidUtf8(bytes))
        return std::string(bytes);
    fromGb.convert(bytes, text, true);
    return text;
}

std::optional<std::string> encodeWellFileText(std::string_view utf8, std::string* error)
{
    Converter toGb(WellFileEncoding, "UTF-8");
    if (!toGb.valid()) {
        noConverter(error);
        return std::nullopt;
    }
    std::string bytes;
    if (!toGb.convert(utf8, bytes, false)) {
        if (error)
            *error = "the text is not valid UTF-8";
        return std::nullopt;
    }
    return bytes;
}

} // namespace norvessa
