// gen_gb18030_tables: writes the GB18030 tables of src/fileio/gb18030_tables.inc
// from the system's iconv. It is not run by the build; run it once on a
// glibc system and commit what it writes:
//
//     gen_gb18030_tables > src/fileio/gb18030_tables.inc
//
// What it asks iconv:
// - every one-byte and two-byte sequence, decoded: the one-byte code points
//   and the 126 × 190 two-byte table (0 where a pair is no character);
// - every four-byte sequence, decoded: kept as runs of consecutive linear
//   indexes that map to consecutive code points;
// - every code point, encoded: where iconv's choice differs from the first
//   sequence that decodes to it (or no sequence decodes to it), an exception.
// tests/fileio/test_gb18030_codec.cpp checks the tables against iconv again.

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include <iconv.h>

namespace {

class Converter {
public:
    Converter(const char* to, const char* from) : m_cd(::iconv_open(to, from)) {}
    ~Converter()
    {
        if (m_cd != reinterpret_cast<iconv_t>(-1))
            ::iconv_close(m_cd);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    bool valid() const { return m_cd != reinterpret_cast<iconv_t>(-1); }

    // The whole of `in` converted, or false when any of it is invalid.
    bool convert(const std::string& in, std::string& out)
    {
        ::iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        char buffer[64];
        char* src = const_cast<char*>(in.data());
        std::size_t srcLeft = in.size();
        char* dst = buffer;
        std::size_t dstLeft = sizeof buffer;
        if (::iconv(m_cd, &src, &srcLeft, &dst, &dstLeft) == static_cast<std::size_t>(-1))
            return false;
        out.assign(buffer, static_cast<std::size_t>(dst - buffer));
        return srcLeft == 0;
    }

private:
    iconv_t m_cd;
};

// The single code point of UTF-32LE `utf32`, or -1 when it holds not exactly one.
long singleCodePoint(const std::string& utf32)
{
    if (utf32.size() != 4)
        return -1;
    std::uint32_t cp = 0;
    for (int k = 3; k >= 0; --k)
        cp = (cp << 8) | static_cast<unsigned char>(utf32[static_cast<std::size_t>(k)]);
    return static_cast<long>(cp);
}

std::string utf32le(std::uint32_t cp)
{
    std::string s(4, '\0');
    for (std::size_t k = 0; k < 4; ++k)
        s[k] = static_cast<char>((cp >> (8 * k)) & 0xFFu);
    return s;
}

// Consecutive four-byte linear indexes that decode to consecutive code points.
struct Run {
    std::uint32_t firstIndex;
    std::uint32_t firstCodePoint;
    std::uint32_t count;
};

} // namespace

int main()
{
    Converter decoder("UTF-32LE", "GB18030");
    Converter encoder("GB18030", "UTF-32LE");
    if (!decoder.valid() || !encoder.valid()) {
        std::fprintf(stderr, "gen_gb18030_tables: the system has no GB18030 converter\n");
        return 1;
    }
    std::string out;

    // First sequence that decodes to each code point, for the exceptions.
    std::map<std::uint32_t, std::string> firstSequence;

    std::vector<long> singles(256, -1);
    for (unsigned b = 0; b < 256; ++b) {
        const std::string in(1, static_cast<char>(b));
        if (decoder.convert(in, out))
            singles[b] = singleCodePoint(out);
        if (singles[b] >= 0)
            firstSequence.emplace(static_cast<std::uint32_t>(singles[b]), in);
    }

    std::vector<std::uint32_t> pairs;
    for (unsigned lead = 0x81; lead <= 0xFE; ++lead) {
        for (unsigned trail = 0x40; trail <= 0xFE; ++trail) {
            if (trail == 0x7F)
                continue;
            const std::string in{static_cast<char>(lead), static_cast<char>(trail)};
            long cp = -1;
            if (decoder.convert(in, out))
                cp = singleCodePoint(out);
            pairs.push_back(cp < 0 ? 0u : static_cast<std::uint32_t>(cp));
            if (cp >= 0)
                firstSequence.emplace(static_cast<std::uint32_t>(cp), in);
        }
    }

    std::vector<Run> runs;
    for (unsigned b1 = 0x81; b1 <= 0xFE; ++b1)
        for (unsigned b2 = 0x30; b2 <= 0x39; ++b2)
            for (unsigned b3 = 0x81; b3 <= 0xFE; ++b3)
                for (unsigned b4 = 0x30; b4 <= 0x39; ++b4) {
                    const std::string in{static_cast<char>(b1), static_cast<char>(b2),
                                         static_cast<char>(b3), static_cast<char>(b4)};
                    if (!decoder.convert(in, out))
                        continue;
                    const long cp = singleCodePoint(out);
                    if (cp < 0)
                        continue;
                    const std::uint32_t index =
                        (((b1 - 0x81) * 10 + (b2 - 0x30)) * 126 + (b3 - 0x81)) * 10 + (b4 - 0x30);
                    const auto code = static_cast<std::uint32_t>(cp);
                    if (!runs.empty() && runs.back().firstIndex + runs.back().count == index &&
                        runs.back().firstCodePoint + runs.back().count == code)
                        ++runs.back().count;
                    else
                        runs.push_back({index, code, 1});
                    firstSequence.emplace(code, in);
                }

    // Code points whose encoding is not the first sequence decoding to them.
    std::vector<std::pair<std::uint32_t, std::string>> exceptions;
    for (std::uint32_t cp = 0; cp <= 0x10FFFF; ++cp) {
        if (cp >= 0xD800 && cp <= 0xDFFF)
            continue;
        std::string encoded;
        const bool ok = encoder.convert(utf32le(cp), encoded);
        const auto first = firstSequence.find(cp);
        if (!ok && first == firstSequence.end())
            continue;
        if (ok && first != firstSequence.end() && first->second == encoded)
            continue;
        exceptions.emplace_back(cp, ok ? encoded : std::string());
    }

    std::printf(
        "// Generated by tools/gen_gb18030_tables.cpp from the system's iconv; do not edit.\n");
    std::printf("// One-byte code points (-1: no character).\n");
    std::printf("constexpr std::int32_t SingleByteCodePoints[256] = {");
    for (unsigned b = 0; b < 256; ++b)
        std::printf("%s%ld,", b % 16 == 0 ? "\n    " : " ", singles[b]);
    std::printf("\n};\n\n");

    std::printf(
        "// Two-byte code points by (lead - 0x81) * 190 + trail index (0: no character).\n");
    std::printf("constexpr std::uint32_t TwoByteCodePoints[%zu] = {", pairs.size());
    for (std::size_t k = 0; k < pairs.size(); ++k)
        std::printf("%s0x%04X,", k % 10 == 0 ? "\n    " : " ", static_cast<unsigned>(pairs[k]));
    std::printf("\n};\n\n");

    std::printf("// Four-byte runs: first linear index, first code point, length.\n");
    std::printf("constexpr FourByteRun FourByteRuns[%zu] = {\n", runs.size());
    for (const Run& r : runs)
        std::printf("    {%u, 0x%04X, %u},\n", static_cast<unsigned>(r.firstIndex),
                    static_cast<unsigned>(r.firstCodePoint), static_cast<unsigned>(r.count));
    std::printf("};\n\n");

    std::printf("// Code points encoded otherwise than by the first sequence decoding to them\n");
    std::printf("// (length 0: not encodable).\n");
    std::printf("constexpr EncodingException EncodingExceptions[%zu] = {\n",
                exceptions.empty() ? std::size_t{1} : exceptions.size());
    if (exceptions.empty())
        std::printf("    {0xFFFFFFFF, 0, {0, 0, 0, 0}},\n");
    for (const auto& [cp, bytes] : exceptions) {
        std::printf("    {0x%04X, %zu, {", static_cast<unsigned>(cp), bytes.size());
        for (std::size_t k = 0; k < 4; ++k)
            std::printf("%s0x%02X", k ? ", " : "",
                        k < bytes.size() ? static_cast<unsigned char>(bytes[k]) : 0u);
        std::printf("}},\n");
    }
    std::printf("};\n");
    return 0;
}
