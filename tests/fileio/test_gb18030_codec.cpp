// The program's own GB18030 tables against the system's iconv: every code
// point encoded, every one-, two- and four-byte sequence decoded, and a few
// sequences whose bytes are known by heart.
#include "fileio/gb18030_codec.h"

#include <cstdint>
#include <string>

#include <iconv.h>

#include <QtTest>

using namespace norvessa;

namespace {

// One iconv conversion of a whole input; false when iconv refuses any of it.
class Iconv {
public:
    // iconv_open takes the target encoding first. A failed open throws nothing and leaves the
    // descriptor at -1, so valid() has to be checked before convert() is relied on.
    Iconv(const char* to, const char* from) : m_cd(::iconv_open(to, from)) {}
    ~Iconv()
    {
        // The failure value is no descriptor and must not reach iconv_close.
        if (valid())
            ::iconv_close(m_cd);
    }
    // The object owns its descriptor; a copy would close it a second time.
    Iconv(const Iconv&) = delete;
    Iconv& operator=(const Iconv&) = delete;
    bool valid() const { return m_cd != reinterpret_cast<iconv_t>(-1); }

    // Resets the descriptor first, so that a sequence refused or cut off in one call cannot affect
    // the next. When iconv fails, `out` keeps its old contents, so callers look at the result
    // before reading it.
    bool convert(const std::string& in, std::string& out)
    {
        ::iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        // Room for the single characters these tests pass in. An input whose output needs more
        // than 64 bytes makes iconv fail, which would read as a refusal.
        char buffer[64];
        char* src = const_cast<char*>(in.data());
        std::size_t srcLeft = in.size();
        char* dst = buffer;
        std::size_t dstLeft = sizeof buffer;
        // Covers a sequence cut off at the end as well as invalid bytes, so a lone lead byte is
        // refused too.
        if (::iconv(m_cd, &src, &srcLeft, &dst, &dstLeft) == static_cast<std::size_t>(-1))
            return false;
        // iconv moves dst past what it wrote, so its distance from buffer is the output length.
        out.assign(buffer, static_cast<std::size_t>(dst - buffer));
        return srcLeft == 0;
    }

private:
    iconv_t m_cd;
};

// Lowest byte first and without a mark: U+4E95 becomes 95 4E 00 00.
std::string utf32le(char32_t cp)
{
    std::string s(4, '\0');
    for (std::size_t k = 0; k < 4; ++k)
        s[k] = static_cast<char>((cp >> (8 * k)) & 0xFFu);
    return s;
}

// The one code point of UTF-32LE text, or -1.
long codePointOf(const std::string& utf32)
{
    if (utf32.size() != 4)
        return -1;
    std::uint32_t cp = 0;
    // Goes from the highest byte down: 95 4E 00 00 builds 0, 0, 0x4E, 0x4E95. Without the unsigned
    // cast a byte such as 0x95 could be sign-extended and spoil the upper bits.
    for (int k = 3; k >= 0; --k)
        cp = (cp << 8) | static_cast<unsigned char>(utf32[static_cast<std::size_t>(k)]);
    return static_cast<long>(cp);
}

// Gives -1 unless decodeOne uses up the whole input, so a codec refusal (length 0) compares equal
// to the -1 that stands for an iconv refusal.
long codecCodePoint(const std::string& bytes)
{
    const gb18030::Decoded d = gb18030::decodeOne(bytes);
    return d.length == bytes.size() ? static_cast<long>(d.codePoint) : -1;
}

QByteArray hex(const std::string& s)
{
    return QByteArray::fromStdString(s).toHex(' ');
}

} // namespace

// Qt Test runs the test slots in the order declared, and runs a slot once for each row that its
// _data partner adds.
class TestGb18030Codec final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void knownSequences_data();
    void knownSequences();
    void invalidSequences_data();
    void invalidSequences();
    void everyCodePointEncodesAsIconvDoes();
    void everyOneAndTwoByteSequenceDecodesAsIconvDoes();
    void everyFourByteSequenceDecodesAsIconvDoes();
    void textConversions();
    void invalidUtf8IsRefused_data();
    void invalidUtf8IsRefused();
};

void TestGb18030Codec::initTestCase()
{
    // Encoding and decoding are compared separately, so both directions must open. A skip here
    // skips the whole class, including the tests that use no iconv.
    if (!Iconv("UTF-32LE", "GB18030").valid() || !Iconv("GB18030", "UTF-32LE").valid())
        QSKIP("the system's iconv has no GB18030 converter to compare with");
}

void TestGb18030Codec::knownSequences_data()
{
    QTest::addColumn<uint>("codePoint");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("A") << 0x41u << QByteArray("A");
    QTest::newRow("井") << 0x4E95u << QByteArray("\xBE\xAE");
    QTest::newRow("号") << 0x53F7u << QByteArray("\xBA\xC5");
    QTest::newRow("U+0080, the first four-byte code") << 0x80u << QByteArray("\x81\x30\x81\x30");
    QTest::newRow("euro sign") << 0x20ACu << QByteArray("\xA2\xE3");
    // Four-byte codes count like digits, the later bytes having 10, 126 and 10 values: 84 31 A4 39
    // is ((3*10+1)*126+35)*10+9 = 39419. By the same sum 90 30 81 30 is 189000, where U+10000
    // starts.
    QTest::newRow("U+FFFF") << 0xFFFFu << QByteArray("\x84\x31\xA4\x39");
    QTest::newRow("U+10000") << 0x10000u << QByteArray("\x90\x30\x81\x30");
    QTest::newRow("U+10FFFF") << 0x10FFFFu << QByteArray("\xE3\x32\x9A\x35");
}

void TestGb18030Codec::knownSequences()
{
    QFETCH(uint, codePoint);
    QFETCH(QByteArray, bytes);
    std::string encoded;
    QVERIFY(gb18030::encodeOne(codePoint, encoded));
    QCOMPARE(hex(encoded), bytes.toHex(' '));
    const gb18030::Decoded d = gb18030::decodeOne(bytes.toStdString());
    QCOMPARE(static_cast<uint>(d.codePoint), codePoint);
    QCOMPARE(d.length, static_cast<std::size_t>(bytes.size()));
}

void TestGb18030Codec::invalidSequences_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("0x80") << QByteArray("\x80");
    QTest::newRow("0xFF") << QByteArray("\xFF");
    QTest::newRow("lead cut off") << QByteArray("\x81");
    QTest::newRow("four bytes cut off after two") << QByteArray("\x81\x30");
    QTest::newRow("four bytes cut off after three") << QByteArray("\x81\x30\x81");
    QTest::newRow("trail 0x7F") << QByteArray("\x81\x7F");
    QTest::newRow("trail 0xFF") << QByteArray("\x81\xFF");
    QTest::newRow("third byte out of range") << QByteArray("\x81\x30\x30\x30", 4);
    // Index 39420, one after the code of U+FFFF.
    QTest::newRow("past the BMP's four-byte codes") << QByteArray("\x84\x31\xA5\x30");
    // Index 1237576; U+10FFFF sits at 189000 + 0xFFFFF = 1237575.
    QTest::newRow("past U+10FFFF") << QByteArray("\xE3\x32\x9A\x36");
    QTest::newRow("last four-byte sequence") << QByteArray("\xFE\x39\xFE\x39");
}

void TestGb18030Codec::invalidSequences()
{
    QFETCH(QByteArray, bytes);
    // Length 0 is how decodeOne reports that no sequence starts here. toUtf8 without replacement
    // must refuse the same bytes.
    QCOMPARE(gb18030::decodeOne(bytes.toStdString()).length, std::size_t{0});
    std::string text;
    QVERIFY(!gb18030::toUtf8(bytes.toStdString(), text, false));
}

void TestGb18030Codec::everyCodePointEncodesAsIconvDoes()
{
    Iconv toGb("GB18030", "UTF-32LE");
    std::string expected;
    int mismatches = 0;
    for (char32_t cp = 0; cp <= 0x10FFFF && mismatches < 10; ++cp) {
        // Surrogates are no characters, so the codec must refuse them whatever iconv does.
        if (cp >= 0xD800 && cp <= 0xDFFF) {
            std::string none;
            QVERIFY(!gb18030::encodeOne(cp, none));
            continue;
        }
        const bool iconvOk = toGb.convert(utf32le(cp), expected);
        std::string actual;
        const bool ok = gb18030::encodeOne(cp, actual);
        // Fails when only one side accepts, when the bytes differ, or when the codec's bytes do
        // not decode back to cp. Both refusing counts as agreement; `expected` then still holds an
        // earlier code point's bytes and must not be compared.
        if (ok != iconvOk || (ok && actual != expected) ||
            (ok && codecCodePoint(actual) != long(cp))) {
            qWarning("U+%04X: iconv %s, codec %s", unsigned(cp),
                     iconvOk ? hex(expected).constData() : "-", ok ? hex(actual).constData() : "-");
            ++mismatches;
        }
    }
    QCOMPARE(mismatches, 0);
    std::string past;
    QVERIFY(!gb18030::encodeOne(0x110000, past));
}

void TestGb18030Codec::everyOneAndTwoByteSequenceDecodesAsIconvDoes()
{
    Iconv fromGb("UTF-32LE", "GB18030");
    std::string out;
    int mismatches = 0;
    const auto check = [&](const std::string& in) {
        const long expected = fromGb.convert(in, out) ? codePointOf(out) : -1;
        // The && lets only real mismatches count. After ten they are still counted but no longer
        // printed.
        if (codecCodePoint(in) != expected && mismatches++ < 10)
            qWarning("%s: iconv %ld, codec %ld", hex(in).constData(), expected, codecCodePoint(in));
    };
    for (int b = 0; b < 256; ++b)
        check(std::string(1, static_cast<char>(b)));
    for (int lead = 0x81; lead <= 0xFE; ++lead)
        for (int trail = 0; trail < 256; ++trail)
            if (trail < 0x30 || trail > 0x39) // digits start four-byte sequences
                check(std::string{static_cast<char>(lead), static_cast<char>(trail)});
    QCOMPARE(mismatches, 0);
}

void TestGb18030Codec::everyFourByteSequenceDecodesAsIconvDoes()
{
    Iconv fromGb("UTF-32LE", "GB18030");
    std::string out;
    int mismatches = 0;
    for (int b1 = 0x81; b1 <= 0xFE; ++b1)
        for (int b2 = 0x30; b2 <= 0x39; ++b2)
            for (int b3 = 0x80; b3 <= 0xFF; ++b3) // one byte either side of the range
                for (int b4 = 0x30; b4 <= 0x39; ++b4) {
                    // The loops make 126*10*128*10 = 1612800 sequences. Those with 0x80 or 0xFF as
                    // third byte check that both sides agree outside the range too.
                    const std::string in{static_cast<char>(b1), static_cast<char>(b2),
                                         static_cast<char>(b3), static_cast<char>(b4)};
                    const long expected = fromGb.convert(in, out) ? codePointOf(out) : -1;
                    if (codecCodePoint(in) != expected && mismatches++ < 10)
                        qWarning("%s: iconv %ld, codec %ld", hex(in).constData(), expected,
                                 codecCodePoint(in));
                }
    QCOMPARE(mismatches, 0);
}

void TestGb18030Codec::textConversions()
{
    std::string utf8;
    QVERIFY(gb18030::toUtf8("\"\xBE\xAE\xBA\xC5\",1", utf8, false));
    QCOMPARE(QString::fromStdString(utf8), QStringLiteral("\"井号\",1"));

    // Without replacement a bad byte fails the text; with it, each byte that
    // starts no sequence becomes U+FFFD and the rest is read on.
    QVERIFY(!gb18030::toUtf8("A\x80"
                             "B",
                             utf8, false));
    // The literal is split because a hex escape takes every hex digit that follows: \x80B would be
    // one escape. The final BE is a lead byte with nothing after it.
    QVERIFY(gb18030::toUtf8("A\x80"
                            "B\xBE",
                            utf8, true));
    QCOMPARE(utf8, std::string("A\xEF\xBF\xBD"
                               "B\xEF\xBF\xBD"));

    std::string bytes;
    QVERIFY(gb18030::fromUtf8("井深,\xF0\x9F\x98\x80", bytes)); // U+1F600: index 189000 + 0xF600
    // 189000 + 0xF600 = 251976. Its last digit 6 gives 36; 25197 is 199*126+123, giving FC; 199
    // gives 39 and 94. The comma stays one byte.
    QCOMPARE(hex(bytes), QByteArray("be ae c9 ee 2c 94 39 fc 36"));
}

void TestGb18030Codec::invalidUtf8IsRefused_data()
{
    QTest::addColumn<QByteArray>("utf8");
    // C0 AF would carry the bits of 0x2F, which must be written as one byte.
    QTest::newRow("overlong slash") << QByteArray("\xC0\xAF");
    // These bits spell U+D800.
    QTest::newRow("surrogate") << QByteArray("\xED\xA0\x80");
    QTest::newRow("past U+10FFFF") << QByteArray("\xF4\x90\x80\x80");
    QTest::newRow("cut off") << QByteArray("a\xE4\xB8");
    QTest::newRow("lone continuation") << QByteArray("\x80");
}

void TestGb18030Codec::invalidUtf8IsRefused()
{
    QFETCH(QByteArray, utf8);
    std::string bytes;
    QVERIFY(!gb18030::fromUtf8(utf8.toStdString(), bytes));
}

// Runs without a GUI application, so no display is needed. The .moc include below supplies the
// meta-object code for a Q_OBJECT class defined in a .cpp file.
QTEST_GUILESS_MAIN(TestGb18030Codec)
#include "test_gb18030_codec.moc"
