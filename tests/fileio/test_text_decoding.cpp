// The well file's encoding through the system's iconv. Every expected byte is
// written out by hand (from the iconv command line), never produced by the
// functions under test.
#include "fileio/text_decoding.h"

#include <string>

#include <QtTest>

using namespace norvessa;

namespace {

std::string bytes(const QByteArray& b)
{
    return b.toStdString();
}

const QByteArray Fffd = "\xef\xbf\xbd"; // U+FFFD in UTF-8

} // namespace

class TestTextDecoding final : public QObject {
    Q_OBJECT

private slots:
    void decode_data();
    void decode();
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
    QTest::newRow("NUL bytes") << QByteArray("a\0b", 3) << QByteArray("a\0b", 3);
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
    // GB18030 of common characters that is also valid UTF-8 stays GB18030:
    // 位 (CE BB) and 移 (D2 C6) are no UTF-8, but 学 (D1 A7) is: D1 A7 reads
    // as UTF-8 U+0467; as GB18030 it is 学, which GB2312 holds.
    QTest::newRow("GB18030 that is also UTF-8")
        << QByteArray("\xd1\xa7") << QByteArray("\xe5\xad\xa6");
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
    QVERIFY2(text.has_value(), error.c_str());
    QCOMPARE(QByteArray::fromStdString(*text), out);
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
}

void TestTextDecoding::encode()
{
    QFETCH(QByteArray, utf8);
    QFETCH(QByteArray, gb18030);
    std::string error;
    const std::optional<std::string> out = encodeWellFileText(bytes(utf8), &error);
    QVERIFY2(out.has_value(), error.c_str());
    QCOMPARE(QByteArray::fromStdString(*out), gb18030);
}

void TestTextDecoding::encodeRefusesInvalidUtf8()
{
    std::string error;
    QVERIFY(!encodeWellFileText("ab\xff", &error).has_value());
    QVERIFY(!error.empty());
    QVERIFY(!encodeWellFileText("\xe4\xba", nullptr).has_value()); // cut off
}

void TestTextDecoding::utf8Validity_data()
{
    QTest::addColumn<QByteArray>("in");
    QTest::addColumn<bool>("valid");
    QTest::newRow("ASCII") << QByteArray("abc") << true;
    QTest::newRow("empty") << QByteArray() << true;
    QTest::newRow("two bytes") << QByteArray("\xc2\xb0") << true;
    QTest::newRow("three bytes") << QByteArray("\xe4\xba\x95") << true;
    QTest::newRow("four bytes, largest") << QByteArray("\xf4\x8f\xbf\xbf") << true;
    QTest::newRow("past U+10FFFF") << QByteArray("\xf4\x90\x80\x80") << false;
    QTest::newRow("overlong slash") << QByteArray("\xc0\xaf") << false;
    QTest::newRow("overlong three bytes") << QByteArray("\xe0\x80\xaf") << false;
    QTest::newRow("surrogate") << QByteArray("\xed\xa0\x80") << false;
    QTest::newRow("lone continuation") << QByteArray("\x80") << false;
    QTest::newRow("cut off") << QByteArray("a\xe4\xba") << false;
    QTest::newRow("bad continuation") << QByteArray("\xe4\x41\x95") << false;
    QTest::newRow("GB18030 井号") << QByteArray("\xbe\xae\xba\xc5") << false;
}

void TestTextDecoding::utf8Validity()
{
    QFETCH(QByteArray, in);
    QFETCH(bool, valid);
    QCOMPARE(isValidUtf8(bytes(in)), valid);
}

QTEST_GUILESS_MAIN(TestTextDecoding)
#include "test_text_decoding.moc"
