/*
 * Converts file names between raw bytes and UTF-16 text so that bytes which are not UTF-8 survive
 * the trip. The decoder asks a strict validator for the sequence at each position and either
 * appends its code point or escapes a single byte. The encoder walks the text the other way,
 * telling escapes from real surrogate pairs. Both directions share one escape base, so a change to
 * it or to the validator's strictness affects the round trip.
 */
#include "file_name_bytes.h"

namespace norvessa {

namespace {

constexpr char16_t EscapeBase = 0xDC00;

// Length of the valid UTF-8 sequence starting at `at` (1 to 4), or 0 when the
// byte there does not start one: overlong forms, surrogates (ED A0..BF) and
// code points above U+10FFFF are invalid, as are cut-short sequences.
int validSequenceLength(const unsigned char* s, qsizetype size, qsizetype at, char32_t* code)
{
    // The caller must pass `at` below `size`; `code` is written only when the result is not 0.
    const unsigned char lead = s[at];
    if (lead < 0x80) {
        *code = lead;
        return 1;
    }
    int length = 0;
    char32_t value = 0;
    unsigned char low = 0x80; // allowed range of the second byte
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0F;
        if (lead == 0xE0)
            low = 0xA0; // no overlong form
        // Decoding ED B2 80 would give U+DC80, which fileNameBytes() turns into the single byte
        // 80, so the three bytes would be lost.
        if (lead == 0xED)
            high = 0x9F; // no surrogate
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07;
        if (lead == 0xF0)
            low = 0x90;
        if (lead == 0xF4)
            high = 0x8F; // nothing above U+10FFFF
    } else {
        return 0;
    }
    // Checked before the loop, which reads up to s[at + length - 1].
    if (at + length > size)
        return 0;
    for (int i = 1; i < length; ++i) {
        const unsigned char c = s[at + i];
        if (i == 1 ? (c < low || c > high) : (c < 0x80 || c > 0xBF))
            return 0;
        // E4 BA 95 builds up as 0x4, 0x13A, 0x4E95.
        value = (value << 6) | (c & 0x3F);
    }
    *code = value;
    return length;
}

} // namespace

QString fileNameFromBytes(const QByteArray& bytes)
{
    const auto* s = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype size = bytes.size();
    QString name;
    // Enough for any input: a sequence never yields more UTF-16 units than it has bytes (four
    // bytes give two).
    name.reserve(size);
    for (qsizetype at = 0; at < size;) {
        char32_t code = 0;
        const int length = validSequenceLength(s, size, at, &code);
        if (length == 0) {
            name.append(QChar(char16_t(EscapeBase + s[at])));
            // Only one byte is passed over, so the next may still start a sequence: C3 41 becomes
            // U+DCC3 and "A".
            ++at;
            continue;
        }
        if (code >= 0x10000) {
            name.append(QChar::highSurrogate(code));
            name.append(QChar::lowSurrogate(code));
        } else {
            name.append(QChar(char16_t(code)));
        }
        at += length;
    }
    return name;
}

QByteArray fileNameBytes(const QString& name)
{
    QByteArray bytes;
    bytes.reserve(name.size());
    const qsizetype size = name.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = name.at(i).unicode();
        char32_t code = c;
        // Pairs must be tested before escapes: U+1F480 is D83D DC80, and its second half alone
        // would read as the escaped byte 80.
        if (QChar::isHighSurrogate(c) && i + 1 < size && name.at(i + 1).isLowSurrogate()) {
            code = QChar::surrogateToUcs4(c, name.at(i + 1).unicode());
            ++i;
        } else if (c >= EscapeBase + 0x80 && c <= EscapeBase + 0xFF) {
            bytes.append(char(c - EscapeBase)); // an escaped byte
            continue;
        } else if (QChar::isSurrogate(c)) {
            code = 0xFFFD; // any other lone surrogate names no byte string
        }
        if (code < 0x80) {
            bytes.append(char(code));
        } else if (code < 0x800) {
            bytes.append(char(0xC0 | (code >> 6)));
            bytes.append(char(0x80 | (code & 0x3F)));
        } else if (code < 0x10000) {
            bytes.append(char(0xE0 | (code >> 12)));
            bytes.append(char(0x80 | ((code >> 6) & 0x3F)));
            bytes.append(char(0x80 | (code & 0x3F)));
        } else {
            bytes.append(char(0xF0 | (code >> 18)));
            bytes.append(char(0x80 | ((code >> 12) & 0x3F)));
            bytes.append(char(0x80 | ((code >> 6) & 0x3F)));
            bytes.append(char(0x80 | (code & 0x3F)));
        }
    }
    return bytes;
}

} // namespace norvessa
