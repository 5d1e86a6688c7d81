// What 打 开 puts into the boxes from well files written elsewhere: real
// files in each encoding (and those refused), invisible format characters,
// lines too long for the survey box; and 保 存 writing a survey that computes
// again when the file is read back.

#include "../support/modal_answers.h"
#include "main_window_test.h"
#include "mainwin/main_window.h"

#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace norvessa;
using norvessa::test::MessageSeen;
using norvessa::test::ModalAnswers;
using norvessa::test::readBytes;
using norvessa::test::writeBytes;

namespace {

// The well 辽河-1 as the program writes it, GB18030 bytes written out by hand.
const QString WellText = QStringLiteral("\"辽河-1\",\"2026-12-25\",\"王五\"\r\n"
                                        "300,1.5,345.56\r\n400,4.5,245.56\r\n");
const QByteArray WellGb18030("\"\xC1\xC9\xBA\xD3-1\",\"2026-12-25\",\"\xCD\xF5\xCE\xE5\"\r\n"
                             "300,1.5,345.56\r\n400,4.5,245.56\r\n");
const QString WellBoxes = QStringLiteral("辽河-1|2026-12-25|王五|300,1.5,345.56\n400,4.5,245.56");

QByteArray encoded(QStringConverter::Encoding encoding, const QString& text)
{
    QStringEncoder encoder(encoding);
    return encoder.encode(text);
}

// The example survey; it computes the key figure 123.99 (Text5).
const QByteArray ExampleRecords = "300,1.5,345.56\r\n400,4.5,245.56\r\n800,10.67,123\r\n"
                                  "1300,16.5,89\r\n";

} // namespace

class WellFileTextTest final : public norvessa::test::MainWindowTestBase {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void readsEachEncoding_data();
    void readsEachEncoding();
    void refusesUnknownEncodings_data();
    void refusesUnknownEncodings();
    void formatCharactersAreDropped();
    void longLines_data();
    void longLines();
    void savedSurveyComputesAgain();
    void savedHeaderReadsBack_data();
    void savedHeaderReadsBack();
    void headerTooLongToReadBack();
    void headerWithoutGb18030Code();

private:
    // ReadWellFile with its message (if any) recorded; the number of
    // messages shown.
    int read(const QString& path, MessageSeen* message)
    {
        ModalAnswers answers;
        answers.allowUnexpected();
        if (message)
            answers.expect(norvessa::test::readAndAnswerMessage(message));
        m_window->ReadWellFile(path);
        return answers.seen();
    }
    QString file(const char* name) const { return m_dir->filePath(QString::fromLatin1(name)); }
    // The message of an unreadable file, as the window words it.
    static QString unreadable(const QString& path, const QString& reason)
    {
        return QStringLiteral("无法读取文件：") + QDir::toNativeSeparators(path) +
               QLatin1Char('\n') + reason;
    }

    std::unique_ptr<QTemporaryDir> m_dir;
};

void WellFileTextTest::initTestCase()
{
    prepareTestCase();
}

void WellFileTextTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    openWindow();
}

void WellFileTextTest::cleanup()
{
    m_window.reset();
    m_dir.reset();
}

void WellFileTextTest::readsEachEncoding_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("GB18030") << WellGb18030;
    QTest::newRow("UTF-8") << WellText.toUtf8();
    QTest::newRow("UTF-8 with a mark") << "\xEF\xBB\xBF" + WellText.toUtf8();
    QTest::newRow("UTF-16LE with a mark")
        << "\xFF\xFE" + encoded(QStringConverter::Utf16LE, WellText);
    QTest::newRow("UTF-16BE with a mark")
        << "\xFE\xFF" + encoded(QStringConverter::Utf16BE, WellText);
}

void WellFileTextTest::readsEachEncoding()
{
    QFETCH(QByteArray, bytes);
    const QString path = file("in.txt");
    QVERIFY(writeBytes(path, bytes));
    QCOMPARE(read(path, nullptr), 0);
    QCOMPARE(boxes(), WellBoxes);

    // Saved again, the program's own GB18030 comes out: nothing misread is
    // written back.
    const QString saved = file("saved.txt");
    QCOMPARE(saveAs(saved), 1);
    QCOMPARE(readBytes(saved), WellGb18030);
}

void WellFileTextTest::refusesUnknownEncodings_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("UTF-16LE without a mark") << encoded(QStringConverter::Utf16LE, WellText);
    QTest::newRow("UTF-16BE without a mark") << encoded(QStringConverter::Utf16BE, WellText);
    QTest::newRow("UTF-32LE with a mark")
        << "\xFF\xFE\x00\x00" + encoded(QStringConverter::Utf32LE, WellText);
    QTest::newRow("a NUL in GB18030") << WellGb18030 + QByteArray(1, '\0');
}

void WellFileTextTest::refusesUnknownEncodings()
{
    QFETCH(QByteArray, bytes);
    const QString path = file("in.txt");
    QVERIFY(writeBytes(path, bytes));
    fill(QStringLiteral("W0"), QStringLiteral("d0"), QStringLiteral("o0"), QStringLiteral("9,9,9"));
    MessageSeen message;
    QCOMPARE(read(path, &message), 1);
    QCOMPARE(message.text,
             unreadable(path, QStringLiteral("文件的编码无法识别（UTF-16 或含有空字符）")));
    QCOMPARE(message.buttonCount, 1);
    QCOMPARE(boxes(), QStringLiteral("W0|d0|o0|9,9,9"));
}

void WellFileTextTest::formatCharactersAreDropped()
{
    // A U+200B inside 245.56, a U+200F before the first depth, U+202E and
    // U+202C around a line and a mark at the start: the box shows and
    // computes the example.
    QByteArray bytes = "\xEF\xBB\xBF\"X-1\",\"d\",\"o\"\r\n\xE2\x80\x8F" + ExampleRecords;
    bytes.replace("245.56", "245\xE2\x80\x8B.56");
    bytes.replace("800,10.67,123", "\xE2\x80\xAE"
                                   "800,10.67,123\xE2\x80\xAC");
    const QString path = file("invisible.txt");
    QVERIFY(writeBytes(path, bytes));
    QCOMPARE(read(path, nullptr), 0);
    QCOMPARE(box("Text2")->text(), QStringLiteral("X-1"));
    QCOMPARE(survey()->toPlainText(),
             QString::fromLatin1(ExampleRecords).remove(QLatin1Char('\r')).chopped(1));
    ModalAnswers answers;
    click("Command2");
    QCOMPARE(answers.seen(), 0);
    QCOMPARE(box("Text5")->text(), QStringLiteral("123.99"));
}

void WellFileTextTest::longLines_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("tooLong"); // the line named, 0 when the file reads
    const QByteArray header = "\"W\",\"D\",\"O\"\r\n";
    // "300,1.5,0." and zeros: the azimuth 0 written in 1000 characters.
    const QByteArray line1000 = "300,1.5,0." + QByteArray(990, '0');
    QTest::newRow("1000 characters") << header + line1000 + "\r\n" << 0;
    QTest::newRow("1001 characters") << header + line1000 + "0\r\n" << 2;
    QTest::newRow("third line") << header + "1,1,1\r\n" + line1000 + "0" << 3;
    QTest::newRow("header line") << "\"" + QByteArray(1000, 'W') + "\",\"D\",\"O\"\r\n1,1,1\r\n"
                                 << 1;
    // Characters are counted, not bytes: 1000 Chinese characters are 2000
    // bytes of GB18030.
    QTest::newRow("1000 Chinese characters")
        << "\"" + QByteArray("\xBE\xAE").repeated(992) + "\",\"\",\"\"\r\n"
        << 0;
    QTest::newRow("long only by format characters")
        << header + line1000 + QByteArray("\xE2\x80\x8B").repeated(50) + "\r\n"
        << 0;
    // One 16 MiB line (within the 16 MiB bound): refused before the box
    // would lay it out.
    QTest::newRow("16 MiB line") << header + "1,1," + QByteArray((16 << 20) - 64, '1') << 2;
}

void WellFileTextTest::longLines()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, tooLong);
    const QString path = file("long.txt");
    QVERIFY(writeBytes(path, bytes));
    fill(QStringLiteral("W0"), QStringLiteral("d0"), QStringLiteral("o0"), QStringLiteral("9,9,9"));
    MessageSeen message;
    QCOMPARE(read(path, tooLong ? &message : nullptr), tooLong ? 1 : 0);
    if (tooLong == 0) {
        QVERIFY(boxes() != QStringLiteral("W0|d0|o0|9,9,9"));
        return;
    }
    QCOMPARE(message.text, unreadable(path, QStringLiteral("第%1行太长").arg(tooLong)));
    QCOMPARE(boxes(), QStringLiteral("W0|d0|o0|9,9,9"));
}

void WellFileTextTest::savedSurveyComputesAgain()
{
    // Two decimals would write 300 twice, and the file would fail on line 2.
    fill(QStringLiteral("W"), QStringLiteral("d"), QStringLiteral("o"),
         QStringLiteral("300,1,1\n300.004,2,2\n400,0.1,359.999"));
    const QString path = file("again.txt");
    QCOMPARE(saveAs(path), 1);
    QCOMPARE(readBytes(path),
             QByteArray("\"W\",\"d\",\"o\"\r\n300,1,1\r\n300.004,2,2\r\n400,0.1,359.999\r\n"));
    survey()->clear();
    QCOMPARE(read(path, nullptr), 0);
    ModalAnswers answers;
    click("Command2");
    QCOMPARE(answers.seen(), 0);
    QVERIFY(!m_window->isInputError());
    QCOMPARE(m_window->wellData().stationCount, 3);
    QCOMPARE(m_window->wellData().md[1], 300.004);
    QCOMPARE(m_window->wellData().azi[2], 359.999);
}

void WellFileTextTest::savedHeaderReadsBack_data()
{
    QTest::addColumn<QString>("wellNo");
    QTest::addColumn<QString>("operatorName");
    QTest::addColumn<QByteArray>("header"); // as written, GB18030 by hand
    // GB18030 bytes that are valid UTF-8 too (注水 D7 A2 CB AE, 卢 C2 AC, 颅
    // C2 AD) come after the GB18030 mark 84 31 95 33.
    QTest::newRow("注水1, 卢") << QStringLiteral("注水1") << QStringLiteral("卢")
                               << QByteArray("\x84\x31\x95\x33\"\xd7\xa2\xcb\xae"
                                             "1\",\"d\",\"\xc2\xac\"\r\n");
    QTest::newRow("颅-3, 钱") << QStringLiteral("颅-3") << QStringLiteral("钱")
                              << QByteArray(
                                     "\x84\x31\x95\x33\"\xc2\xad-3\",\"d\",\"\xc7\xae\"\r\n");
    QTest::newRow("辽河-1, 王五, no mark") << QStringLiteral("辽河-1") << QStringLiteral("王五")
                                           << QByteArray("\"\xc1\xc9\xba\xd3-1\",\"d\","
                                                         "\"\xcd\xf5\xce\xe5\"\r\n");
}

void WellFileTextTest::savedHeaderReadsBack()
{
    QFETCH(QString, wellNo);
    QFETCH(QString, operatorName);
    QFETCH(QByteArray, header);
    fill(wellNo, QStringLiteral("d"), operatorName, QStringLiteral("300,1.5,345.56"));
    const QString path = file("header.txt");
    QCOMPARE(saveAs(path), 1);
    QCOMPARE(readBytes(path), header + "300,1.5,345.56\r\n");
    fill(QStringLiteral("W0"), QStringLiteral("d0"), QStringLiteral("o0"), QStringLiteral("9,9,9"));
    QCOMPARE(read(path, nullptr), 0);
    QCOMPARE(boxes(), wellNo + QLatin1Char('|') + QStringLiteral("d|") + operatorName +
                          QStringLiteral("|300,1.5,345.56"));
}

void WellFileTextTest::headerTooLongToReadBack()
{
    // The three texts, six quotes and two commas make the header line: 992
    // characters of text are the most that read back (a format character
    // counts for nothing, as reading drops it).
    const QString path = file("header.txt");
    fill(QString(992, QChar(0x4E95)) + QChar(0x200B), QString(), QString(),
         QStringLiteral("1,1,1"));
    QCOMPARE(saveAs(path), 1);
    QCOMPARE(read(path, nullptr), 0);
    QCOMPARE(box("Text2")->text(), QString(992, QChar(0x4E95)));

    fill(QString(990, QLatin1Char('W')), QStringLiteral("d"), QStringLiteral("op"),
         QStringLiteral("1,1,1"));
    ModalAnswers answers;
    MessageSeen message;
    answers.expect(norvessa::test::readAndAnswerMessage(&message));
    QCOMPARE(clickAnswering("Command1", answers), 1); // no dialog after the message
    QCOMPARE(message.text, QStringLiteral("井号、时间和操作员合计不能超过992个字符"));
}

void WellFileTextTest::headerWithoutGb18030Code()
{
    // U+E831, a private-use character the converter has no code for: said
    // before the dialog, not as a failed write.
    fill(QStringLiteral("W"), QStringLiteral("d"), QStringLiteral("op\uE831"),
         QStringLiteral("1,1,1"));
    ModalAnswers answers;
    MessageSeen message;
    answers.expect(norvessa::test::readAndAnswerMessage(&message));
    QCOMPARE(clickAnswering("Command1", answers), 1);
    QCOMPARE(message.text, QStringLiteral("操作员中含有文件无法保存的字符"));
}

QTEST_MAIN(WellFileTextTest)
#include "tst_well_file_text.moc"
