/*
 * Converts between GB18030 and Unicode by table lookup. Decoding chooses the sequence length from
 * the first two bytes, then reads the code point from a table or computes it from a run of
 * four-byte indexes. Encoding tries the exceptions, ASCII, the two-byte table and the four-byte
 * runs in that order, using reverse tables built once from the decoding ones. The whole-text
 * functions repeat these single-character steps and advance by the length each one reports.
 */
#include "gb18030_codec.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/utf8.h"

namespace norvessa::gb18030 {

namespace {

// Within a run, index and code point keep a constant distance, so one offset serves both
// directions.
struct FourByteRun {
    std::uint32_t firstIndex;
    std::uint32_t firstCodePoint;
    std::uint32_t count;
};

// A code point whose encoding does not follow from the reverse tables; length 0 means it has none.
struct EncodingException {
    std::uint32_t codePoint;
    std::uint32_t length;
    unsigned char bytes[4];
};

#include "gb18030_tables.inc"

constexpr std::uint32_t TrailsPerLead = 190; // 0x40-0x7E and 0x80-0xFE
constexpr char32_t LastCodePoint = 0x10FFFF;

bool inRange(unsigned char c, unsigned char low, unsigned char high)
{
    return c >= low && c <= high;
}

std::uint32_t twoByteSlot(unsigned char lead, unsigned char trail)
{
    // Trail 0x7F is not used, so later trails move down by one: 0x7E gives 62 and 0x80 gives 63.
    // Lead 0x82 with trail 0x40 starts the next row at 190.
    return (lead - 0x81u) * TrailsPerLead + (trail < 0x7F ? trail - 0x40u : trail - 0x41u);
}

Decoded decodeFourBytes(std::string_view bytes)
{
    if (bytes.size() < 4)
        return {};
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(bytes[k]); };
    // The first two bytes were already checked by decodeOne, which must stay so for the
    // subtractions below not to wrap.
    if (!inRange(b(2), 0x81, 0xFE) || !inRange(b(3), 0x30, 0x39))
        return {};
    // A mixed-radix number whose last three digits have 10, 126 and 10 values: 81 30 81 30 is 0,
    // and 81 30 82 31 is (0 * 126 + 1) * 10 + 1 = 11.
    const std::uint32_t index =
        (((b(0) - 0x81u) * 10 + (b(1) - 0x30u)) * 126 + (b(2) - 0x81u)) * 10 + (b(3) - 0x30u);
    const auto* end = std::end(FourByteRuns);
    // Finds the first run starting past `index`, so the one before it is the only candidate. This
    // relies on FourByteRuns being sorted by firstIndex.
    const auto* run =
        std::upper_bound(std::begin(FourByteRuns), end, index,
                         [](std::uint32_t i, const FourByteRun& r) { return i < r.firstIndex; });
    if (run == std::begin(FourByteRuns))
        return {};
    --run;
    // Indexes in a gap between two runs have no character.
    if (index - run->firstIndex >= run->count)
        return {};
    return {static_cast<char32_t>(run->firstCodePoint + (index - run->firstIndex)), 4};
}

// Reverse tables, built on first use from the decoding tables.
struct EncodingTables {
    std::vector<std::pair<std::uint32_t, std::uint16_t>> twoByte; // code point, lead << 8 | trail
    std::vector<FourByteRun> fourByteByCodePoint;

    EncodingTables()
    {
        twoByte.reserve(std::size(TwoByteCodePoints));
        for (std::uint32_t slot = 0; slot < std::size(TwoByteCodePoints); ++slot) {
            if (TwoByteCodePoints[slot] == 0)
                continue;
            const std::uint32_t lead = 0x81 + slot / TrailsPerLead;
            const std::uint32_t t = slot % TrailsPerLead;
            // Undoes twoByteSlot, again stepping over 0x7F: remainder 62 gives 0x7E and 63 gives
            // 0x80.
            const std::uint32_t trail = t < 0x3F ? 0x40 + t : 0x41 + t;
            twoByte.emplace_back(TwoByteCodePoints[slot],
                                 static_cast<std::uint16_t>(lead << 8 | trail));
        }
        // The first sequence decoding to a code point is its encoding.
        std::stable_sort(twoByte.begin(), twoByte.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        // The decoding runs are ordered by index; encoding searches by code point and needs its
        // own order.
        fourByteByCodePoint.assign(std::begin(FourByteRuns), std::end(FourByteRuns));
        std::stable_sort(fourByteByCodePoint.begin(), fourByteByCodePoint.end(),
                         [](const FourByteRun& a, const FourByteRun& b) {
                             return a.firstCodePoint < b.firstCodePoint;
                         });
    }
};

const EncodingTables& encodingTables()
{
    // Built on the first call only; the language makes this initialisation safe when several
    // threads arrive together.
    static const EncodingTables tables;
    return tables;
}

void appendFourBytes(std::uint32_t index, std::string& out)
{
    // Peels the digits off from the last byte to the first, the reverse of decodeFourBytes: 11
    // leaves 1, 1, 0, 0 and gives 81 30 82 31.
    const std::uint32_t b4 = index % 10;
    index /= 10;
    const std::uint32_t b3 = index % 126;
    index /= 126;
    const std::uint32_t b2 = index % 10;
    const std::uint32_t b1 = index / 10;
    out += static_cast<char>(0x81 + b1);
    out += static_cast<char>(0x30 + b2);
    out += static_cast<char>(0x81 + b3);
    out += static_cast<char>(0x30 + b4);
}

} // namespace

Decoded decodeOne(std::string_view bytes)
{
    if (bytes.empty())
        return {};
    const auto lead = static_cast<unsigned char>(bytes[0]);
    // A negative entry marks a byte that is no character by itself.
    if (SingleByteCodePoints[lead] >= 0)
        return {static_cast<char32_t>(SingleByteCodePoints[lead]), 1};
    if (!inRange(lead, 0x81, 0xFE) || bytes.size() < 2)
        return {};
    const auto second = static_cast<unsigned char>(bytes[1]);
    // A digit as second byte is never a two-byte trail, so it alone settles the four-byte form.
    if (inRange(second, 0x30, 0x39))
        return decodeFourBytes(bytes);
    if (!inRange(second, 0x40, 0xFE) || second == 0x7F)
        return {};
    const std::uint32_t cp = TwoByteCodePoints[twoByteSlot(lead, second)];
    if (cp == 0)
        return {};
    return {static_cast<char32_t>(cp), 2};
}

bool encodeOne(char32_t codePoint, std::string& out)
{
    if (codePoint > LastCodePoint || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return false;
    // These come before every table, since a later lookup could otherwise return a different
    // sequence or accept a code point that must fail.
    for (const EncodingException& e : EncodingExceptions) {
        if (e.codePoint != codePoint)
            continue;
        if (e.length == 0)
            return false;
        out.append(reinterpret_cast<const char*>(e.bytes), e.length);
        return true;
    }
    // The bound is tested first and keeps the table index in range.
    if (codePoint < 0x80 &&
        SingleByteCodePoints[codePoint] == static_cast<std::int32_t>(codePoint)) {
        out += static_cast<char>(codePoint);
        return true;
    }
    const EncodingTables& tables = encodingTables();
    // Lands on the first of equal code points, which the stable sort left as the lowest byte
    // sequence.
    const auto two =
        std::lower_bound(tables.twoByte.begin(), tables.twoByte.end(), codePoint,
                         [](const auto& entry, char32_t cp) { return entry.first < cp; });
    if (two != tables.twoByte.end() && two->first == codePoint) {
        out += static_cast<char>(two->second >> 8);
        out += static_cast<char>(two->second & 0xFF);
        return true;
    }
    const auto& runs = tables.fourByteByCodePoint;
    auto run =
        std::upper_bound(runs.begin(), runs.end(), codePoint,
                         [](char32_t cp, const FourByteRun& r) { return cp < r.firstCodePoint; });
    if (run == runs.begin())
        return false;
    --run;
    if (codePoint - run->firstCodePoint >= run->count)
        return false;
    appendFourBytes(run->firstIndex + (codePoint - run->firstCodePoint), out);
    return true;
}

bool toUtf8(std::string_view bytes, std::string& utf8, bool replace)
{
    utf8.clear();
    // Two-byte characters often become three UTF-8 bytes, hence half as much again; the string
    // still grows if that falls short.
    utf8.reserve(bytes.size() + bytes.size() / 2);
    std::size_t i = 0;
    while (i < bytes.size()) {
        const Decoded d = decodeOne(bytes.substr(i));
        if (d.length == 0) {
            if (!replace)
                return false;
            utf8 += "\xEF\xBF\xBD"; // U+FFFD
            // Only one byte is skipped, so a valid character after a stray lead survives: 81 20
            // becomes U+FFFD and a space.
            ++i;
            continue;
        }
        appendUtf8(utf8, d.codePoint);
        i += d.length;
    }
    return true;
}

bool fromUtf8(std::string_view utf8, std::string& bytes)
{
    bytes.clear();
    bytes.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const Utf8Sequence s = utf8SequenceAt(utf8, i);
        // On failure `bytes` keeps what was converted so far, so callers must go by the result.
        if (s.length == 0 || !encodeOne(s.codePoint, bytes))
            return false;
        i += s.length;
    }
    return true;
}

} // namespace norvessa::gb18030
