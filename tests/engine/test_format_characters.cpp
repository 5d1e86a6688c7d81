// The format characters dropped from survey text: the table against Qt's own
// Unicode data, and the removal on UTF-8 text.
#include "engine/format_characters.h"

#include <QChar>
#include <QtTest>

using namespace norvessa;

class TestFormatCharacters final : public QObject {
    Q_OBJECT

private slots:
    void tableAgreesWithQt();
    void removal_data();
    void removal();
};

void TestFormatCharacters::tableAgreesWithQt()
{
    // Unicode 15.0 added U+13439..U+1343F (Egyptian hieroglyph format
    // controls); an older Qt still counts them unassigned.
    const auto newerThanQt = [](char32_t cp) {
        return QChar::currentUnicodeVersion() <= QChar::Unicode_14_0 && cp >= 0x13439 &&
               cp <= 0x1343F;
    };
    int formats = 0;
    for (char32_t cp = 0; cp <= 0x10FFFF; ++cp) {
        const bool qtSays = QChar::category(cp) == QChar::Other_Format || newerThanQt(cp);
        if (isFormatCharacter(cp) != qtSays)
            QFAIL(qPrintable(QStringLiteral("U+%1").arg(quint32(cp), 4, 16, QLatin1Char('0'))));
        formats += qtSays ? 1 : 0;
    }
    QCOMPARE(formats, 170); // the count of Cf in Unicode 15.0
}

void TestFormatCharacters::removal_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("none") << QByteArray("300,1.5,345.56\r\n") << QByteArray("300,1.5,345.56\r\n");
    QTest::newRow("empty") << QByteArray() << QByteArray();
    // U+200B (3 bytes), U+00AD (2), U+E007F (4), U+FEFF at both ends.
    QTest::newRow("every length") << QByteArray("\xef\xbb\xbf"
                                                "2\xe2\x80\x8b"
                                                "4\xc2\xad"
                                                "5\xf3\xa0\x81\xbf\xef\xbb\xbf")
                                  << QByteArray("245");
    QTest::newRow("only format characters")
        << QByteArray("\xe2\x80\x8e\xe2\x80\x8f") << QByteArray();
    // Neighbours of the ranges stay: U+200A (hair space), U+2010 (hyphen),
    // U+2065 (unassigned), Chinese text.
    QTest::newRow("neighbours stay") << QByteArray("\xe2\x80\x8a\xe2\x80\x90\xe2\x81\xa5"
                                                   "\xe4\xba\x95")
                                     << QByteArray("\xe2\x80\x8a\xe2\x80\x90\xe2\x81\xa5"
                                                   "\xe4\xba\x95");
    // Bytes that start no sequence stay; an encoded surrogate is no character.
    QTest::newRow("invalid bytes stay") << QByteArray("\xff\xe2\x80\x8b\xed\xa0\x80\xe2\x80")
                                        << QByteArray("\xff\xed\xa0\x80\xe2\x80");
    QTest::newRow("overlong form stays") << QByteArray("\xe0\x82\xad"
                                                       "1")
                                         << QByteArray("\xe0\x82\xad"
                                                       "1");
}

void TestFormatCharacters::removal()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, expected);
    QCOMPARE(QByteArray::fromStdString(withoutFormatCharacters(text.toStdString())), expected);
    std::string inPlace = text.toStdString();
    removeFormatCharacters(inPlace);
    QCOMPARE(QByteArray::fromStdString(inPlace), expected);
}

QTEST_GUILESS_MAIN(TestFormatCharacters)
#include "test_format_characters.moc"
