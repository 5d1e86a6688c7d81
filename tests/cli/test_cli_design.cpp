// norvessa-compute with a plan (--plan FILE) and targets (--target), worked
// out by hand: the deviation columns, the target table and the reports'
// survey facts read back from the PDFs.
#include "cli_process.h"

#include <QProcess>
#include <QtTest>

using namespace norvessa::test;

namespace {

CliRun run(const QStringList& args, const QByteArray& input)
{
    CliSetup setup;
    setup.stdinBytes = input;
    return runCompute(args, setup);
}

QString pdfText(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {};
    // pdftotext may space the characters of a line apart.
    return QString::fromUtf8(p.readAllStandardOutput()).remove(QLatin1Char(' '));
}

bool havePdfToText()
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-v")});
    return p.waitForStarted() && p.waitForFinished(30000);
}

// By the average angle method each segment is straight along the mean of its
// two stations' inclinations, a vertical station taking the azimuth of the
// inclined one: down to 3 m at 60 degrees towards north, N 3 sin 30 = 1.5,
// and back to vertical at 6 m, N 3; then towards east, E 2 at 10 m and E 4
// at 14 m, vertical again; then straight down to 100 m. TVD: 14 cos 30 =
// 12.124356 at 14 m, 98.124356 at 100 m.
const QByteArray Parallel = "3,60,0\n6,0,0\n10,60,90\n14,0,90\n100,0,90\n";
const QStringList Average = {"--method", "average"};

// A vertical plan from the wellhead: the first line, at the wellhead's depth,
// is the wellhead itself. Where the plan is vertical throughout its high
// side is north and its right is east, and its measured depth is the depth,
// so the station at N 3, E 4 lies 3 m high, 4 m right and 5 m from it.
const QByteArray VerticalPlan = "0,0,0\n200,0,0\n";

// The four deviation columns of each row of a CSV table (the last four, or
// the four before kind).
QList<QByteArrayList> deviationFields(const QByteArray& csv, bool withKind)
{
    QList<QByteArrayList> rows;
    const QByteArrayList lines = csv.split('\n');
    for (qsizetype i = 1; i < lines.size(); ++i) {
        if (lines[i].isEmpty())
            continue;
        QByteArrayList fields = lines[i].split(',');
        if (withKind)
            fields.removeLast();
        rows << fields.mid(fields.size() - 4);
    }
    return rows;
}

// A row without its last `drop` fields (the deviation columns), and without
// kind before them when `withKind`.
QByteArray withoutDeviation(const QByteArray& line, bool withKind)
{
    QByteArrayList fields = line.split(',');
    const QByteArray kind = withKind ? fields.takeLast() : QByteArray();
    fields = fields.mid(0, fields.size() - 4);
    if (withKind)
        fields << kind;
    return fields.join(',');
}

} // namespace

class TestCliDesign final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void deviationColumns_data();
    void deviationColumns();
    void summaryGainsTheLargestDistance();
    void badPlanFiles_data();
    void badPlanFiles();
    void reportNeverReplacesThePlan();
    void targetTable_data();
    void targetTable();
    void targetsAfterTheSummary();
    void usageErrors_data();
    void usageErrors();
    void reportsShowTheSurveyFacts_data();
    void reportsShowTheSurveyFacts();
    void tooManyLinesForThePage_data();
    void tooManyLinesForThePage();
    void tableSegmentFromTheTieOn();
    void helpNamesThem();
    void wellFileDesign_data();
    void wellFileDesign();

private:
    QTemporaryDir m_dir;
    QString m_verticalPlan;
};

void TestCliDesign::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_verticalPlan = writeTestFile(m_dir, QStringLiteral("vertical-plan.txt"), VerticalPlan);
}

void TestCliDesign::deviationColumns_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("header");
    QTest::addColumn<QList<QByteArrayList>>("deviations");
    QTest::addColumn<bool>("withKind");

    const QByteArray metres =
        "station,md,incl,azi,seg_length,east,north,displacement,closure_azi,proj_displacement,tvd,"
        "dogleg_25m,plan_md,to_plan,high_side,right_side";
    // plan_md is the station's TVD, to_plan the horizontal offset: (N 1.5,
    // TVD 2.598), (N 3, TVD 5.196), (N 3, E 2, TVD 8.660: sqrt 13 = 3.61),
    // then N 3, E 4 at 12.12 and 98.12.
    QTest::newRow("stations") << QStringList{} << metres
                              << QList<QByteArrayList>{{"2.60", "1.50", "1.50", "0.00"},
                                                       {"5.20", "3.00", "3.00", "0.00"},
                                                       {"8.66", "3.61", "3.00", "2.00"},
                                                       {"12.12", "5.00", "3.00", "4.00"},
                                                       {"98.12", "5.00", "3.00", "4.00"}}
                              << false;
    // Between stations (50 m: TVD 48.12), projected below the last (150 m)
    // and past the plan's end at 200 m (300 m: TVD 298.12): the plan's last
    // station is nearest, d = (3, 4, 98.12), |d| = sqrt(25 + 9628.39) =
    // 98.25; high side and right stay 3 and 4.
    QTest::newRow("points") << QStringList{"--at", "14,50,150,300"} << metres + ",kind"
                            << QList<QByteArrayList>{{"12.12", "5.00", "3.00", "4.00"},
                                                     {"48.12", "5.00", "3.00", "4.00"},
                                                     {"148.12", "5.00", "3.00", "4.00"},
                                                     {"200.00", "98.25", "3.00", "4.00"}}
                            << true;
    // In feet the lengths' names say so; the values are the same numbers.
    QTest::newRow("feet") << QStringList{"--unit", "ft", "--at", "14"}
                          << QByteArray("station,md_ft,incl,azi,seg_length_ft,east_ft,north_ft,"
                                        "displacement_ft,closure_azi,proj_displacement_ft,tvd_ft,"
                                        "dogleg_100ft,plan_md_ft,to_plan_ft,high_side_ft,"
                                        "right_side_ft,kind")
                          << QList<QByteArrayList>{{"12.12", "5.00", "3.00", "4.00"}} << true;
}

void TestCliDesign::deviationColumns()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, header);
    QFETCH(QList<QByteArrayList>, deviations);
    QFETCH(bool, withKind);

    const CliRun r = run(Average + args + QStringList{"--plan", m_verticalPlan}, Parallel);
    QVERIFY2(r.finished, r.err.constData());
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.out.left(r.out.indexOf('\n')), header);
    QCOMPARE(deviationFields(r.out, withKind), deviations);

    // Every other field is that of the same run without the plan.
    const CliRun plain = run(Average + args, Parallel);
    QCOMPARE(plain.exitCode, 0);
    const QByteArrayList planLines = r.out.split('\n');
    const QByteArrayList plainLines = plain.out.split('\n');
    QCOMPARE(planLines.size(), plainLines.size());
    for (qsizetype i = 1; i < planLines.size(); ++i) {
        if (!planLines[i].isEmpty())
            QCOMPARE(withoutDeviation(planLines[i], withKind), plainLines[i]);
    }
}

void TestCliDesign::summaryGainsTheLargestDistance()
{
    // A plan that ends at 50 m: the last station, at TVD 98.124356, is
    // nearest its end: sqrt(3^2 + 4^2 + 48.124356^2) = sqrt(2340.9536) =
    // 48.38, the largest, at 100 m.
    const QString shortPlan =
        writeTestFile(m_dir, QStringLiteral("short-plan.txt"), "0,0,0\n50,0,0\n");
    const CliRun plain = run(Average + QStringList{"--summary"}, Parallel);
    const CliRun r = run(Average + QStringList{"--summary", "--plan", shortPlan}, Parallel);
    QVERIFY2(r.finished, r.err.constData());
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.out, plain.out + "max_to_plan: 48.38\nmax_to_plan_md: 100.00\n");
}

void TestCliDesign::badPlanFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("message");

    // A survey file's bad line by its line, a well file's by its line in the
    // file (the header is line 1), with the survey's reason.
    QTest::newRow("survey file") << QByteArray("0,0,0\n200,0,0\n100,0,0\n")
                                 << QByteArray(", line 3: 井深必须大于上一行的井深");
    QTest::newRow("well file") << QByteArray("\"P-1\",\"\",\"\"\r\n0,0,0\r\n200,0,0\r\n100,0,0\r\n")
                               << QByteArray(", line 4: 井深必须大于上一行的井深");
    QTest::newRow("inclination") << QByteArray("100,0,0\n200,190,0\n") << QByteArray(", line 2: ");
    QTest::newRow("header only") << QByteArray("\"P-1\",\"\",\"\"\r\n")
                                 << QByteArray(" holds no stations");
    QTest::newRow("empty") << QByteArray() << QByteArray(" is empty");
    QTest::newRow("UTF-16 without a mark") << QByteArray("1\0"
                                                         "0\0"
                                                         "0\0",
                                                         6)
                                           << QByteArray(": the input's text encoding");
}

void TestCliDesign::badPlanFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, message);
    const QString plan = writeTestFile(m_dir, QStringLiteral("bad-plan.txt"), bytes);
    const CliRun r = run(Average + QStringList{"--plan", plan}, Parallel);
    QVERIFY(r.finished);
    QCOMPARE(r.exitCode, 2);
    QVERIFY(r.out.isEmpty());
    // The message names the file.
    QVERIFY2(r.err.startsWith("norvessa-compute: --plan " + plan.toUtf8()), r.err.constData());
    QVERIFY2(r.err.contains(message), r.err.constData());

    const CliRun missing = run({"--plan", m_dir.filePath(QStringLiteral("none.txt"))}, Parallel);
    QCOMPARE(missing.exitCode, 2);
    QVERIFY2(missing.err.contains("--plan: cannot open"), missing.err.constData());
}

void TestCliDesign::reportNeverReplacesThePlan()
{
    // The plan file is an input too: a report written over it would lose it.
    const QString plan = writeTestFile(m_dir, QStringLiteral("plan-as-pdf.txt"), VerticalPlan);
    const CliRun r =
        run({"--plan", plan, "--report", "table", "--pdf", plan}, "100,0,0\n200,0,0\n");
    QVERIFY(r.finished);
    QCOMPARE(r.exitCode, 2);
    QVERIFY2(r.err.contains("is the plan file"), r.err.constData());
    QFile f(plan);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), VerticalPlan);
}

void TestCliDesign::targetTable_data()
{
    QTest::addColumn<QStringList>("targets");
    QTest::addColumn<QByteArray>("rows");

    // A vertical well: at 150 m it stands at the wellhead's N 0, E 0, so a
    // target centred 3 m north, 4 m east is 5 m away, at atan(4/3) =
    // 53.13 degrees. A radius of 5 takes its edge in; 4.999999 (shown 5.00)
    // misses by a hair. At 1500 m, deeper than the well's 200 m and the 1000 m
    // past it, no target is reached.
    QTest::newRow("edge and a hair")
        << QStringList{"--target", "T1,150,3,4,5", "--target", "T2, 150, 3, 4, 4.999999"}
        << QByteArray("T1,150.00,3.00,4.00,5.00,5.00,53.13,中靶\n"
                      "T2,150.00,3.00,4.00,5.00,5.00,53.13,未中靶\n");
    QTest::newRow("not reached")
        << QStringList{"--target", "Deep,1500,0,0,1"}
        << QByteArray("Deep,1500.00,0.00,0.00,1.00,,,井眼轨迹（含外推1000米）达不到靶点垂深\n");
    // Crossed on the projection below the last station, 250 m past it.
    QTest::newRow("projected") << QStringList{"--target=B,450,-3,-4,10"}
                               << QByteArray("B,450.00,-3.00,-4.00,10.00,5.00,233.13,中靶\n");
}

void TestCliDesign::targetTable()
{
    QFETCH(QStringList, targets);
    QFETCH(QByteArray, rows);
    const CliRun r = run(targets, "100,0,0\n200,0,0\n");
    QVERIFY2(r.finished, r.err.constData());
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.out, "靶点,垂深,南北,东西,靶半径,靶心距,方位,结果\n" + rows);
}

void TestCliDesign::targetsAfterTheSummary()
{
    const QByteArray vertical = "100,0,0\n200,0,0\n";
    const CliRun summary = run({"--summary"}, vertical);
    const CliRun both = run({"--summary", "--target", "T1,150,3,4,5"}, vertical);
    QCOMPARE(both.exitCode, 0);
    QCOMPARE(both.out, summary.out + "\n靶点,垂深,南北,东西,靶半径,靶心距,方位,结果\n"
                                     "T1,150.00,3.00,4.00,5.00,5.00,53.13,中靶\n");

    // Precise: the shortest exact numbers (hypot(3, 4) is exactly 5).
    const CliRun precise = run({"--precise", "--target", "T1,150,3,4,5"}, vertical);
    QCOMPARE(precise.exitCode, 0);
    QVERIFY2(precise.out.contains("\nT1,150,3,4,5,5,53.13"), precise.out.constData());
}

void TestCliDesign::usageErrors_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("message");

    const QByteArray takes = "--target takes NAME,TVD,N,E,R";
    QTest::newRow("four fields") << QStringList{"--target", "T1,150,3,4"} << takes;
    QTest::newRow("six fields") << QStringList{"--target", "T1,150,3,4,5,6"} << takes;
    QTest::newRow("no name") << QStringList{"--target", " ,150,3,4,5"} << takes;
    QTest::newRow("radius 0") << QStringList{"--target", "T1,150,3,4,0"} << takes;
    QTest::newRow("not a number") << QStringList{"--target", "T1,abc,3,4,5"} << takes;
    QTest::newRow("with --at") << QStringList{"--target", "T1,150,3,4,5", "--at", "150"}
                               << QByteArray("--target applies to --summary");
    QTest::newRow("table alone with --columns")
        << QStringList{"--target", "T1,150,3,4,5", "--columns", "all"}
        << QByteArray("--columns applies to the CSV table only");
    QTest::newRow("table alone with --azimuth")
        << QStringList{"--target", "T1,150,3,4,5", "--azimuth", "90"}
        << QByteArray("--azimuth applies to the CSV table");
    QTest::newRow("table alone with --plan")
        << QStringList{"--target", "T1,150,3,4,5", "--plan", "plan.txt"}
        << QByteArray("--plan does not apply to the target table alone");
    QTest::newRow("plan without a name")
        << QStringList{"--plan", ""} << QByteArray("--plan needs a file name");
    QTest::newRow("plan named as an option")
        << QStringList{"--plan", "--summary"} << QByteArray("--plan needs a file name, not");
}

void TestCliDesign::usageErrors()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, message);
    const CliRun r = run(args, "100,0,0\n200,0,0\n");
    QVERIFY(r.finished);
    QCOMPARE(r.exitCode, 2);
    QVERIFY(r.out.isEmpty());
    QVERIFY2(r.err.contains(message), r.err.constData());
}

void TestCliDesign::reportsShowTheSurveyFacts_data()
{
    QTest::addColumn<QString>("report");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QStringList>("absent");

    // The parallel hole against a plan that ends at 50 m (48.38 m from it at
    // 100 m, as in the summary), and targets at the wellhead's N 0, E 0 at
    // 50 m, where the hole stands at N 3, E 4: 5 m from their centre.
    // Each case's lines with their blanks removed, as pdfText removes them.
    const QStringList designLines = {QStringLiteral("最大距设计:48.38m(井深100.00m)"),
                                     QStringLiteral("靶点T1:靶心距5.00m,靶半径5.00m,中靶"),
                                     QStringLiteral("靶点T2:靶心距5.00m,靶半径5.00m,未中靶")};
    const QStringList design = {"--plan",      "PLAN",     "--target",
                                "T1,50,0,0,5", "--target", "T2,50,0,0,4.999999"};
    const QStringList noFacts = {QStringLiteral("连接点"), QStringLiteral("方位基准"),
                                 QStringLiteral("深度单位"), QStringLiteral("补心海拔")};
    for (const char* report : {"table", "plot", "section"}) {
        QTest::addRow("%s, plan and targets", report)
            << QString::fromLatin1(report) << design << Parallel << designLines << noFacts;
        // No facts, plan nor targets: no survey facts at all.
        QTest::addRow("%s, none", report)
            << QString::fromLatin1(report) << QStringList{} << Parallel << QStringList{}
            << noFacts + QStringList{QStringLiteral("最大距设计"), QStringLiteral("靶点")};
    }
    // The facts: the tie-on as typed, the correction, the datum, the unit.
    const QByteArray below = "100,0,0\n200,0,0\n";
    QTest::newRow("table, facts")
        << QStringLiteral("table")
        << QStringList{"--tie-on", "50,0,10,50,0,0", "--azimuth-ref", "magnetic", "--declination",
                       "-4",       "--elevation",    "25.5"}
        << below
        << QStringList{QStringLiteral("连接点:井深50.00m,井斜0.00°,方位10.00°,垂深50.00m,北0.00m,"
                                      "东0.00m"),
                       QStringLiteral("方位基准:磁北,磁偏角−4.00°,方位已修正到真北"),
                       QStringLiteral("补心海拔:25.50m")}
        << QStringList{QStringLiteral("深度单位"), QStringLiteral("最大距设计")};
    QTest::newRow("section, grid north in feet")
        << QStringLiteral("section")
        << QStringList{"--to-north", "grid", "--convergence", "1.5", "--unit", "ft"} << below
        << QStringList{QStringLiteral("方位基准:真北,收敛角1.50°,方位已修正到网格北"),
                       QStringLiteral("深度单位:英尺")}
        << QStringList{QStringLiteral("连接点")};
}

void TestCliDesign::reportsShowTheSurveyFacts()
{
    QFETCH(QString, report);
    QFETCH(QStringList, args);
    QFETCH(QByteArray, input);
    QFETCH(QStringList, texts);
    QFETCH(QStringList, absent);
    if (!havePdfToText())
        QSKIP("pdftotext cannot be run: the reports' text is not checked");

    const QString shortPlan =
        writeTestFile(m_dir, QStringLiteral("report-plan.txt"), "0,0,0\n50,0,0\n");
    args.replaceInStrings(QStringLiteral("PLAN"), shortPlan);
    const QString pdf = m_dir.filePath(QStringLiteral("design.pdf"));
    QFile::remove(pdf);
    const CliRun r = run(Average + args + QStringList{"--report", report, "--pdf", pdf}, input);
    QVERIFY2(r.finished, r.err.constData());
    QCOMPARE(r.exitCode, 0);
    const QString text = pdfText(pdf);
    QVERIFY2(!text.isEmpty(), "pdftotext read nothing");
    for (const QString& expected : texts)
        QVERIFY2(text.contains(expected), qPrintable(expected + QLatin1Char('\n') + text));
    for (const QString& unexpected : absent)
        QVERIFY2(!text.contains(unexpected), qPrintable(unexpected + QLatin1Char('\n') + text));
}

void TestCliDesign::tooManyLinesForThePage_data()
{
    QTest::addColumn<QString>("report");
    QTest::addColumn<int>("shown");

    // The table has room for 16 lines, 0.45 cm apart from 20.8 to 27.6 cm;
    // a plot below its frame for 12, from 22.5 cm. With 20 targets the last
    // place says how many are left out.
    QTest::newRow("table") << QStringLiteral("table") << 15;
    QTest::newRow("plot") << QStringLiteral("plot") << 11;
}

void TestCliDesign::tooManyLinesForThePage()
{
    QFETCH(QString, report);
    QFETCH(int, shown);
    if (!havePdfToText())
        QSKIP("pdftotext cannot be run: the reports' text is not checked");
    QStringList args;
    for (int n = 1; n <= 20; ++n)
        args << QStringLiteral("--target") << QStringLiteral("T%1,150,3,4,5").arg(n);
    const QString pdf = m_dir.filePath(QStringLiteral("many.pdf"));
    QFile::remove(pdf);
    const CliRun r =
        run(args + QStringList{"--report", report, "--pdf", pdf}, "100,0,0\n200,0,0\n");
    QCOMPARE(r.exitCode, 0);
    const QString text = pdfText(pdf);
    QVERIFY2(text.contains(QStringLiteral("靶点T%1:").arg(shown)), qPrintable(text));
    QVERIFY2(!text.contains(QStringLiteral("靶点T%1:").arg(shown + 1)), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("……另有%1行未印出").arg(20 - shown)), qPrintable(text));
}

void TestCliDesign::tableSegmentFromTheTieOn()
{
    if (!havePdfToText())
        QSKIP("pdftotext cannot be run: the report's text is not checked");
    // From a tie-on at 1000 m the first segment is 100 m long, not the first
    // station's 1100 m: 1100.00 is printed once, as the depth.
    const QString pdf = m_dir.filePath(QStringLiteral("tie-on.pdf"));
    QFile::remove(pdf);
    const CliRun r = run(
        {"--tie-on", "1000,90,80,900,100,200", "--unit", "ft", "--report", "table", "--pdf", pdf},
        "1100,90,80\n1200,90,80\n");
    QCOMPARE(r.exitCode, 0);
    const QString text = pdfText(pdf);
    QCOMPARE(text.count(QStringLiteral("1100.00")), 1);
    // In feet every length heading says so.
    QVERIFY2(text.contains(QStringLiteral("(英尺)")), qPrintable(text));
    QVERIFY2(!text.contains(QStringLiteral("(米)")), qPrintable(text));
}

void TestCliDesign::helpNamesThem()
{
    const CliRun r = runCompute({"--help"});
    QCOMPARE(r.exitCode, 0);
    for (const char* line : {"\nThe plan and targets", "\n  --plan FILE ",
                             "\n  --target NAME,TVD,N,E,R\n", "[--plan FILE]"})
        QVERIFY2(r.out.contains(line), line);
}

void TestCliDesign::wellFileDesign_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("ending");

    // The well file holds the parallel hole, the plan that ends at 50 m and
    // two targets at N 0, E 0 at 50 m, the second named with a comma. Its
    // last station is 48.38 m from the plan's end (as in the summary above),
    // 3 m high and 4 m right.
    QTest::newRow("the file's plan") << QStringList{} << QByteArray("50.00,48.38,3.00,4.00\n");
    QTest::newRow("the file's plan and targets after the summary")
        << QStringList{"--summary"}
        << QByteArray("max_to_plan: 48.38\nmax_to_plan_md: 100.00\n\n"
                      "靶点,垂深,南北,东西,靶半径,靶心距,方位,结果\n"
                      "T1,50.00,0.00,0.00,5.00,5.00,233.13,中靶\n"
                      "\"靶,2\",50.00,0.00,0.00,2.50,5.00,233.13,未中靶\n");
    // --plan takes the place of the file's plan, --target of all its targets.
    QTest::newRow("another plan") << QStringList{"--plan", "VERTICAL"}
                                  << QByteArray("98.12,5.00,3.00,4.00\n");
    QTest::newRow("other targets")
        << QStringList{"--summary", "--target", "X,50,0,0,6"}
        << QByteArray("max_to_plan_md: 100.00\n\n靶点,垂深,南北,东西,靶半径,靶心距,方位,结果\n"
                      "X,50.00,0.00,0.00,6.00,5.00,233.13,中靶\n");
}

void TestCliDesign::wellFileDesign()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, ending);
    QByteArray stations = Parallel;
    stations.replace("\n", "\r\n");
    const QString well = writeTestFile(
        m_dir, QStringLiteral("design-well.txt"),
        "\"W1\",\"\",\"\"\r\n"
        "\"plan\",\"0,0,0\r\n50,0,0\"\r\n"
        "\"target\",\"name=T1\",\"tvd=50\",\"north=0\",\"east=0\",\"radius=5\"\r\n"
        "\"target\",\"name=靶,2\",\"tvd=50\",\"north=0\",\"east=0\",\"radius=2.5\"\r\n" +
            stations);
    args.replaceInStrings(QStringLiteral("VERTICAL"), m_verticalPlan);
    const CliRun r = runCompute(Average + args + QStringList{"--well", well});
    QVERIFY2(r.finished, r.err.constData());
    QCOMPARE(r.exitCode, 0);
    QVERIFY2(r.out.endsWith(ending), r.out.constData());

    // A target that cannot be read refuses the file, naming the design.
    const QString badTarget =
        writeTestFile(m_dir, QStringLiteral("bad-target.txt"),
                      "\"W1\",\"\",\"\"\r\n"
                      "\"plan\",\"0,0,0\r\n50,0,0\"\r\n"
                      "\"target\",\"name=T1\",\"tvd=50\",\"north=0\",\"east=0\",\"radius=0\"\r\n" +
                          stations);
    const CliRun refused = runCompute(Average + args + QStringList{"--well", badTarget});
    QCOMPARE(refused.exitCode, 2);
    QVERIFY(refused.out.isEmpty());
    QVERIFY2(refused.err.contains("the well's plan or targets cannot be read"),
             refused.err.constData());

    // The reports get the file's plan and targets too.
    if (!args.isEmpty() || !havePdfToText())
        return;
    const QString pdf = m_dir.filePath(QStringLiteral("design-well.pdf"));
    QFile::remove(pdf);
    QCOMPARE(runCompute(Average + QStringList{"--report", "table", "--pdf", pdf, "--well", well})
                 .exitCode,
             0);
    const QString text = pdfText(pdf);
    for (const QString& line : {QStringLiteral("最大距设计:48.38m(井深100.00m)"),
                                QStringLiteral("靶点靶,2:靶心距5.00m,靶半径2.50m,未中靶")})
        QVERIFY2(text.contains(line), qPrintable(line + QLatin1Char('\n') + text));
}

QTEST_GUILESS_MAIN(TestCliDesign)
#include "test_cli_design.moc"
