// norvessa-compute on input text as other editors save it: each encoding (and
// those refused), invisible format characters, characters of other scripts
// and lines longer than a survey line may be; the same rules as the window.
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QtTest>

#include "cli_process.h"

using norvessa::test::CliRun;
using norvessa::test::runCompute;
using norvessa::test::writeTestFile;

namespace {

// Pure ASCII, so its UTF-8 bytes are the same in any ASCII-compatible encoding, while in UTF-16
// every character brings a NUL byte.
const QString Survey = QStringLiteral("300,1.5,345.56\r\n400,4.5,245.56\r\n800,10.67,123\r\n"
                                      "1300,16.5,89\r\n");
const QString Well = QStringLiteral("\"辽河-1\",\"2026-12-25\",\"王五\"\r\n") + Survey;

// The example's summary begins with its largest displacement.
const QByteArray Computed = "max_displacement: 123.99\n";
const QByteArray Refused = "text encoding is not recognised";

QByteArray encoded(QStringConverter::Encoding encoding, const QString& text)
{
    // Without the WriteBom flag the encoder adds no byte order mark, so a row that wants one puts
    // its bytes in front itself.
    QStringEncoder encoder(encoding);
    // encode() returns a lazy object that refers to the encoder. The QByteArray return type forces
    // the conversion while the encoder still exists, which an auto return type would not.
    return encoder.encode(text);
}

QByteArray utf16Le(const QString& text)
{
    return encoded(QStringConverter::Utf16LE, text);
}

} // namespace

// Each row of inputs_data() is written to a file, run once through the program with --summary, and
// judged by exit code and text in inputs().
class TestCliInputText final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void inputs_data();
    void inputs();

private:
    QTemporaryDir m_dir;
};

void TestCliInputText::initTestCase()
{
    // A failure here makes Qt Test skip the rows, which all write into this directory.
    QVERIFY(m_dir.isValid());
}

void TestCliInputText::inputs_data()
{
    QTest::addColumn<bool>("well");
    QTest::addColumn<QByteArray>("bytes");
    // In these rows 0 is a computed survey, 1 a bad line named by its number, and 2 a file refused
    // for its encoding.
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("output"); // start of standard output, or part of standard error

    // The prefix is 10 characters, so 990 zeros make exactly 1000, and the azimuth is still 0.
    const QString line1000 = QStringLiteral("300,1.5,0.") + QString(990, QLatin1Char('0'));
    QTest::newRow("survey, UTF-8 mark")
        << false << "\xEF\xBB\xBF" + Survey.toUtf8() << 0 << Computed;
    QTest::newRow("survey, UTF-16LE mark")
        << false << "\xFF\xFE" + utf16Le(Survey) << 0 << Computed;
    QTest::newRow("survey, UTF-16LE without a mark") << false << utf16Le(Survey) << 2 << Refused;
    // The NUL is added as a char; as a string literal it would end at once and add nothing.
    QTest::newRow("survey with a NUL") << false << Survey.toUtf8() + '\0' << 2 << Refused;
    // The byte C1 never occurs in valid UTF-8, so this header cannot pass as UTF-8. The survey
    // below it is plain ASCII.
    QTest::newRow("well, GB18030")
        << true << QByteArray("\"\xC1\xC9\xBA\xD3-1\",\"\",\"\"\r\n") + Survey.toUtf8() << 0
        << Computed;
    QTest::newRow("well, UTF-8") << true << Well.toUtf8() << 0 << Computed;
    QTest::newRow("well, UTF-16BE mark")
        << true << "\xFE\xFF" + encoded(QStringConverter::Utf16BE, Well) << 0 << Computed;
    QTest::newRow("well, UTF-16LE without a mark") << true << utf16Le(Well) << 2 << Refused;
    // U+200F before the first depth, U+200B inside 245.56, U+202E ... U+202C.
    QTest::newRow("survey, format characters")
        << false
        << QStringLiteral("\u200F300,1.5,345.56\n400,4.5,245\u200B.56\n"
                          "\u202E800,10.67,123\u202C\n1300,16.5,89\n")
               .toUtf8()
        << 0 << Computed;
    QTest::newRow("well, format characters")
        << true
        << QString(Well).replace(QStringLiteral("245.56"), QStringLiteral("245\u200B.56")).toUtf8()
        << 0 << Computed;
    QTest::newRow("survey, Chinese after a number")
        << false << QStringLiteral("300,1.5,345.56\n400米,4.5,245.56\n").toUtf8() << 1
        << QByteArray("输入错误：第2行有错");
    QTest::newRow("survey, 1000 characters")
        << false << line1000.toUtf8() << 0 << QByteArray("max_displacement: 3.93\n");
    QTest::newRow("survey, 1001 characters") << false << ("1,1,1\n" + line1000 + "0\n").toUtf8()
                                             << 1 << QByteArray("输入错误：第2行有错");
    // Named by its line in the file, below the header.
    QTest::newRow("well, 1001 characters")
        << true << ("\"W\",\"\",\"\"\r\n" + line1000 + "0\r\n").toUtf8() << 1
        << QByteArray("输入错误：第2行有错");
}

void TestCliInputText::inputs()
{
    QFETCH(bool, well);
    QFETCH(QByteArray, bytes);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, output);
    const QString path = writeTestFile(m_dir, QStringLiteral("input.txt"), bytes);
    QStringList args{QStringLiteral("--summary"), path};
    if (well)
        args.prepend(QStringLiteral("--well"));
    const CliRun r = runCompute(args);
    QVERIFY(r.finished);
    QCOMPARE(r.exitCode, exitCode);
    if (exitCode == 0) {
        // Only the start is compared, as the summary goes on with further lines.
        QVERIFY2(r.out.startsWith(output), r.out.constData());
    } else {
        // A refused input must leave standard output empty, with no partial result before the
        // error.
        QVERIFY(r.out.isEmpty());
        QVERIFY2(r.err.contains(output), r.err.constData());
    }
}

QTEST_GUILESS_MAIN(TestCliInputText)
#include "test_cli_input_text.moc"
