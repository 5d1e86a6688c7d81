// The command-line contract of norvessa-compute: inputs, outputs, exit codes.
#include <QFile>
#include <QProcess>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QtTest>

#include "cli_process.h"

using norvessa::test::writeTestFile;

namespace {

// Carries what a finished process left behind, so that a test can check its exit code, standard
// output and standard error apart. The compute() helper fills it; the slots below mostly take
// their arguments and input from a _data table, run the tool once or twice and compare the result
// with the constants of this namespace. Both streams stay raw bytes, so line ends and encodings
// are compared as the tool wrote them.
struct Run {
    // Starts at -1, so a Run that was not filled in cannot pass for exit status 0.
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Runs the tool to its end and collects the result. Failures to start or finish end the whole test
// program through qFatal, because QVERIFY returns from the function without a value and cannot be
// used here. An empty workingDirectory leaves the child in the test's own directory.
Run compute(const QStringList& args, const QByteArray& stdinBytes = {},
            const QString& workingDirectory = {})
{
    QProcess p;
    p.setWorkingDirectory(workingDirectory);
    p.start(QStringLiteral(NORVESSA_COMPUTE_PATH), args);
    if (!p.waitForStarted()) {
        qFatal("cannot start norvessa-compute");
    }
    p.write(stdinBytes);
    // The tool reads standard input up to its end, so the channel has to be closed or it would
    // wait for more. Closing takes effect after the pending bytes are written, and with empty
    // stdinBytes the child sees the end at once.
    p.closeWriteChannel();
    // Waiting also takes in the child's output, so a table larger than a pipe's buffer does not
    // block it. A crash counts as a failure here, since the exit code means something only after a
    // normal exit.
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit) {
        qFatal("norvessa-compute did not finish normally");
    }
    return {p.exitCode(), p.readAllStandardOutput(), p.readAllStandardError()};
}

// The four-station example that most tests feed in. It must stay in step with Table: a change to
// one number here changes the expected rows.
const QByteArray Survey = "300,1.5,345.56\n400,4.5,245.56\n800,10.67,123\n1300,16.5,89\n";

// The exact output for Survey. Some values can be checked by hand: station 1 builds 1.5 degrees
// over 300 m, which is 1.5 * 25 / 300 = 0.125 per 25 m, shown as 0.13. The displacement of station
// 3 is the root of 8.35² + 37.37², 38.29.
const QByteArray Table =
    "station,md,incl,azi,seg_length,east,north,displacement,closure_azi,proj_displacement,tvd,"
    "dogleg_25m\n"
    "1,300.00,1.50,345.56,300.00,-0.98,3.80,3.93,345.56,3.80,299.97,0.13\n"
    "2,400.00,4.50,245.56,100.00,-5.12,5.78,7.73,318.47,5.78,399.82,1.51\n"
    "3,800.00,10.67,123.00,400.00,-8.35,-37.37,38.29,192.60,-37.37,796.13,1.08\n"
    "4,1300.00,16.50,89.00,500.00,102.84,-69.25,123.99,123.95,-69.25,1281.93,0.49\n";

// The first line of Table with its line end. It is built from Table, so it has to stay below it:
// constants in one source file are initialised in the order they are written.
const QByteArray Header = Table.left(Table.indexOf('\n') + 1);

} // namespace

// Qt Test runs the private slots in the order declared here, initTestCase first, and calls each
// slot once for every row of the _data slot of the same name.
class TestCliCompute final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void tableFromInput_data();
    void tableFromInput();
    void lineBreaks_data();
    void lineBreaks();
    void summary();
    void verticalStationsAndFirstDogleg_data();
    void verticalStationsAndFirstDogleg();
    void precise();
    void inputError_data();
    void inputError();
    void emptyInput();
    void usageErrors_data();
    void usageErrors();
    void unreadableFile();
    void help();
    void wellFile();
    void bareSurveyAsWell_data();
    void bareSurveyAsWell();
    void wellFileErrors_data();
    void wellFileErrors();
    void wellFileLinesNameBadLines_data();
    void wellFileLinesNameBadLines();
    void report();
    void hundredThousandStations();

private:
    // Kept out of the slots section, otherwise Qt Test would look at it as a candidate test
    // function.
    QString write(const QString& name, const QByteArray& bytes);
    // One folder shared by all tests and removed with the object. Files stay in it from one test
    // to the next, so a test that checks for a missing file needs a name no other test writes.
    QTemporaryDir m_dir;
};

void TestCliCompute::initTestCase()
{
    // A failure in initTestCase keeps the test functions from running, so they can rely on the
    // folder.
    QVERIFY(m_dir.isValid());
}

QString TestCliCompute::write(const QString& name, const QByteArray& bytes)
{
    return writeTestFile(m_dir, name, bytes);
}

// The column picks the way the same survey reaches the tool; the expected output is the same for
// each row.
void TestCliCompute::tableFromInput_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("stdin") << "stdin";
    QTest::newRow("dash") << "-";
    QTest::newRow("file") << "file";
    QTest::newRow("file named -survey.txt after --") << "--";
}

void TestCliCompute::tableFromInput()
{
    QFETCH(QString, how);
    Run r;
    if (how == "file") {
        r = compute({write("survey.txt", Survey)});
    } else if (how == "--") {
        // The returned path is not used: an absolute path would not begin with '-'. The bare name
        // is passed instead, with the folder as the working directory so that it resolves.
        write("-survey.txt", Survey);
        r = compute({"--", "-survey.txt"}, {}, m_dir.path());
    } else {
        // Without arguments and with "-" alone the survey comes from standard input.
        r = compute(how == "-" ? QStringList{"-"} : QStringList{}, Survey);
    }
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.out, Table);
    QVERIFY(r.err.isEmpty());
}

// The rows column counts the stations expected in the table. It has no effect on a row whose exit
// code is not 0.
void TestCliCompute::lineBreaks_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<int>("rows");
    QTest::newRow("LF") << QByteArray("100,1,2\n200,1,2\n") << 0 << 2;
    QTest::newRow("CR LF") << QByteArray("100,1,2\r\n200,1,2\r\n") << 0 << 2;
    // The last line has no line end and still counts, which makes three stations.
    QTest::newRow("mixed") << QByteArray("100,1,2\r\n200,1,2\n300,1,2") << 0 << 3;
    // A lone CR ends a line, as the survey box shows it.
    QTest::newRow("lone CR") << QByteArray("100,1,2\r200,1,2") << 0 << 2;
    // Blanks alone are accepted and give a table of just the header, while input of zero bytes
    // exits with 3, as emptyInput() checks.
    QTest::newRow("only blanks") << QByteArray("    ") << 0 << 0;
    // Invisible characters are dropped: what is left is a survey without
    // stations, as one of blanks is, not an empty input.
    QTest::newRow("only a byte-order mark") << QByteArray("\xef\xbb\xbf") << 0 << 0;
    QTest::newRow("only a zero-width space") << QByteArray("\xe2\x80\x8b") << 0 << 0;
    QTest::newRow("a mark and a zero-width space")
        << QByteArray("\xef\xbb\xbf\xe2\x80\x8b") << 0 << 0;
    QTest::newRow("two trailing LF") << QByteArray("100,1,2\n\n") << 1 << 0;
}

void TestCliCompute::lineBreaks()
{
    QFETCH(QByteArray, input);
    QFETCH(int, exitCode);
    QFETCH(int, rows);
    const Run r = compute({}, input);
    QCOMPARE(r.exitCode, exitCode);
    if (exitCode == 0) {
        QVERIFY(r.out.startsWith(Header));
        // The header has a line end too: two stations give three.
        QCOMPARE(int(r.out.count('\n')), rows + 1);
    }
}

// The values are the extremes of Table's columns: the largest dogleg, 1.51, stands in the row of
// 400 m, and the smallest east, -8.35, in the row of 800 m.
void TestCliCompute::summary()
{
    const Run r = compute({"--summary"}, Survey);
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.out, QByteArray("max_displacement: 123.99\n"
                               "max_displacement_md: 1300.00\n"
                               "max_dogleg_25m: 1.51\n"
                               "max_dogleg_md: 400.00\n"
                               "max_north: 5.78\n"
                               "min_north: -69.25\n"
                               "max_east: 102.84\n"
                               "min_east: -8.35\n"));
}

void TestCliCompute::precise()
{
    // Every precise value rounds to the two-decimal one; the readouts stay texts.
    const Run precise = compute({"--precise"}, Survey);
    QCOMPARE(precise.exitCode, 0);
    // The text ends with a line end, so split() leaves an empty last piece: header, four rows and
    // that piece make six. The loop below therefore stops before the last one.
    const QList<QByteArray> rows = precise.out.split('\n');
    const QList<QByteArray> fixedRows = Table.split('\n');
    QCOMPARE(rows.size(), fixedRows.size());
    QCOMPARE(rows[0], fixedRows[0]);
    for (int i = 1; i < rows.size() - 1; ++i) {
        const QList<QByteArray> p = rows[i].split(',');
        const QList<QByteArray> f = fixedRows[i].split(',');
        // Checked before the columns are indexed, as a short row would otherwise be read past its
        // end.
        QCOMPARE(p.size(), 12);
        QCOMPARE(p[0], f[0]);
        for (int c = 1; c < 12; ++c) {
            bool ok = false;
            const double v = p[c].toDouble(&ok);
            QVERIFY2(ok, p[c].constData());
            // Rounding to two decimals moves a value by 0.005 at most. Station 1's dogleg reaches
            // that limit, 0.125 against 0.13, so the 1e-9 is needed to absorb the floating-point
            // error of the subtraction.
            QVERIFY2(std::abs(v - f[c].toDouble()) <= 0.005 + 1e-9, p[c].constData());
        }
    }
    QVERIFY(rows[1].split(',')[6].size() > 8); // north of station 1 in full, not "3.80"

    const Run summary = compute({"--summary", "--precise"}, Survey);
    QCOMPARE(summary.exitCode, 0);
    const QList<QByteArray> lines = summary.out.split('\n');
    QCOMPARE(lines[0], QByteArray("max_displacement: 123.99"));
    QCOMPARE(lines[2], QByteArray("max_dogleg_25m: 1.51"));
    // Only the leading digits are fixed, which is enough to tell the full value from 5.78 without
    // depending on the last digits of a double.
    QVERIFY(lines[4].startsWith("max_north: 5.78464"));
}

// The vertical depth follows in the same way, L 180 sin I / P / I: 10 degrees over 100 m gives
// 99.49, and the two halves of the first row together 198.99. The tie-in row has 30 * 25 / 1000 =
// 0.75 as its dogleg.
void TestCliCompute::verticalStationsAndFirstDogleg_data()
{
    // Values worked out by hand (P = 3.14159): a build of I degrees over L m is
    // a dogleg of I * 100 / L per 100 m, a quarter of that per 25 m; its
    // horizontal run is L 180 (1 - cos I) / P / I.
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("expected"); // a line of the output
    // Back to vertical along azimuth 90: 8.70 m east from each half, dogleg 10
    // per 100 m; the vertical station's azimuth 200 counts for nothing.
    QTest::newRow("back to vertical") << QStringList{} << QByteArray("100,10,90\n200,0,200\n")
                                      << QByteArray("2,200.00,0.00,200.00,100.00,17.41,0.00,17.41,"
                                                    "90.00,0.00,198.99,2.50");
    // A tie-in station: 30 degrees built over its own 1000 m.
    QTest::newRow("tie-in") << QStringList{} << QByteArray("1000,30,0\n")
                            << QByteArray("1,1000.00,30.00,0.00,1000.00,0.00,255.87,255.87,0.00,"
                                          "255.87,954.93,0.75");
    // The build is in the last segment, 2 degrees over 100 m: 2 * 25 / 100 = 0.50. The segment
    // between the vertical stations must not add a larger one.
    QTest::newRow("two vertical stations, azimuths 0")
        << QStringList{"--summary"} << QByteArray("100,0,0\n200,0,0\n300,2,45\n")
        << QByteArray("max_dogleg_25m: 0.50");
    // The same survey with azimuths that differ at the vertical stations. A vertical station has
    // no direction, so the turn from 215 to 17 must leave the result at 0.50.
    QTest::newRow("two vertical stations, other azimuths")
        << QStringList{"--summary"} << QByteArray("100,0,215\n200,0,17\n300,2,45\n")
        << QByteArray("max_dogleg_25m: 0.50");
}

void TestCliCompute::verticalStationsAndFirstDogleg()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, expected);
    const Run r = compute(args, input);
    QCOMPARE(r.exitCode, 0);
    // The output is split first, so the expected text has to match a whole line and not just a
    // part of one. On failure the full output is printed.
    QVERIFY2(r.out.split('\n').contains(expected), r.out.constData());
}

void TestCliCompute::inputError_data()
{
    // Standard error holds the message's two lines: the line, then the reason.
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("expected");
    QTest::newRow("depth") << QStringList{} << QByteArray("300,1.5,345\n200,2,3\n")
                           << "输入错误：第2行有错\n井深必须大于上一行的井深";
    // An empty line between stations is an error of its own, named by its position, and the
    // station after it is not reported.
    QTest::newRow("empty line") << QStringList{} << QByteArray("300,1.5,345\n\n400,2,3\n")
                                << "输入错误：第2行有错\n空行";
    QTest::newRow("two numbers") << QStringList{"--summary"} << QByteArray("300,1.5\n")
                                 << "输入错误：第1行有错\n需要三个数，用逗号隔开";
    QTest::newRow("azimuth") << QStringList{} << QByteArray("300,1.5,361\n")
                             << "输入错误：第1行有错\n方位不能大于360";
    // Too small and too large azimuths have separate messages, whereas one message covers both
    // ends of the inclination range.
    QTest::newRow("negative azimuth") << QStringList{"--summary"} << QByteArray("300,5,-10\n")
                                      << "输入错误：第1行有错\n方位不能小于0";
    QTest::newRow("inclination") << QStringList{} << QByteArray("100,1,2\n300,200,0\n")
                                 << "输入错误：第2行有错\n井斜必须在0到180之间";
    QTest::newRow("negative inclination")
        << QStringList{} << QByteArray("300,-5,0\n") << "输入错误：第1行有错\n井斜必须在0到180之间";
    // 1e999 is beyond the range of a double, about 1.8e308. The depths in the next row are huge
    // but still fit, so that row gets past the reading of numbers and fails later.
    QTest::newRow("too large") << QStringList{} << QByteArray("300,1.5,1e999\n")
                               << "输入错误：第1行有错\n数字太大";
    // A failure in the calculation names the segment that fails.
    QTest::newRow("cannot compute")
        << QStringList{"--summary"} << QByteArray("100,5,10\n1.7e308,6,10\n1.75e308,6,10\n")
        << "输入错误：第2行有错\n无法计算这一段";
    // One station more than the limit. Depths grow by 10 m a line, so no other rule is broken and
    // the line named is the first one over the limit, 100001.
    QByteArray many;
    for (int i = 1; i <= 100'001; ++i)
        many += QByteArray::number(i * 10) + ",1,2\n";
    QTest::newRow("too many stations")
        << QStringList{} << many << "输入错误：第100001行有错\n测点超过100000个";
    // The bare survey is read with --well here. The empty line lies between stations; at the end
    // of the file such lines are accepted, as bareSurveyAsWell() shows.
    QTest::newRow("bare survey file")
        << QStringList{"--well"} << QByteArray("300,1.5,345.56\r\n\r\n400,2,3\r\n")
        << "输入错误：第2行有错\n空行";
}

void TestCliCompute::inputError()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, input);
    QFETCH(QString, expected);
    const Run bad = compute(args, input);
    QCOMPARE(bad.exitCode, 1);
    // No part of the table may come out before the error, even when the bad line follows good
    // ones.
    QVERIFY(bad.out.isEmpty());
    // Compares the whole of standard error, so any extra line, such as a library's warning, fails
    // the test as well.
    QCOMPARE(QString::fromUtf8(bad.err), expected + QLatin1Char('\n'));
}

// Zero bytes have an exit status of their own, 3, whether they come from standard input or from a
// file.
void TestCliCompute::emptyInput()
{
    const Run r = compute({}, {});
    QCOMPARE(r.exitCode, 3);
    QVERIFY(r.out.isEmpty());
    QVERIFY(!r.err.isEmpty());
    QCOMPARE(compute({write("empty.txt", {})}).exitCode, 3);
}

// The second column is a piece of the message that shows which mistake was found; the exit code is
// 2 for each row and could not tell them apart.
void TestCliCompute::usageErrors_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("mentions");
    QTest::newRow("unknown option") << QStringList{"--bogus"} << QByteArray("--bogus");
    QTest::newRow("two files") << QStringList{"a", "b"} << QByteArray("one input file");
    // --report and --pdf need each other: in this row and the next, the message has to name the
    // one that is absent.
    QTest::newRow("report without pdf") << QStringList{"--report", "table"} << QByteArray("--pdf");
    QTest::newRow("pdf without report") << QStringList{"--pdf", "x.pdf"} << QByteArray("--report");
    QTest::newRow("unknown report")
        << QStringList{"--report", "chart", "--pdf", "x.pdf"} << QByteArray("chart");
    QTest::newRow("report without value") << QStringList{"--report"} << QByteArray("--report");
    QTest::newRow("report with summary")
        << QStringList{"--report", "table", "--pdf", "x.pdf", "--summary"}
        << QByteArray("--summary and --precise do not apply to --report");
    QTest::newRow("report with precise")
        << QStringList{"--precise", "--report", "plot", "--pdf", "x.pdf"}
        << QByteArray("--summary and --precise do not apply to --report");
    QTest::newRow("empty pdf name")
        << QStringList{"--report", "table", "--pdf", ""} << QByteArray("--pdf needs a file name");
    // "--" ends the options: what follows is a file name even when it starts
    // with '-' (here files that do not exist), never an option.
    QTest::newRow("option name after --")
        << QStringList{"--", "--summary"} << QByteArray("cannot open --summary");
    QTest::newRow("dash name after --")
        << QStringList{"--", "-missing.txt"} << QByteArray("cannot open -missing.txt");
}

void TestCliCompute::usageErrors()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, mentions);
    // A valid survey is supplied, so the failure must come from the arguments and not from empty
    // or bad input.
    const Run r = compute(args, Survey);
    QCOMPARE(r.exitCode, 2);
    QVERIFY(r.out.isEmpty());
    QVERIFY2(r.err.contains(mentions), r.err.constData());
}

void TestCliCompute::unreadableFile()
{
    const QString missing = m_dir.filePath("missing.txt");
    const Run r = compute({missing});
    QCOMPARE(r.exitCode, 2);
    QVERIFY(r.err.contains(missing.toUtf8()));
    // A directory exists but cannot be read as a survey, and gets the same exit status as a
    // missing file.
    const Run dir = compute({m_dir.path()});
    QCOMPARE(dir.exitCode, 2);
    QVERIFY(dir.err.contains(m_dir.path().toUtf8()));
}

void TestCliCompute::help()
{
    const Run r = compute({"--help"});
    QCOMPARE(r.exitCode, 0);
    for (const char* word : {"--precise", "--summary", "--well", "--report", "--pdf", "dogleg_25m",
                             "standard input", "Exit status"}) {
        QVERIFY2(r.out.contains(word), word);
    }
    // Every option at the start of its help line, every value and exit status.
    for (const char* line :
         {"\n  --well ", "\n  --method roc|mcm|tangential|average\n", "\n  --dogleg-base 25|30\n",
          "\n  --azimuth DEG ", "\n  --at MD[,MD...]\n", "\n  --at-tvd TVD[,TVD...]\n",
          "\n  --summary ", "\n  --precise ", "\n  --report table|plot|section\n", "\n  --pdf OUT ",
          "\n  -h, --help ", "\n  0  ", "\n  1  ", "\n  2  ", "\n  3  "}) {
        // The leading line end ties each text to the start of a line, so an option mentioned in
        // the middle of a sentence does not count. Where the text also ends with one, nothing else
        // may stand on that line.
        QVERIFY2(r.out.contains(line), line);
    }
}

void TestCliCompute::wellFile()
{
    QStringEncoder gb("GB18030");
    const QByteArray bytes = gb(QStringLiteral("\"塔河1井\",\"2024年5月1日\",\"张三\"\r\n"
                                               "300,1.5,345.56\r\n400,4.5,245.56\r\n"
                                               "800,10.67,123\r\n1300,16.5,89\r\n\r\n"));
    // The encoder does its work when its result is turned into the QByteArray above, so its error
    // state can be asked only after that.
    QVERIFY(!gb.hasError());
    const Run r = compute({"--well", write("well.txt", bytes)});
    QCOMPARE(r.exitCode, 0);
    // The three header fields leave no trace in the table, and the empty line at the end of the
    // file adds no station.
    QCOMPARE(r.out, Table);
    const Run fromStdin = compute({"--well", "--summary"}, bytes);
    QCOMPARE(fromStdin.exitCode, 0);
    QVERIFY(fromStdin.out.startsWith("max_displacement: 123.99\n"));
}

void TestCliCompute::bareSurveyAsWell_data()
{
    // A file whose first line is a station is a survey: no station is lost.
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("CR LF") << QByteArray(
        "300,1.5,345.56\r\n400,4.5,245.56\r\n800,10.67,123\r\n1300,16.5,89\r\n");
    // Drops the final LF, so the last station ends with the file.
    QTest::newRow("LF, no last line end") << Survey.chopped(1);
    QTest::newRow("blanks and trailing empty lines")
        << QByteArray(" 300 , 1.5 , 345.56\n400,4.5,245.56\n800,10.67,123\n1300,16.5,89\n\n \n");
    QTest::newRow("byte-order mark") << "\xEF\xBB\xBF" + Survey;
}

void TestCliCompute::bareSurveyAsWell()
{
    QFETCH(QByteArray, bytes);
    const Run r = compute({"--well", write("bare.txt", bytes)});
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.out, Table);
    QVERIFY(r.err.isEmpty());
    // The same bytes through standard input must be recognised as a bare survey too, without a
    // file name to go by.
    const Run fromStdin = compute({"--well"}, bytes);
    QCOMPARE(fromStdin.exitCode, 0);
    QCOMPARE(fromStdin.out, Table);
}

// Three kinds of failure with three exit codes: a file that breaks off inside a station gives 2, a
// header without stations 3, and a complete station that breaks a rule 1.
void TestCliCompute::wellFileErrors_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("exitCode");
    QTest::newRow("ends inside a triple") << QByteArray("\"W\",\"D\",\"O\"\r\n300,1.5\r\n") << 2;
    QTest::newRow("header alone") << QByteArray("\"W\",\"D\",\"O\"\r\n") << 3;
    QTest::newRow("bad station") << QByteArray("\"W\",\"D\",\"O\"\r\n300,1,2\r\n200,1,2\r\n") << 1;
}

// A well file's bad line is named by its line in the file, as 打 开 names a
// line too long: the header is line 1.
void TestCliCompute::wellFileLinesNameBadLines_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("message");
    const QByteArray shallower = "井深必须大于上一行的井深\n";
    QTest::newRow("second station") << QByteArray("\"W\",\"D\",\"O\"\r\n300,1,2\r\n200,1,2\r\n")
                                    << "输入错误：第3行有错\n" + shallower;
    QTest::newRow("after a header over two lines")
        << QByteArray("\"W\",\"D\",\"O\r\nP\"\r\n300,1,2\r\n200,1,2\r\n")
        << "输入错误：第4行有错\n" + shallower;
    QTest::newRow("lone LF and lone CR") << QByteArray("\"W\",\"D\",\"O\"\n300,1,2\r200,1,2\n")
                                         << "输入错误：第3行有错\n" + shallower;
    // A quoted field that holds a line end: the box shows two lines, the
    // second of them the file's line 3.
    QTest::newRow("a station over two lines")
        << QByteArray("\"W\",\"D\",\"O\"\r\n\"300\r\n\",1,2\r\n")
        << QByteArray("输入错误：第2行有错\n需要三个数，用逗号隔开\n");
    QTest::newRow("a bare survey: its own lines")
        << QByteArray("300,1,2\r\n200,1,2\r\n") << "输入错误：第2行有错\n" + shallower;
}

void TestCliCompute::wellFileLinesNameBadLines()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, message);
    const Run r = compute({"--well"}, bytes);
    QCOMPARE(r.exitCode, 1);
    QCOMPARE(r.err, message);
    // Without --well the same text is survey text, numbered as the box numbers it.
    if (!bytes.startsWith('"')) {
        const Run plain = compute({}, bytes);
        QCOMPARE(plain.err, message);
    }
}

void TestCliCompute::wellFileErrors()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, exitCode);
    const Run r = compute({"--well"}, bytes);
    QCOMPARE(r.exitCode, exitCode);
    QVERIFY(r.out.isEmpty());
    // Only the presence of a message is checked here; wellFileLinesNameBadLines() compares the
    // texts.
    QVERIFY(!r.err.isEmpty());
}

void TestCliCompute::report()
{
    const QString input = write("report-survey.txt", Survey);
    const QString pdf = m_dir.filePath("table.pdf");
    const Run ok = compute({"--report", "table", "--pdf", pdf, input});
    QCOMPARE(ok.exitCode, 0);
    // The report goes to the file alone, and standard output stays empty.
    QVERIFY(ok.out.isEmpty());
    QFile f(pdf);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // A PDF file begins with these five bytes, so this tells a written document from an empty or
    // foreign file.
    QVERIFY(f.read(5) == "%PDF-");

    const QString plot = m_dir.filePath("plot.pdf");
    QCOMPARE(compute({"--report", "plot", "--pdf", plot}, Survey).exitCode, 0);
    QVERIFY(QFile::exists(plot));

    // The folder in this path is never created, so the output file cannot be opened.
    const QString unwritable = m_dir.filePath("no-such-folder/x.pdf");
    const Run cannot = compute({"--report", "table", "--pdf", unwritable, input});
    QCOMPARE(cannot.exitCode, 2);
    QVERIFY(!cannot.err.isEmpty());

    // A name used nowhere else, so its absence shows that the failed run left no file behind: the
    // depth falls from 300 to 200, which is a data error with exit status 1.
    const QString never = m_dir.filePath("never.pdf");
    const Run bad = compute({"--report", "plot", "--pdf", never}, "300,1,2\n200,1,2\n");
    QCOMPARE(bad.exitCode, 1);
    QVERIFY(!QFile::exists(never));
}

// 100,000 vertical stations 10 m apart through every output: the table, the
// summary, points by measured and by vertical depth, and the three reports
// (the table on 2,500 pages). Straight down, every vertical depth is its
// measured depth and every offset 0.
void TestCliCompute::hundredThousandStations()
{
    QByteArray survey;
    // Station k lies at 10 * k m, which makes the last one 1,000,000 m deep.
    for (int k = 1; k <= 100'000; ++k)
        survey += QByteArray::number(10 * k) + ",0,0\n";
    const QString input = write("hundred-thousand.txt", survey);

    const Run table = compute({input});
    QCOMPARE(table.exitCode, 0);
    QCOMPARE(table.out.count('\n'), 100'001);
    QVERIFY(table.out.startsWith(Header));
    QVERIFY(table.out.endsWith(
        "100000,1000000.00,0.00,0.00,10.00,0.00,0.00,0.00,0.00,0.00,1000000.00,0.00\n"));

    const Run summary = compute({"--summary", input});
    QCOMPARE(summary.exitCode, 0);
    // A zero maximum is written as a plain 0 in the summary, unlike the 0.00 of the table.
    QVERIFY(summary.out.contains("max_displacement: 0\n"));

    // 500005 lies between station 50,000 at 500,000 m and the next at 500,010 m, hence the segment
    // length of 5.00 in the expected row.
    const Run byMd = compute({"--at", "500005", input});
    QCOMPARE(byMd.exitCode, 0);
    QVERIFY2(byMd.out.contains(",500005.00,0.00,0.00,5.00,0.00,0.00,0.00,0.00,0.00,500005.00,"),
             byMd.out.constData());
    // The last station above 999,999.5 m is at 999,990 m, which leaves a segment of 9.50.
    const Run byTvd = compute({"--at-tvd", "999999.5", input});
    QCOMPARE(byTvd.exitCode, 0);
    QVERIFY2(byTvd.out.contains(",999999.50,0.00,0.00,9.50,0.00,0.00,0.00,0.00,0.00,999999.50,"),
             byTvd.out.constData());

    for (const char* kind : {"table", "plot", "section"}) {
        const QString pdf = m_dir.filePath(QStringLiteral("large-%1.pdf").arg(kind));
        const Run r = compute({"--report", kind, "--pdf", pdf, input});
        QVERIFY2(r.exitCode == 0, r.err.constData());
        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {pdf});
        // Also false when pdfinfo cannot be started, so the test needs that program on the search
        // path.
        QVERIFY(info.waitForFinished(60000));
        // 100,000 stations on 2,500 pages are 40 to a page. The two drawings stay on one page
        // however many stations there are.
        const QByteArray pages = QByteArray(kind) == "table" ? "2500" : "1";
        // The line end after the number keeps "1" from matching a longer page count. The spaces
        // are pdfinfo's own column padding and have to match exactly.
        QVERIFY2(info.readAllStandardOutput().contains("Pages:           " + pages + "\n"), kind);
    }
}

// The guiless main creates a QCoreApplication, so the tests run without a display. The moc output
// is included after it because the Q_OBJECT class is defined in this source file and not in a
// header.
QTEST_GUILESS_MAIN(TestCliCompute)
#include "test_cli_compute.moc"
