// File names by their bytes: every byte string comes back from
// fileNameFromBytes() and fileNameBytes() unchanged, valid UTF-8 reads as
// the text it is, and each byte that is no UTF-8 stands alone as U+DC00 + byte.

#include "mainwin/file_name_bytes.h"

#include <QFile>
#include <QtTest>

using namespace norvessa;

class FileNameBytesTest final : public QObject {
    Q_OBJECT

private slots:
    void roundTrip_data();
    void roundTrip();
    void otherLoneSurrogatesAreNoBytes();
};

void FileNameBytesTest::roundTrip_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("name"); // as decoded; the escapes written out by hand
    const auto escaped = [](std::initializer_list<char16_t> units) {
        QString s;
        for (char16_t u : units)
            s.append(QChar(u));
        return s;
    };
    QTest::newRow("ASCII") << QByteArray("/tmp/well.txt") << QStringLiteral("/tmp/well.txt");
    QTest::newRow("Chinese in UTF-8")
        << QByteArray("/井/\xe4\xba\x95.txt") << QStringLiteral("/井/井.txt");
    QTest::newRow("a character beyond the BMP")
        << QByteArray("\xf0\x9f\x98\x80") << QString::fromUcs4(U"\U0001F600", 1);
    QTest::newRow("two stray bytes")
        << QByteArray("bad\xff\xfename")
        << QStringLiteral("bad") + escaped({0xDCFF, 0xDCFE}) + QStringLiteral("name");
    QTest::newRow("GBK bytes of 井") << QByteArray("\xbe\xae") << escaped({0xDCBE, 0xDCAE});
    QTest::newRow("cut-short sequence at the end")
        << QByteArray("a\xe4\xba") << QStringLiteral("a") + escaped({0xDCE4, 0xDCBA});
    QTest::newRow("overlong slash") << QByteArray("\xc0\xaf") << escaped({0xDCC0, 0xDCAF});
    QTest::newRow("UTF-8 of a surrogate is no UTF-8")
        << QByteArray("\xed\xb3\xbf") << escaped({0xDCED, 0xDCB3, 0xDCBF});
    QTest::newRow("beyond U+10FFFF")
        << QByteArray("\xf4\x90\x80\x80") << escaped({0xDCF4, 0xDC90, 0xDC80, 0xDC80});
    QTest::newRow("continuation byte first")
        << QByteArray("\x80x") << escaped({0xDC80}) + QStringLiteral("x");
}

void FileNameBytesTest::roundTrip()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, name);
    QCOMPARE(fileNameFromBytes(bytes), name);
    QCOMPARE(fileNameBytes(name), bytes);
    // Where the bytes are UTF-8, Qt's own conversions agree.
    if (QString::fromUtf8(bytes).toUtf8() == bytes) {
        QCOMPARE(name, QFile::decodeName(bytes));
        QCOMPARE(fileNameBytes(name), QFile::encodeName(name));
    }
}

void FileNameBytesTest::otherLoneSurrogatesAreNoBytes()
{
    // A lone surrogate outside the escapes (U+D800, U+DC41) stands for no
    // byte: it is written as U+FFFD, as Qt writes it.
    QString name = QStringLiteral("a");
    name.append(QChar(char16_t(0xD800)));
    name.append(QLatin1Char('b'));
    name.append(QChar(char16_t(0xDC41)));
    QCOMPARE(fileNameBytes(name), QByteArray("a\xef\xbf\xbd"
                                             "b\xef\xbf\xbd"));
}

QTEST_GUILESS_MAIN(FileNameBytesTest)
#include "tst_file_name_bytes.moc"
