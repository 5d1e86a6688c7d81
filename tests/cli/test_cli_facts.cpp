// norvessa-compute with the well's facts: a tie-on, north corrections, feet,
// the datum and the added CSV columns, worked out by hand.
#include "cli_process.h"

#include <QtTest>

using namespace norvessa::test;

namespace {

CliRun run(const QStringList& args, const QByteArray& input)
{
    CliSetup setup;
    setup.stdinBytes = input;
    return runCompute(args, setup);
}

const QByteArray MetresHeader =
    "station,md,incl,azi,seg_length,east,north,displacement,closure_azi,proj_displacement,tvd,"
    "dogleg_25m";
const QByteArray AllColumns = ",azi_corrected,build_25m,turn_25m";

// Horizontal, typed magnetic 80 with a declination of 10 east: due east
// (90) in true north, on from a tie-on 100 north and 200 east at 900 m.
const QByteArray EastHold = "1100,90,80\r\n1200,90,80\r\n";
const QStringList EastHoldFacts = {"--tie-on", "1000,90,80,900,100,200", "--azimuth-ref",
                                   "magnetic", "--declination",          "10"};

// In feet from a tie-on at 5000 ft, 30 degrees towards north: held 200 ft,
// then built 4 degrees over 100 ft.
const QByteArray FeetBuild = "5200,30,0\n5300,34,0\n";
const QStringList FeetBuildFacts = {"--unit", "ft", "--tie-on", "5000,30,0,4800,500,0"};

// Horizontal from a tie-on at the wellhead, typed 5 then 15 magnetic with a
// declination of 10 west: 355 and 5 in true north, a turn of 10 degrees
// right across north.
const QByteArray AcrossNorth = "100,90,5\n200,90,15\n";
const QStringList AcrossNorthFacts = {"--tie-on", "0,90,5,0,0,0",  "--azimuth-ref",
                                      "magnetic", "--declination", "-10"};

} // namespace

class TestCliFacts final : public QObject {
    Q_OBJECT

private slots:
    void tables_data();
    void tables();
    void defaultsChangeNothing();
    void usageErrors_data();
    void usageErrors();
    void stationAtTheTieOnIsABadLine();
    void reportWithFacts();
    void wellFileFacts_data();
    void wellFileFacts();
};

void TestCliFacts::tables_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("expected");

    // 100 m due east from (N 100, E 200): E 300, then E 400; displacement
    // sqrt(100^2 + 300^2) = 316.23 at atan(300/100) = 71.57 degrees;
    // sqrt(100^2 + 400^2) = 412.31 at atan(4) = 75.96. The azi column keeps
    // the typed 80, the added one the corrected 90.
    QTest::newRow("tie-on with a declination")
        << EastHoldFacts + QStringList{"--columns", "all"} << EastHold
        << MetresHeader + AllColumns +
               "\n"
               "1,1100.00,90.00,80.00,100.00,300.00,100.00,316.23,71.57,100.00,900.00,0.00,90.00,"
               "0.00,0.00\n"
               "2,1200.00,90.00,80.00,100.00,400.00,100.00,412.31,75.96,100.00,900.00,0.00,90.00,"
               "0.00,0.00\n";
    // The same without --columns: the twelve columns alone.
    QTest::newRow("tie-on, default columns")
        << EastHoldFacts << EastHold
        << MetresHeader +
               "\n"
               "1,1100.00,90.00,80.00,100.00,300.00,100.00,316.23,71.57,100.00,900.00,0.00\n"
               "2,1200.00,90.00,80.00,100.00,400.00,100.00,412.31,75.96,100.00,900.00,0.00\n";
    // The vertical section on azimuth 90 is the east coordinate.
    QTest::newRow("tie-on, section on 90")
        << EastHoldFacts + QStringList{"--azimuth", "90"} << EastHold
        << MetresHeader +
               "\n"
               "1,1100.00,90.00,80.00,100.00,300.00,100.00,316.23,71.57,300.00,900.00,0.00\n"
               "2,1200.00,90.00,80.00,100.00,400.00,100.00,412.31,75.96,400.00,900.00,0.00\n";

    // Held: TVD 4800 + 200 cos 30 = 4973.21, north 500 + 200 sin 30 = 600.
    // Built 30 to 34 over 100 ft (radius of curvature, b = 4 degrees =
    // 0.0698132 rad): TVD + 100 (sin 34 - sin 30) / b = 5057.99, north +
    // 100 (cos 30 - cos 34) / b = 652.98. Build and dogleg 4 per 100 ft;
    // subsea 100 - TVD.
    const QByteArray feetHeader =
        "station,md_ft,incl,azi,seg_length_ft,east_ft,north_ft,displacement_ft,closure_azi,"
        "proj_displacement_ft,tvd_ft,dogleg_100ft";
    QTest::newRow("feet with a tie-on")
        << FeetBuildFacts << FeetBuild
        << feetHeader + "\n"
                        "1,5200.00,30.00,0.00,200.00,0.00,600.00,600.00,0.00,600.00,4973.21,0.00\n"
                        "2,5300.00,34.00,0.00,100.00,0.00,652.98,652.98,0.00,652.98,5057.99,4.00\n";
    QTest::newRow("feet with a tie-on and a datum, all columns")
        << FeetBuildFacts + QStringList{"--elevation", "100", "--columns", "all"} << FeetBuild
        << feetHeader +
               ",azi_corrected,tvd_subsea_ft,build_100ft,turn_100ft\n"
               "1,5200.00,30.00,0.00,200.00,0.00,600.00,600.00,0.00,600.00,4973.21,0.00,0.00,"
               "-4873.21,0.00,0.00\n"
               "2,5300.00,34.00,0.00,100.00,0.00,652.98,652.98,0.00,652.98,5057.99,4.00,0.00,"
               "-4957.99,4.00,0.00\n";
    // --dogleg-base does not apply in feet: the dogleg stays per 100 ft.
    QTest::newRow("feet ignore the metre base")
        << FeetBuildFacts + QStringList{"--dogleg-base", "30", "--summary"} << FeetBuild
        << QByteArray("max_displacement: 652.98\n"
                      "max_displacement_md: 5300.00\n"
                      "max_dogleg_100ft: 4.00\n"
                      "max_dogleg_md: 5300.00\n"
                      "max_north: 652.98\n"
                      "min_north: 0.00\n"
                      "max_east: 0.00\n"
                      "min_east: 0.00\n");

    // 100 m along 355: E 100 sin 355 = -8.72, N 100 cos 355 = 99.62. Then a
    // horizontal turn of +10 (355 to 5 the short way, not -350): N +
    // 100 (sin 5 - sin -5) / 0.174533 = 99.87, E + 100 (cos -5 - cos 5) /
    // b = 0. Turn and dogleg 10 per 100 m, 2.50 per 25 m.
    QTest::newRow("corrected across north")
        << AcrossNorthFacts + QStringList{"--columns", "all"} << AcrossNorth
        << MetresHeader + AllColumns +
               "\n"
               "1,100.00,90.00,5.00,100.00,-8.72,99.62,100.00,355.00,99.62,0.00,0.00,355.00,0.00,"
               "0.00\n"
               "2,200.00,90.00,15.00,100.00,-8.72,199.49,199.68,357.50,199.49,0.00,2.50,5.00,"
               "0.00,2.50\n";
    // Between the stations at 150 m the corrected azimuth is 0 (typed 10);
    // 50 m past the last at 10 (typed 20), on the same turn.
    QTest::newRow("queried across north")
        << AcrossNorthFacts + QStringList{"--columns", "all", "--at", "150,250"} << AcrossNorth
        << MetresHeader + AllColumns +
               ",kind\n"
               ",150.00,90.00,10.00,50.00,-10.90,149.56,149.95,355.83,149.56,0.00,2.50,0.00,0.00,"
               "2.50,interpolated\n"
               ",250.00,90.00,20.00,50.00,-2.19,249.05,249.06,359.50,249.05,0.00,2.50,10.00,0.00,"
               "2.50,projected\n";
    // Grid north from true north with a convergence of 2: typed 1 is 359.
    QTest::newRow("to grid across north")
        << QStringList{"--tie-on", "0,90,1,0,0,0", "--to-north", "grid", "--convergence",
                       "2",        "--columns",    "all",        "--at", "100"}
        << QByteArray("100,90,1\n")
        << MetresHeader + AllColumns +
               ",kind\n"
               "1,100.00,90.00,1.00,100.00,-1.75,99.98,100.00,359.00,99.98,0.00,0.00,359.00,0.00,"
               "0.00,station\n";
}

void TestCliFacts::tables()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, expected);
    const CliRun r = run(args, input);
    QVERIFY2(r.finished, r.err.constData());
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.out, expected);
}

void TestCliFacts::defaultsChangeNothing()
{
    // Every fact given at its default is no fact: the output is that of no
    // option at all, to the last digit.
    const QByteArray example = "300,1.5,345.56\n400,4.5,245.56\n800,10.67,123\n1300,16.5,89\n";
    const QStringList defaults = {"--azimuth-ref", "true", "--to-north", "true",
                                  "--unit",        "m",    "--columns",  "default"};
    for (const QStringList& extra : {QStringList{}, QStringList{"--precise"},
                                     QStringList{"--summary"}, QStringList{"--at", "350,1400"}}) {
        const CliRun plain = run(extra, example);
        const CliRun withDefaults = run(defaults + extra, example);
        QCOMPARE(plain.exitCode, 0);
        QCOMPARE(withDefaults.exitCode, 0);
        QCOMPARE(withDefaults.out, plain.out);
    }
}

void TestCliFacts::usageErrors_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("message");

    QTest::newRow("five numbers") << QStringList{"--tie-on", "1,2,3,4,5"}
                                  << QByteArray("--tie-on takes six numbers MD,INC,AZI,TVD,NORTH,"
                                                "EAST");
    QTest::newRow("tie-on inclination")
        << QStringList{"--tie-on", "100,181,0,100,0,0"} << QByteArray("the inclination 0 to 180");
    QTest::newRow("tie-on exponent")
        << QStringList{"--tie-on", "1e3,0,0,0,0,0"} << QByteArray("--tie-on takes six numbers");
    QTest::newRow("reference") << QStringList{"--azimuth-ref", "compass"}
                               << QByteArray("--azimuth-ref takes magnetic, true or grid, not "
                                             "\"compass\"");
    QTest::newRow("declination range")
        << QStringList{"--azimuth-ref", "magnetic", "--declination", "181"}
        << QByteArray("--declination takes degrees from -180 to 180");
    QTest::newRow("declination of a true survey")
        << QStringList{"--declination", "-4"}
        << QByteArray("--declination applies to a magnetic survey only");
    QTest::newRow("convergence to true north")
        << QStringList{"--azimuth-ref", "magnetic", "--convergence", "1.5"}
        << QByteArray("--convergence applies only between grid north");
    QTest::newRow("to north") << QStringList{"--to-north", "magnetic"}
                              << QByteArray("--to-north takes true or grid");
    QTest::newRow("unit") << QStringList{"--unit", "yd"} << QByteArray("--unit takes m or ft");
    QTest::newRow("elevation") << QStringList{"--elevation", "high"}
                               << QByteArray("--elevation takes a length");
    QTest::newRow("columns") << QStringList{"--columns", "some"}
                             << QByteArray("--columns takes default or all");
    QTest::newRow("columns of a summary") << QStringList{"--columns", "all", "--summary"}
                                          << QByteArray("--columns applies to the CSV table only");
    QTest::newRow("above the tie-on")
        << QStringList{"--tie-on", "1000,90,80,900,100,200", "--at", "999"}
        << QByteArray("--at 999: the depth lies above the tie-on");
    QTest::newRow("vertical depth above the tie-on")
        << QStringList{"--tie-on", "1000,90,80,900,100,200", "--at-tvd", "899.5"}
        << QByteArray("--at-tvd 899.5: the vertical depth lies above the tie-on");
    QTest::newRow("projected past 1000 ft")
        << QStringList{"--unit", "ft", "--tie-on", "1000,90,80,900,100,200", "--at", "2200.5"}
        << QByteArray("--at 2200.5: more than 1000 ft past the last station");
}

void TestCliFacts::usageErrors()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, message);
    const CliRun r = run(args, EastHold);
    QVERIFY(r.finished);
    QCOMPARE(r.exitCode, 2);
    QVERIFY(r.out.isEmpty());
    QVERIFY2(r.err.contains(message), r.err.constData());
}

void TestCliFacts::stationAtTheTieOnIsABadLine()
{
    // The first station at the tie-on's own depth: the survey's input error.
    const CliRun r = run({"--tie-on", "1100,90,80,900,100,200"}, EastHold);
    QVERIFY(r.finished);
    QCOMPARE(r.exitCode, 1);
    QVERIFY(r.out.isEmpty());
    QCOMPARE(QString::fromUtf8(r.err),
             QStringLiteral("输入错误：第1行有错\n井深必须大于连接点井深\n"));
}

void TestCliFacts::reportWithFacts()
{
    // The report writer computes with the same facts: the table report's
    // positions are those of the CSV, from the tie-on and corrected.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString pdf = dir.filePath(QStringLiteral("facts.pdf"));
    const CliRun r = run(EastHoldFacts + QStringList{"--report", "table", "--pdf", pdf}, EastHold);
    QVERIFY2(r.finished, r.err.constData());
    QCOMPARE(r.exitCode, 0);
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    if (!text.waitForStarted())
        QSKIP("pdftotext cannot be run: the report's text is not checked");
    QVERIFY(text.waitForFinished(30000));
    const QByteArray pages = text.readAllStandardOutput();
    for (const char* value : {"316.23", "412.31", "71.57", "75.96", "400.00"})
        QVERIFY2(pages.contains(value), value);
}

void TestCliFacts::wellFileFacts_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("expected");

    const QByteArray rows =
        "1,1100.00,90.00,80.00,100.00,300.00,100.00,316.23,71.57,100.00,900.00,0.00\n"
        "2,1200.00,90.00,80.00,100.00,400.00,100.00,412.31,75.96,100.00,900.00,0.00\n";
    // The file's facts are those of the tie-on with a declination above.
    QTest::newRow("the file's facts") << QStringList{} << MetresHeader + "\n" + rows;
    // The file's own facts given again change nothing.
    QTest::newRow("the same facts given") << EastHoldFacts << MetresHeader + "\n" + rows;
    // --azimuth-ref true in the file's place: 80 is true north, each 100 m
    // adds E 100 sin 80 = 98.48 and N 100 cos 80 = 17.36 to (N 100, E 200).
    QTest::newRow("the reference overridden")
        << QStringList{"--azimuth-ref", "true"}
        << MetresHeader +
               "\n"
               "1,1100.00,90.00,80.00,100.00,298.48,117.36,320.73,68.53,117.36,900.00,0.00\n"
               "2,1200.00,90.00,80.00,100.00,396.96,134.73,419.20,71.25,134.73,900.00,0.00\n";
    // Another tie-on 50 m higher up, as the file's other facts: E 250.
    QTest::newRow("the tie-on overridden")
        << QStringList{"--tie-on", "1000,90,80,900,100,150"}
        << MetresHeader +
               "\n"
               "1,1100.00,90.00,80.00,100.00,250.00,100.00,269.26,68.20,100.00,900.00,0.00\n"
               "2,1200.00,90.00,80.00,100.00,350.00,100.00,364.01,74.05,100.00,900.00,0.00\n";
}

void TestCliFacts::wellFileFacts()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, expected);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString well = writeTestFile(
        dir, QStringLiteral("facts.txt"),
        "\"W1\",\"2027-01-05\",\"Z\"\r\n"
        "\"facts\",\"tie-on=1000,90,80,900,100,200\",\"azimuth-ref=magnetic\",\"declination=10\","
        "\"convergence=0\",\"to-north=true\",\"unit=m\",\"elevation=\"\r\n" +
            EastHold);
    const CliRun r = runCompute(args + QStringList{"--well", well});
    QVERIFY2(r.finished, r.err.constData());
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.out, expected);

    // A bad line is named by its line in the file, below the facts record:
    // the first station, at the tie-on's depth, stands on line 3.
    const QString high = writeTestFile(
        dir, QStringLiteral("high.txt"),
        "\"W1\",\"2027-01-05\",\"Z\"\r\n"
        "\"facts\",\"tie-on=1100,90,80,900,100,200\",\"azimuth-ref=true\",\"declination=0\","
        "\"convergence=0\",\"to-north=true\",\"unit=m\",\"elevation=\"\r\n" +
            EastHold);
    const CliRun bad = runCompute({"--well", high});
    QCOMPARE(bad.exitCode, 1);
    QCOMPARE(QString::fromUtf8(bad.err),
             QStringLiteral("输入错误：第3行有错\n井深必须大于连接点井深\n"));

    // Facts that cannot be read refuse the file.
    const QString unreadable =
        writeTestFile(dir, QStringLiteral("unreadable.txt"),
                      "\"W1\",\"2027-01-05\",\"Z\"\r\n"
                      "\"facts\",\"tie-on=\",\"azimuth-ref=true\",\"declination=0\","
                      "\"convergence=0\",\"to-north=true\",\"unit=yd\",\"elevation=\"\r\n" +
                          EastHold);
    const CliRun refused = runCompute({"--well", unreadable});
    QCOMPARE(refused.exitCode, 2);
    QVERIFY(refused.out.isEmpty());
    QVERIFY2(refused.err.contains("the well's facts after its header cannot be read"),
             refused.err.constData());
}

QTEST_GUILESS_MAIN(TestCliFacts)
#include "test_cli_facts.moc"
