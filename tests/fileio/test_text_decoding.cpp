// The well file's encodings. Every expected byte is
// written out by hand (from the iconv command line), never produced by the
// functions under test.
#include "fileio/text_decoding.h"

#include <string>

#include <QtTest>

using namespace norvessa;

namespace {

// The length is carried over, so NUL bytes inside the rows survive.
std::string bytes(const QByteArray& b)
{
    return b.toStdString();
}

const QByteArray Fffd = "\xef\xbf\xbd"; // U+FFFD in UTF-8

} // namespace

// The decoding rows fix an order of choice: a byte-order mark first, then valid UTF-8, then
// GB18030 with replacement. NUL characters are refused on any of these paths, and encoding goes to
// GB18030 only.
class TestTextDecoding final : public QObject {
    Q_OBJECT

private slots:
    void decode_data();
    void decode();
    void refused_data();
    void refused();
    void encode_data();
    void encode();
    void encodeRefusesInvalidUtf8();
    void utf8Validity_data();
    void utf8Validity();
};

void TestTextDecoding::decode_data()
{
    QTest::addColumn<QByteArray>("in");
    QTest::addColumn<QByteArray>("out");
    // GB18030, the program's own encoding.
    QTest::newRow("井号") << QByteArray("\xbe\xae\xba\xc5")
                          << QByteArray("\xe4\xba\x95\xe5\x8f\xb7");
    QTest::newRow("header line") << QByteArray("\"\xbe\xae\xba\xc5"
                                               "1\",\"2024\",\"\xd5\xc5\xc8\xfd\"\r\n")
                                 << QByteArray("\"\xe4\xba\x95\xe5\x8f\xb7"
                                               "1\",\"2024\",\"\xe5\xbc\xa0\xe4\xb8\x89\"\r\n");
    QTest::newRow("euro sign, two bytes") << QByteArray("\xa2\xe3") << QByteArray("\xe2\x82\xac");
    QTest::newRow("U+20000, four bytes")
        << QByteArray("\x95\x32\x82\x36") << QByteArray("\xf0\xa0\x80\x80");
    QTest::newRow("ASCII") << QByteArray("300,1.5,345.56\r\n") << QByteArray("300,1.5,345.56\r\n");
    QTest::newRow("empty") << QByteArray() << QByteArray();
    // Another editor's UTF-8, which is no GB18030: taken as it stands.
    // (塔河1井: the last character's third byte, 0x95, finds no second byte.)
    QTest::newRow("UTF-8 fallback") << QByteArray("\"\xe5\xa1\x94\xe6\xb2\xb3"
                                                  "1\xe4\xba\x95\"")
                                    << QByteArray("\"\xe5\xa1\x94\xe6\xb2\xb3"
                                                  "1\xe4\xba\x95\"");
    QTest::newRow("UTF-8 fallback, one character")
        << QByteArray("\xe4\xba\x95") << QByteArray("\xe4\xba\x95");
    // Bytes that are both. 井号 in UTF-8 would read as GB18030 浜曞彿, whose
    // 曞 and 彿 lie outside GB2312: taken as UTF-8.
    QTest::newRow("UTF-8 that pairs up as GB18030")
        << QByteArray("\xe4\xba\x95\xe5\x8f\xb7") << QByteArray("\xe4\xba\x95\xe5\x8f\xb7");
    QTest::newRow("UTF-8 header that pairs up")
        << QByteArray("\"X\xe4\xba\x95\xe5\x8f\xb7\",\"\",\"\xe5\xbc\xa0\xe4\xb8\x89\"\r\n")
        << QByteArray("\"X\xe4\xba\x95\xe5\x8f\xb7\",\"\",\"\xe5\xbc\xa0\xe4\xb8\x89\"\r\n");
    // Oilfield names saved by a UTF-8 editor: 辽河-1 would also pair up as
    // GB18030 (辽 E8 BE BD, 河 E6 B2 B3), and 渤海7 too.
    QTest::newRow("UTF-8 辽河-1") << QByteArray("\"\xe8\xbe\xbd\xe6\xb2\xb3-1\",\"\",\"\"\r\n")
                                  << QByteArray("\"\xe8\xbe\xbd\xe6\xb2\xb3-1\",\"\",\"\"\r\n");
    QTest::newRow("UTF-8 渤海7") << QByteArray("\xe6\xb8\xa4\xe6\xb5\xb7"
                                               "7")
                                 << QByteArray("\xe6\xb8\xa4\xe6\xb5\xb7"
                                               "7");
    // GB18030 that happens to be valid UTF-8 and comes without the GB18030
    // mark is read as UTF-8: 学 (D1 A7) reads as U+0467. The program marks
    // such files when it writes them (encode_data); this is how a file from
    // another program, or from a release that did not mark them, reads.
    QTest::newRow("GB18030 that is also UTF-8, no mark")
        << QByteArray("\xd1\xa7") << QByteArray("\xd1\xa7");
    // The GB18030 mark 84 31 95 33 decides GB18030, and is dropped.
    QTest::newRow("GB18030 mark, 卢")
        << QByteArray("\x84\x31\x95\x33\xc2\xac") << QByteArray("\xe5\x8d\xa2");
    QTest::newRow("GB18030 mark, 颅-3")
        << QByteArray("\x84\x31\x95\x33\xc2\xad-3") << QByteArray("\xe9\xa2\x85-3");
    QTest::newRow("GB18030 mark, header 注水1 卢")
        << QByteArray("\x84\x31\x95\x33\"\xd7\xa2\xcb\xae"
                      "1\",\"\",\"\xc2\xac\"\r\n")
        << QByteArray("\"\xe6\xb3\xa8\xe6\xb0\xb4"
                      "1\",\"\",\"\xe5\x8d\xa2\"\r\n");
    QTest::newRow("GB18030 mark alone") << QByteArray("\x84\x31\x95\x33") << QByteArray();
    QTest::newRow("GB18030 mark, bad byte") << QByteArray("\x84\x31\x95\x33\xff") << Fffd;
    // Only the mark at the start is one: later it is U+FEFF, a character.
    QTest::newRow("GB18030 mark inside")
        << QByteArray("\xbe\xae\x84\x31\x95\x33") << QByteArray("\xe4\xba\x95\xef\xbb\xbf");
    // A byte-order mark decides the encoding and is dropped.
    QTest::newRow("UTF-8 mark") << QByteArray("\xef\xbb\xbf\"\xe8\xbe\xbd\",\"\",\"\"\r\n")
                                << QByteArray("\"\xe8\xbe\xbd\",\"\",\"\"\r\n");
    QTest::newRow("UTF-8 mark before GB18030 井号")
        << QByteArray("\xef\xbb\xbf\xbe\xae\xba\xc5") << Fffd + Fffd + Fffd + Fffd;
    QTest::newRow("UTF-8 mark alone") << QByteArray("\xef\xbb\xbf") << QByteArray();
    QTest::newRow("UTF-16LE 辽河-1") << QByteArray("\xff\xfe\xbd\x8f\xb3\x6c-\x00"
                                                   "1\x00\r\x00\n\x00",
                                                   14)
                                     << QByteArray("\xe8\xbe\xbd\xe6\xb2\xb3-1\r\n");
    QTest::newRow("UTF-16BE 井号")
        << QByteArray("\xfe\xff\x4e\x95\x53\xf7", 6) << QByteArray("\xe4\xba\x95\xe5\x8f\xb7");
    QTest::newRow("UTF-16BE surrogate pair U+2000B")
        << QByteArray("\xfe\xff\xd8\x40\xdc\x0b", 6) << QByteArray("\xf0\xa0\x80\x8b");
    QTest::newRow("UTF-16LE lone surrogates, odd last byte") << QByteArray("\xff\xfe\x40\xd8"
                                                                           "A\x00\x0b\xdc"
                                                                           "B",
                                                                           9)
                                                             << Fffd + "A" + Fffd + Fffd;
    QTest::newRow("UTF-16 mark alone") << QByteArray("\xff\xfe") << QByteArray();
    // Neither: GB18030 with U+FFFD for each byte that starts no sequence.
    QTest::newRow("lead byte before a blank") << QByteArray("\x81 A") << Fffd + QByteArray(" A");
    QTest::newRow("0x80 and 0xFF") << QByteArray("\x80"
                                                 "x\xff")
                                   << Fffd + "x" + Fffd;
    QTest::newRow("cut off at the end")
        << QByteArray("\xbe\xae\xba") << QByteArray("\xe4\xba\x95") + Fffd;
    QTest::newRow("many bad bytes") << QByteArray(40000, '\xff') << Fffd.repeated(40000);
}

void TestTextDecoding::decode()
{
    QFETCH(QByteArray, in);
    QFETCH(QByteArray, out);
    std::string error;
    const std::optional<std::string> text = decodeWellFileText(bytes(in), &error);
    // Leaves the function on failure, so the dereference below cannot meet an empty optional.
    QVERIFY2(text.has_value(), error.c_str());
    QCOMPARE(QByteArray::fromStdString(*text), out);
}

void TestTextDecoding::refused_data()
{
    QTest::addColumn<QByteArray>("in");
    // The explicit 10 brings the final NUL into the array. A zero byte is valid UTF-8 by the
    // standard, so checking validity alone could not refuse these rows.
    QTest::newRow("NUL in ASCII") << QByteArray("300,1,2\r\n\0", 10);
    QTest::newRow("NUL alone") << QByteArray(1, '\0');
    // A header line "W",1 in UTF-16 without a mark.
    QTest::newRow("UTF-16LE without a mark") << QByteArray("\"\0W\0\"\0,\0"
                                                           "1\0",
                                                           10);
    QTest::newRow("UTF-16BE without a mark") << QByteArray("\0\"\0W\0\"\0,\0"
                                                           "1",
                                                           10);
    // The mark is accepted as such, but the second unit is U+0000: a NUL is refused after
    // conversion as well as in raw bytes.
    QTest::newRow("UTF-16LE mark, then U+0000") << QByteArray("\xff\xfe"
                                                              "1\0\0\0",
                                                              6);
    // Starts with the same FF FE as UTF-16LE. Read that way, the next unit is U+0000, so it may
    // not pass as UTF-16 text.
    QTest::newRow("UTF-32LE mark") << QByteArray("\xff\xfe\0\0"
                                                 "1\0\0\0",
                                                 8);
    QTest::newRow("UTF-32BE mark") << QByteArray("\0\0\xfe\xff\0\0\0"
                                                 "1",
                                                 8);
    // The mark settles the encoding but does not excuse a NUL.
    QTest::newRow("UTF-8 mark, then NUL") << QByteArray("\xef\xbb\xbf"
                                                        "1\0",
                                                        5);
}

// Checks both entry points on the same bytes: decodeText gives the failure kind and no partial
// text, decodeWellFileText an empty optional and a message. Only a part of the message is matched,
// so the rest of its wording may change.
void TestTextDecoding::refused()
{
    QFETCH(QByteArray, in);
    const DecodedText decoded = decodeText(in.toStdString());
    QCOMPARE(int(decoded.failure), int(DecodeFailure::Unrecognised));
    QVERIFY(decoded.text.empty());
    std::string error;
    QVERIFY(!decodeWellFileText(bytes(in), &error).has_value());
    QVERIFY(error.find("not recognised") != std::string::npos);
}

void TestTextDecoding::encode_data()
{
    QTest::addColumn<QByteArray>("utf8");
    QTest::addColumn<QByteArray>("gb18030");
    QTest::newRow("井号") << QByteArray("\xe4\xba\x95\xe5\x8f\xb7")
                          << QByteArray("\xbe\xae\xba\xc5");
    QTest::newRow("U+20000") << QByteArray("\xf0\xa0\x80\x80") << QByteArray("\x95\x32\x82\x36");
    QTest::newRow("ASCII") << QByteArray("\"W\",\"D\",\"O\"\r\n")
                           << QByteArray("\"W\",\"D\",\"O\"\r\n");
    QTest::newRow("empty") << QByteArray() << QByteArray();
    // GB18030 bytes that are valid UTF-8 as well get the GB18030 mark; all
    // others stay as they are.
    QTest::newRow("卢, marked") << QByteArray("\xe5\x8d\xa2")
                                << QByteArray("\x84\x31\x95\x33\xc2\xac");
    QTest::newRow("注水1, marked") << QByteArray("\xe6\xb3\xa8\xe6\xb0\xb4"
                                                 "1")
                                   << QByteArray("\x84\x31\x95\x33\xd7\xa2\xcb\xae"
                                                 "1");
    QTest::newRow("header 注水1 卢, marked") << QByteArray("\"\xe6\xb3\xa8\xe6\xb0\xb4"
                                                           "1\",\"\",\"\xe5\x8d\xa2\"\r\n")
                                             << QByteArray("\x84\x31\x95\x33\"\xd7\xa2\xcb\xae"
                                                           "1\",\"\",\"\xc2\xac\"\r\n");
    // 锘俊 is EF BB BF A1, which would start with the UTF-8 mark; a text
    // that starts with U+FEFF starts with the GB18030 mark.
    QTest::newRow("锘俊, marked") << QByteArray("\xe9\x94\x98\xe4\xbf\x8a")
                                  << QByteArray("\x84\x31\x95\x33\xef\xbb\xbf\xa1");
    QTest::newRow("U+FEFF first, marked") << QByteArray("\xef\xbb\xbf"
                                                        "1")
                                          << QByteArray("\x84\x31\x95\x33\x84\x31\x95\x33"
                                                        "1");
    // 井卢: BE AE C2 AC, no UTF-8 (BE continues nothing).
    QTest::newRow("井卢, not marked")
        << QByteArray("\xe4\xba\x95\xe5\x8d\xa2") << QByteArray("\xbe\xae\xc2\xac");
}

void TestTextDecoding::encode()
{
    QFETCH(QByteArray, utf8);
    QFETCH(QByteArray, gb18030);
    std::string error;
    const std::optional<std::string> out = encodeWellFileText(bytes(utf8), &error);
    // Shows the reported error when encoding fails, and returns before the optional is read.
    QVERIFY2(out.has_value(), error.c_str());
    QCOMPARE(QByteArray::fromStdString(*out), gb18030);
}

void TestTextDecoding::encodeRefusesInvalidUtf8()
{
    std::string error;
    // Two good characters come first: one bad byte refuses the whole text.
    QVERIFY(!encodeWellFileText("ab\xff", &error).has_value());
    QVERIFY(!error.empty());
    // Passing no error string must work too, even when there is an error to report.
    QVERIFY(!encodeWellFileText("\xe4\xba", nullptr).has_value()); // cut off
    // A private-use character the converter has no GB18030 code for (U+E831):
    // refused, and not called invalid UTF-8.
    error.clear();
    // EE A0 B1 is well-formed UTF-8 for U+E831, so the refusal has to come from the GB18030 step
    // and not from the validity check.
    QVERIFY(!encodeWellFileText("1\xee\xa0\xb1", &error).has_value());
    // The whole message is compared, so a change to its wording has to be made here as well.
    QCOMPARE(QString::fromStdString(error),
             QStringLiteral("the text holds a character GB18030 has no code for"));
}

void TestTextDecoding::utf8Validity_data()
{
    QTest::addColumn<QByteArray>("in");
    QTest::addColumn<bool>("valid");
    QTest::newRow("ASCII") << QByteArray("abc") << true;
    QTest::newRow("empty") << QByteArray() << true;
    // C2 is the lowest lead byte allowed; C0 and C1 could only begin overlong forms.
    QTest::newRow("two bytes") << QByteArray("\xc2\xb0") << true;
    QTest::newRow("three bytes") << QByteArray("\xe4\xba\x95") << true;
    // U+10FFFF itself. After F4 the second byte may go up to 8F, and the next row uses 90.
    QTest::newRow("four bytes, largest") << QByteArray("\xf4\x8f\xbf\xbf") << true;
    QTest::newRow("past U+10FFFF") << QByteArray("\xf4\x90\x80\x80") << false;
    QTest::newRow("overlong slash") << QByteArray("\xc0\xaf") << false;
    // Again 0x2F, spread over three bytes. After E0 the second byte must be at least A0.
    QTest::newRow("overlong three bytes") << QByteArray("\xe0\x80\xaf") << false;
    // U+D800: after ED the second byte may not go above 9F.
    QTest::newRow("surrogate") << QByteArray("\xed\xa0\x80") << false;
    QTest::newRow("lone continuation") << QByteArray("\x80") << false;
    QTest::newRow("cut off") << QByteArray("a\xe4\xba") << false;
    // 41 is the letter A and lies outside 80 to BF, though the length is right.
    QTest::newRow("bad continuation") << QByteArray("\xe4\x41\x95") << false;
    // BE is a continuation byte and cannot start a character. This is what lets ordinary GB18030
    // text fall through to the GB18030 decoder in decode().
    QTest::newRow("GB18030 井号") << QByteArray("\xbe\xae\xba\xc5") << false;
}

void TestTextDecoding::utf8Validity()
{
    QFETCH(QByteArray, in);
    QFETCH(bool, valid);
    QCOMPARE(isValidUtf8(bytes(in)), valid);
}

// No GUI application is created, as the conversions work on bytes alone.
QTEST_GUILESS_MAIN(TestTextDecoding)
#include "test_text_decoding.moc"
