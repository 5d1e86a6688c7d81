// norvessa-compute against real devices and files: standard output that
// cannot be written, survey text with the survey box's line ends, well files
// in either encoding, the vertical-section azimuth, the PDF on a full disk,
// and what the tool loads and prints besides its own output.
#include <thread>

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "../support/small_tmpfs.h"
#include "cli_process.h"

using norvessa::test::CliRun;
using norvessa::test::CliSetup;
using norvessa::test::runCompute;
using norvessa::test::writeTestFile;

namespace {

// The four stations of the example, first as the survey box holds them.
const QByteArray Survey = "300,1.5,345.56\r\n400,4.5,245.56\r\n800,10.67,123\r\n1300,16.5,89\r\n";

const QByteArray Header =
    "station,md,incl,azi,seg_length,east,north,displacement,closure_azi,proj_displacement,tvd,"
    "dogleg_25m\n";
const QByteArray Rows =
    "1,300.00,1.50,345.56,300.00,-0.98,3.80,3.93,345.56,3.80,299.97,0.13\n"
    "2,400.00,4.50,245.56,100.00,-5.12,5.78,7.73,318.47,5.78,399.82,1.51\n"
    "3,800.00,10.67,123.00,400.00,-8.35,-37.37,38.29,192.60,-37.37,796.13,1.08\n"
    "4,1300.00,16.50,89.00,500.00,102.84,-69.25,123.99,123.95,-69.25,1281.93,0.49\n";

// Column `column` (0-based) of the CSV rows.
QByteArrayList csvColumn(const QByteArray& csv, int column)
{
    QByteArrayList values;
    const QByteArrayList lines = csv.split('\n');
    for (qsizetype i = 1; i < lines.size(); ++i) {
        if (!lines[i].isEmpty())
            values << lines[i].split(',').value(column);
    }
    return values;
}

QByteArray pdfText(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {};
    return p.readAllStandardOutput();
}

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestCliContract final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void unwritableOutput_data();
    void unwritableOutput();
    void fifoInput();
    void boxLineEnds_data();
    void boxLineEnds();
    void wellFileEncodings_data();
    void wellFileEncodings();
    void largestDoglegReadsAsItsRow();
    void azimuthColumn_data();
    void azimuthColumn();
    void azimuthUsage_data();
    void azimuthUsage();
    void sectionReport();
    void reportsFollowMethodAndBase();
    void fullDiskKeepsOldPdf();
    void reportStderrIsQuiet();
    void noQtWithoutReport();

private:
    QString write(const QString& name, const QByteArray& bytes);
    QTemporaryDir m_dir;
};

void TestCliContract::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

QString TestCliContract::write(const QString& name, const QByteArray& bytes)
{
    return writeTestFile(m_dir, name, bytes);
}

void TestCliContract::unwritableOutput_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("table") << QStringList{};
    QTest::newRow("summary") << QStringList{"--summary"};
    QTest::newRow("precise") << QStringList{"--precise"};
    QTest::newRow("azimuth") << QStringList{"--azimuth", "90"};
    QTest::newRow("help") << QStringList{"--help"};
}

void TestCliContract::unwritableOutput()
{
    QFETCH(QStringList, args);
    CliSetup setup;
    setup.stdinBytes = Survey;
    setup.stdoutFile = QStringLiteral("/dev/full");
    const CliRun r = runCompute(args, setup);
    QVERIFY(r.finished);
    QCOMPARE(r.exitCode, 2);
    QVERIFY2(r.err.contains("standard output") && r.err.contains("No space left on device"),
             r.err.constData());
}

void TestCliContract::fifoInput()
{
    // A FIFO named as FILE is read as cat reads it: up to its writer's end.
    const QString fifo = m_dir.filePath(QStringLiteral("survey.fifo"));
    QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
    std::thread writer([fifo] {
        const int fd = ::open(QFile::encodeName(fifo).constData(), O_WRONLY);
        if (fd >= 0) {
            const QByteArray lf = QByteArray(Survey).replace("\r\n", "\n");
            if (::write(fd, lf.constData(), size_t(lf.size())) < 0)
                qWarning("cannot write the FIFO");
            ::close(fd);
        }
    });
    const CliRun r = runCompute({fifo});
    writer.join();
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.out, Header + Rows);
}

void TestCliContract::boxLineEnds_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::newRow("CR LF") << Survey;
    QTest::newRow("LF") << QByteArray(Survey).replace("\r\n", "\n");
    QTest::newRow("lone CR") << QByteArray(Survey).replace("\r\n", "\r");
    QTest::newRow("lone CR, none at the end")
        << QByteArray(Survey).replace("\r\n", "\r").chopped(1);
    QTest::newRow("all three") << QByteArray(
        "300,1.5,345.56\r400,4.5,245.56\n800,10.67,123\r\n1300,16.5,89");
}

void TestCliContract::boxLineEnds()
{
    QFETCH(QByteArray, input);
    CliSetup setup;
    setup.stdinBytes = input;
    const CliRun r = runCompute({}, setup);
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.out, Header + Rows);

    // The same bytes in a well file's station lines.
    CliSetup well;
    well.stdinBytes = "\"W\",\"D\",\"O\"\r" + input;
    const CliRun w = runCompute({"--well"}, well);
    QCOMPARE(w.exitCode, 0);
    QCOMPARE(w.out, Header + Rows);
}

void TestCliContract::wellFileEncodings_data()
{
    // The well number 塔河1井 as bytes, written out by hand (iconv's output).
    QTest::addColumn<QByteArray>("wellNo");
    QTest::addColumn<QString>("decoded");
    QTest::addColumn<QByteArray>("mark"); // before the header line
    QTest::newRow("GB18030") << QByteArray("\xcb\xfe\xba\xd3"
                                           "1"
                                           "\xbe\xae")
                             << QStringLiteral("塔河1井") << QByteArray();
    // Another editor's UTF-8: no valid GB18030 (the last character's third
    // byte pairs with the closing quote), so read as UTF-8.
    QTest::newRow("UTF-8") << QByteArray("\xe5\xa1\x94\xe6\xb2\xb3"
                                         "1"
                                         "\xe4\xba\x95")
                           << QStringLiteral("塔河1井") << QByteArray();
    // UTF-8 whose bytes also pair up as GB18030 (which would read 浜曞彿).
    QTest::newRow("UTF-8, valid GB18030 too")
        << QByteArray("\xe4\xba\x95\xe5\x8f\xb7") << QStringLiteral("井号") << QByteArray();
    // Oilfield names in UTF-8 whose bytes are also GB18030 of common
    // characters: read as the UTF-8 they are.
    QTest::newRow("UTF-8 辽河-1") << QByteArray("\xe8\xbe\xbd\xe6\xb2\xb3-1")
                                  << QStringLiteral("辽河-1") << QByteArray();
    QTest::newRow("UTF-8 渤海7") << QByteArray("\xe6\xb8\xa4\xe6\xb5\xb7"
                                               "7")
                                 << QStringLiteral("渤海7") << QByteArray();
    // The program's own GB18030 that is valid UTF-8 too (注水1: D7 A2 CB AE
    // 31) carries GB18030's mark 84 31 95 33, which decides.
    QTest::newRow("GB18030 mark, 注水1")
        << QByteArray("\xd7\xa2\xcb\xae"
                      "1")
        << QStringLiteral("注水1") << QByteArray("\x84\x31\x95\x33");
}

void TestCliContract::wellFileEncodings()
{
    QFETCH(QByteArray, wellNo);
    QFETCH(QString, decoded);
    QFETCH(QByteArray, mark);
    const QString input = write(QStringLiteral("encoded-well.txt"),
                                mark + "\"" + wellNo + "\",\"2024-05-01\",\"Z\"\r\n" + Survey);
    const CliRun table = runCompute({"--well", input});
    QCOMPARE(table.exitCode, 0);
    QCOMPARE(table.out, Header + Rows);

    const QString pdf = m_dir.filePath(QStringLiteral("encoded-well.pdf"));
    const CliRun report = runCompute({"--report", "plot", "--pdf", pdf, "--well", input});
    QCOMPARE(report.exitCode, 0);
    const QByteArray text = pdfText(pdf);
    QVERIFY2(!text.isEmpty(), "pdftotext read nothing");
    // The report title carries the well number, decoded (pdftotext may space the characters).
    QVERIFY2(QString::fromUtf8(text).remove(QLatin1Char(' ')).contains(decoded), text.constData());
}

void TestCliContract::largestDoglegReadsAsItsRow()
{
    // A build of 17.69396 degrees over 10 m: 176.9396 per 100 m, 44.2349 per
    // 25 m, which shows 44.23. Rounding the maximum to 176.94 first would
    // show 44.24 beside a row of 44.23.
    const QString input = write(QStringLiteral("dogleg.txt"), "100,0,0\n110,17.69396,0\n");
    const CliRun table = runCompute({input});
    QCOMPARE(table.exitCode, 0);
    QCOMPARE(csvColumn(table.out, 11), (QByteArrayList{"0.00", "44.23"}));
    const CliRun summary = runCompute({"--summary", input});
    QCOMPARE(summary.exitCode, 0);
    QVERIFY2(summary.out.contains("max_dogleg_25m: 44.23\nmax_dogleg_md: 110.00\n"),
             summary.out.constData());

    const QString pdf = m_dir.filePath(QStringLiteral("dogleg.pdf"));
    QCOMPARE(runCompute({"--report", "plot", "--pdf", pdf, input}).exitCode, 0);
    const QString text = QString::fromUtf8(pdfText(pdf)).remove(QLatin1Char(' '));
    QVERIFY2(text.contains(QStringLiteral("最大狗腿角:44.23")), qPrintable(text));
}

void TestCliContract::azimuthColumn_data()
{
    // The section on azimuth theta is north cos(theta) + east sin(theta), so
    // on the four main directions it is the example's own coordinates:
    // 90 gives east, 180 minus north, 270 minus east, 360 north.
    QTest::addColumn<QString>("azimuth");
    QTest::addColumn<QByteArrayList>("expected");
    QTest::newRow("none") << QString() << QByteArrayList{"3.80", "5.78", "-37.37", "-69.25"};
    QTest::newRow("0") << "0" << QByteArrayList{"3.80", "5.78", "-37.37", "-69.25"};
    QTest::newRow("90") << "90" << QByteArrayList{"-0.98", "-5.12", "-8.35", "102.84"};
    QTest::newRow("180") << "180" << QByteArrayList{"-3.80", "-5.78", "37.37", "69.25"};
    QTest::newRow("270") << "270" << QByteArrayList{"0.98", "5.12", "8.35", "-102.84"};
    QTest::newRow("360") << "360" << QByteArrayList{"3.80", "5.78", "-37.37", "-69.25"};
    QTest::newRow("=90, blanks") << "= 90.0 "
                                 << QByteArrayList{"-0.98", "-5.12", "-8.35", "102.84"};
}

void TestCliContract::azimuthColumn()
{
    QFETCH(QString, azimuth);
    QFETCH(QByteArrayList, expected);
    QStringList args;
    if (azimuth.startsWith(QLatin1Char('=')))
        args << QStringLiteral("--azimuth") + azimuth;
    else if (!azimuth.isEmpty())
        args << QStringLiteral("--azimuth") << azimuth;
    CliSetup setup;
    setup.stdinBytes = Survey;
    const CliRun r = runCompute(args, setup);
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(csvColumn(r.out, 9), expected);
    // Every other column stays as it is.
    for (int c : {0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 11})
        QCOMPARE(csvColumn(r.out, c), csvColumn(Header + Rows, c));
}

void TestCliContract::azimuthUsage_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("above 360") << QStringList{"--azimuth", "360.01"};
    QTest::newRow("negative") << QStringList{"--azimuth", "-1"};
    QTest::newRow("not a number") << QStringList{"--azimuth", "east"};
    QTest::newRow("exponent") << QStringList{"--azimuth", "9e1"};
    QTest::newRow("nan") << QStringList{"--azimuth", "nan"};
    QTest::newRow("empty") << QStringList{"--azimuth="};
    QTest::newRow("no value") << QStringList{"--azimuth"};
    QTest::newRow("section, above 360")
        << QStringList{"--report", "section", "--pdf", "x.pdf", "--azimuth", "400"};
    QTest::newRow("with --summary") << QStringList{"--summary", "--azimuth", "90"};
    QTest::newRow("with the table report")
        << QStringList{"--report", "table", "--pdf", "x.pdf", "--azimuth", "90"};
}

void TestCliContract::azimuthUsage()
{
    QFETCH(QStringList, args);
    CliSetup setup;
    setup.stdinBytes = Survey;
    const CliRun r = runCompute(args, setup);
    QCOMPARE(r.exitCode, 2);
    QVERIFY(r.out.isEmpty());
    QVERIFY2(r.err.contains("--azimuth"), r.err.constData());
    QVERIFY(!QFile::exists(QStringLiteral("x.pdf")));
}

void TestCliContract::sectionReport()
{
    // The default azimuth is the closure azimuth of the last station, 123.95
    // in the example's table.
    const QString input = write(QStringLiteral("section-survey.txt"), Survey);
    const QList<std::pair<QStringList, QString>> cases = {
        {{}, QStringLiteral("投影方位:123.95度")},
        {{"--azimuth", "45"}, QStringLiteral("投影方位:45.00度")},
        {{"--azimuth=360"}, QStringLiteral("投影方位:360.00度")},
    };
    for (const auto& [extra, azimuthLine] : cases) {
        const QString pdf = m_dir.filePath(QStringLiteral("section.pdf"));
        QFile::remove(pdf);
        const CliRun r = runCompute(QStringList{"--report", "section", "--pdf", pdf} + extra +
                                    QStringList{input});
        QCOMPARE(r.exitCode, 0);
        QVERIFY(r.out.isEmpty());
        QVERIFY(r.err.isEmpty());
        QVERIFY(fileBytes(pdf).startsWith("%PDF-"));
        const QString text = QString::fromUtf8(pdfText(pdf)).remove(QLatin1Char(' '));
        QVERIFY2(text.contains(QStringLiteral("垂直投影图")), qPrintable(text));
        QVERIFY2(text.contains(azimuthLine), qPrintable(text));
    }
}

// The method line of the table names the method; the dogleg texts of both
// reports follow the base (the example's largest dogleg, 6.03 per 100 m, is
// 1.81 per 30 m).
void TestCliContract::reportsFollowMethodAndBase()
{
    const QString input = write(QStringLiteral("methods-survey.txt"), Survey);
    const QList<std::pair<QStringList, QStringList>> cases = {
        {{"--report", "table", "--method", "mcm", "--dogleg-base", "30"},
         {QStringLiteral("计算方法:最小曲率法"), QStringLiteral("°/30m")}},
        {{"--report", "table", "--method=average"}, {QStringLiteral("计算方法:平均角法")}},
        {{"--report", "plot", "--dogleg-base", "30"}, {QStringLiteral("最大狗腿角:1.81度/30m")}},
    };
    for (const auto& [args, texts] : cases) {
        const QString pdf = m_dir.filePath(QStringLiteral("methods.pdf"));
        QFile::remove(pdf);
        const CliRun r = runCompute(args + QStringList{"--pdf", pdf, input});
        QCOMPARE(r.exitCode, 0);
        const QString text = QString::fromUtf8(pdfText(pdf)).remove(QLatin1Char(' '));
        for (const QString& expected : texts)
            QVERIFY2(text.contains(expected), qPrintable(expected + QLatin1Char('\n') + text));
        QVERIFY(!text.contains(QStringLiteral("曲率半径法")));
    }
}

void TestCliContract::fullDiskKeepsOldPdf()
{
    norvessa::test::SmallTmpfs disk(64);
    if (!disk.mounted())
        QSKIP(qPrintable(disk.reason()));
    const QString input = write(QStringLiteral("disk-survey.txt"), Survey);
    const QString pdf = disk.path() + QStringLiteral("/report.pdf");
    QCOMPARE(runCompute({"--report", "table", "--pdf", pdf, input}).exitCode, 0);
    const QByteArray good = fileBytes(pdf);
    QVERIFY(good.startsWith("%PDF-"));

    // No byte left, and room for a part of the new file only.
    disk.fill();
    QFile filler(disk.path() + QStringLiteral("/.filler"));
    for (qint64 room : {0, 8192}) {
        QVERIFY(filler.resize(filler.size() - room));
        for (const char* kind : {"table", "plot"}) {
            const CliRun r = runCompute({"--report", kind, "--pdf", pdf, input});
            QCOMPARE(r.exitCode, 2);
            QVERIFY2(r.err.contains("No space left on device"), r.err.constData());
            QCOMPARE(fileBytes(pdf), good);
            QCOMPARE(disk.entries(), QStringList{QStringLiteral("report.pdf")});
        }
    }
}

void TestCliContract::reportStderrIsQuiet()
{
    // As under cron or ssh: no XDG_RUNTIME_DIR, no display.
    CliSetup setup;
    setup.stdinBytes = Survey;
    setup.environment = [](QProcessEnvironment& env) {
        env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    };
    const QString pdf = m_dir.filePath(QStringLiteral("quiet.pdf"));
    const CliRun r = runCompute({"--report", "table", "--pdf", pdf}, setup);
    QCOMPARE(r.exitCode, 0);
    QVERIFY2(r.err.isEmpty(), r.err.constData());
    QVERIFY(fileBytes(pdf).startsWith("%PDF-"));
}

void TestCliContract::noQtWithoutReport()
{
    // The dynamic loader names every library it maps.
    CliSetup setup;
    setup.stdinBytes = Survey;
    setup.environment = [](QProcessEnvironment& env) {
        env.insert(QStringLiteral("LD_DEBUG"), QStringLiteral("libs"));
    };
    for (const QStringList& args : {QStringList{}, QStringList{"--summary", "--well"}}) {
        CliSetup s = setup;
        if (args.contains(QStringLiteral("--well")))
            s.stdinBytes = "\"W\",\"D\",\"O\"\r\n" + Survey;
        const CliRun r = runCompute(args, s);
        QCOMPARE(r.exitCode, 0);
        QVERIFY2(r.err.contains("libc.so"), "LD_DEBUG gave no list of libraries");
        QVERIFY2(!r.err.contains("libQt6"), r.err.constData());
    }
}

QTEST_GUILESS_MAIN(TestCliContract)
#include "test_cli_contract.moc"
