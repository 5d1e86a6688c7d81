// norvessa-compute's method, dogleg base and point options.
#include "cli_process.h"

#include <QtTest>

using namespace norvessa::test;

namespace {

// 30 degrees built over the first 100 m (the segment from the wellhead),
// then held for 200 m along azimuth 60.
const QByteArray Hold = "100,30,60\n300,30,60\n";

// The survey example of the program's help.
const QByteArray Example = "300,1.5,345.56\n400,4.5,245.56\n800,10.67,123\n1300,16.5,89\n";

QList<QByteArrayList> csvRows(const QByteArray& out)
{
    QList<QByteArrayList> rows;
    for (const QByteArray& line : out.split('\n')) {
        if (!line.isEmpty())
            rows.append(line.split(','));
    }
    return rows;
}

CliRun run(const QStringList& args, const QByteArray& input)
{
    CliSetup setup;
    setup.stdinBytes = input;
    return runCompute(args, setup);
}

} // namespace

class TestCliMethods final : public QObject {
    Q_OBJECT

private slots:
    void methods_data();
    void methods();
    void defaultsAreTheProgramsOwn();
    void doglegBase();
    void pointsAtDepths();
    void pointsAtVerticalDepths();
    void refusedDepthWritesNothing_data();
    void refusedDepthWritesNothing();
    void usageErrors_data();
    void usageErrors();
    void oppositeDirectionsInEveryOutput_data();
    void oppositeDirectionsInEveryOutput();
    void mendedSegments_data();
    void mendedSegments();
};

// Station rows worked by hand with pi: the wellhead arc of 30 degrees over
// 100 m (R = 190.99 m) by minimum curvature, its tangential and mean-angle
// forms, then 200 (sin 30 cos 60, sin 30 sin 60, cos 30) added by each.
void TestCliMethods::methods_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<QByteArrayList>("first");  // east, north, tvd, dogleg_25m
    QTest::addColumn<QByteArrayList>("second"); // east, north, tvd, dogleg_25m
    QTest::newRow("mcm") << "mcm" << QByteArrayList{"22.16", "12.79", "95.49", "7.50"}
                         << QByteArrayList{"108.76", "62.79", "268.70", "0.00"};
    QTest::newRow("tangential") << "tangential" << QByteArrayList{"21.65", "12.50", "93.30", "7.50"}
                                << QByteArrayList{"108.25", "62.50", "266.51", "0.00"};
    QTest::newRow("average") << "average" << QByteArrayList{"22.41", "12.94", "96.59", "7.50"}
                             << QByteArrayList{"109.02", "62.94", "269.80", "0.00"};
}

void TestCliMethods::methods()
{
    QFETCH(QString, method);
    QFETCH(QByteArrayList, first);
    QFETCH(QByteArrayList, second);
    for (const QStringList& args : {QStringList{"--method", method}, {"--method=" + method}}) {
        const CliRun r = run(args, Hold);
        QCOMPARE(r.exitCode, 0);
        const QList<QByteArrayList> rows = csvRows(r.out);
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows[0].last(), QByteArray("dogleg_25m"));
        const QByteArrayList pick1{rows[1][5], rows[1][6], rows[1][10], rows[1][11]};
        const QByteArrayList pick2{rows[2][5], rows[2][6], rows[2][10], rows[2][11]};
        QCOMPARE(pick1, first);
        QCOMPARE(pick2, second);
    }
}

// Without options, and with the defaults named, every output is the same.
void TestCliMethods::defaultsAreTheProgramsOwn()
{
    for (const QStringList& output : {QStringList{}, {"--summary"}, {"--precise"}}) {
        const CliRun plain = run(output, Example);
        const CliRun named =
            run(output + QStringList{"--method", "roc", "--dogleg-base", "25"}, Example);
        QCOMPARE(plain.exitCode, 0);
        QCOMPARE(named.out, plain.out);
    }
    // Radius of curvature's own station 4 of the example.
    QVERIFY(run({}, Example).out.contains("4,1300.00,16.50,89.00,500.00,102.84,-69.25,123.99,"));
}

void TestCliMethods::doglegBase()
{
    const CliRun table = run({"--dogleg-base", "30", "--method", "mcm"}, Hold);
    QCOMPARE(table.exitCode, 0);
    const QList<QByteArrayList> rows = csvRows(table.out);
    QCOMPARE(rows[0].last(), QByteArray("dogleg_30m"));
    QCOMPARE(rows[1].last(), QByteArray("9.00")); // 30 per 100 m is 9 per 30 m
    // The example's largest dogleg, 6.03 per 100 m: 1.51 per 25 m, 1.81 per 30 m.
    const CliRun summary = run({"--summary", "--dogleg-base=30"}, Example);
    QCOMPARE(summary.exitCode, 0);
    QVERIFY2(summary.out.contains("max_dogleg_30m: 1.81\n"), summary.out.constData());
    QVERIFY(!summary.out.contains("25m"));
}

// 100 m vertical, then built to 20 degrees due east over 100 m (R = 286.48 m).
void TestCliMethods::pointsAtDepths()
{
    const QByteArray build = "100,0,90\n200,20,90\n";
    const CliRun r = run({"--method", "mcm", "--at", "200,150,40,300", "--azimuth", "90"}, build);
    QCOMPARE(r.exitCode, 0);
    const QList<QByteArrayList> rows = csvRows(r.out);
    QCOMPARE(rows.size(), 5);
    QCOMPARE(rows[0].last(), QByteArray("kind"));
    QCOMPARE(rows[0].size(), 13);
    // In the order given: the station's own row, on the arc, above station 0,
    // on the arc continued.
    QCOMPARE(rows[1], (QByteArrayList{"2", "200.00", "20.00", "90.00", "100.00", "17.28", "0.00",
                                      "17.28", "90.00", "17.28", "197.98", "5.00", "station"}));
    QCOMPARE(rows[2], (QByteArrayList{"", "150.00", "10.00", "90.00", "50.00", "4.35", "0.00",
                                      "4.35", "90.00", "4.35", "149.75", "5.00", "interpolated"}));
    QCOMPARE(rows[3], (QByteArrayList{"", "40.00", "0.00", "90.00", "40.00", "0.00", "0.00", "0.00",
                                      "0.00", "0.00", "40.00", "0.00", "interpolated"}));
    QCOMPARE(rows[4], (QByteArrayList{"", "300.00", "40.00", "90.00", "100.00", "67.02", "0.00",
                                      "67.02", "90.00", "67.02", "284.15", "5.00", "projected"}));
}

// Built past horizontal to 120 degrees over 200 m (R = 95.49 m): 190 m is
// reached twice, first at 217.45 m; the vertical well ahead of a straight
// survey reaches 700 m at 700 m.
void TestCliMethods::pointsAtVerticalDepths()
{
    const CliRun r = run({"--method", "mcm", "--at-tvd", "190"}, "100,0,0\n300,120,0\n");
    QCOMPARE(r.exitCode, 0);
    QList<QByteArrayList> rows = csvRows(r.out);
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows[1][1], QByteArray("217.45"));
    QCOMPARE(rows[1][10], QByteArray("190.00"));
    QCOMPARE(rows[1].last(), QByteArray("interpolated"));

    const CliRun ahead = run({"--at-tvd", "700,200", "--precise"}, "100,0,0\n200,0,0\n");
    QCOMPARE(ahead.exitCode, 0);
    rows = csvRows(ahead.out);
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows[1][1], QByteArray("700"));
    QCOMPARE(rows[1].last(), QByteArray("projected"));
    QCOMPARE(rows[2][0], QByteArray("2"));
    QCOMPARE(rows[2].last(), QByteArray("station"));
}

void TestCliMethods::refusedDepthWritesNothing_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("message");
    QTest::newRow("past the projection")
        << QStringList{"--at", "150,1200.01"} << QByteArray("--at 1200.01: more than 1000 m");
    QTest::newRow("above the wellhead")
        << QStringList{"--at", "-1"} << QByteArray("--at -1: the depth lies above the wellhead");
    QTest::newRow("vertical depth above the wellhead")
        << QStringList{"--at-tvd", "100,-1"}
        << QByteArray("--at-tvd -1: the vertical depth lies above the wellhead");
    QTest::newRow("never reached") << QStringList{"--at-tvd", "100,5000"}
                                   << QByteArray("--at-tvd 5000: the well does not reach");
}

void TestCliMethods::refusedDepthWritesNothing()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, message);
    const CliRun r = run(args, "100,0,0\n200,0,0\n");
    QCOMPARE(r.exitCode, 2);
    QVERIFY(r.out.isEmpty());
    QVERIFY2(r.err.contains(message), r.err.constData());
}

void TestCliMethods::usageErrors_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("message");
    QTest::newRow("unknown method") << QStringList{"--method", "ROC"}
                                    << QByteArray("--method takes roc, mcm, tangential or average");
    QTest::newRow("no method") << QStringList{"--method"} << QByteArray("--method needs a value");
    QTest::newRow("other base") << QStringList{"--dogleg-base", "100"}
                                << QByteArray("--dogleg-base takes 25 or 30");
    QTest::newRow("depth not a number")
        << QStringList{"--at", "1e3"} << QByteArray("--at takes depths in metres");
    QTest::newRow("empty depth") << QStringList{"--at", "100,"}
                                 << QByteArray("--at takes depths in metres");
    QTest::newRow("both kinds") << QStringList{"--at", "100", "--at-tvd", "100"}
                                << QByteArray("cannot be given together");
    QTest::newRow("with summary") << QStringList{"--at", "100", "--summary"}
                                  << QByteArray("apply to the CSV table only");
    // An empty name is no file (standard input is "-" or no FILE).
    QTest::newRow("empty file name")
        << QStringList{""} << QByteArray("the input file name is empty");
    QTest::newRow("empty file name after --")
        << QStringList{"--", ""} << QByteArray("the input file name is empty");
}

void TestCliMethods::usageErrors()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, message);
    const CliRun r = run(args, Example);
    QCOMPARE(r.exitCode, 2);
    QVERIFY(r.out.isEmpty());
    QVERIFY2(r.err.contains(message), r.err.constData());
}

// North then south at horizontal: a dogleg of 180 degrees, which the three
// methods beside radius of curvature cannot compute, in any output.
void TestCliMethods::oppositeDirectionsInEveryOutput_data()
{
    QTest::addColumn<QStringList>("output");
    const QString pdf = QDir::temp().filePath("norvessa-opposite-%1.pdf");
    QTest::newRow("csv") << QStringList{};
    QTest::newRow("precise") << QStringList{"--precise"};
    QTest::newRow("summary") << QStringList{"--summary"};
    QTest::newRow("at") << QStringList{"--at", "1050"};
    QTest::newRow("at-tvd") << QStringList{"--at-tvd", "600"};
    QTest::newRow("table report") << QStringList{"--report", "table", "--pdf", pdf};
    QTest::newRow("section report") << QStringList{"--report", "section", "--pdf", pdf};
}

void TestCliMethods::oppositeDirectionsInEveryOutput()
{
    QFETCH(QStringList, output);
    for (const QString method : {"mcm", "tangential", "average"}) {
        QStringList args = QStringList{"--method", method} + output;
        const int pdf = args.indexOf("--pdf");
        if (pdf >= 0)
            args[pdf + 1] = args[pdf + 1].arg(QCoreApplication::applicationPid());
        const CliRun r = run(args, "1000,90,0\n1100,90,180\n");
        QCOMPARE(r.exitCode, 1);
        QVERIFY(r.out.isEmpty());
        QCOMPARE(r.err, QByteArray("输入错误：第2行有错\n无法计算这一段\n"));
        if (pdf >= 0)
            QVERIFY(!QFileInfo::exists(args[pdf + 1]));
    }
    const CliRun roc = run(output.mid(0, output.indexOf("--report")), "1000,90,0\n1100,90,180\n");
    QCOMPARE(roc.exitCode, 0); // radius of curvature turns at constant rates
}

// Rows of segments the methods used to get wrong, worked by hand: across
// north (a straight horizontal run north, 636.62 m from the wellhead's build
// plus 1000 m), 0 then 360, a vertical station's azimuth under average angle
// (100 m at 5 degrees due east: 8.72 m; half of it at 550 m), and radius of
// curvature's azimuth between stations, 50 + 30 (cos 18 - cos 26.5) /
// (cos 18 - cos 35) = 62.76 at 965 m.
void TestCliMethods::mendedSegments_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("survey");
    QTest::addColumn<QByteArrayList>("row"); // the last row: azi, east, north, tvd
    QTest::newRow("horizontal due north")
        << QStringList{} << QByteArray("1000,90,359.9995\n2000,90,0.0005\n")
        << QByteArrayList{"0.00", "-0.01", "1636.62", "636.62"};
    QTest::newRow("0 then 360") << QStringList{} << QByteArray("1000,10,0\n1100,12,360\n")
                                << QByteArrayList{"360.00", "0.00", "106.13", "1093.09"};
    QTest::newRow("average angle, vertical station at 0")
        << QStringList{"--method", "average"} << QByteArray("500,0,0\n600,10,90\n")
        << QByteArrayList{"90.00", "8.72", "0.00", "599.62"};
    QTest::newRow("average angle, vertical station at 270")
        << QStringList{"--method", "average"} << QByteArray("500,0,270\n600,10,90\n")
        << QByteArrayList{"90.00", "8.72", "0.00", "599.62"};
    QTest::newRow("average angle between, vertical station at 270")
        << QStringList{"--method", "average", "--at", "550"} << QByteArray("500,0,270\n600,10,90\n")
        << QByteArrayList{"90.00", "4.36", "0.00", "549.81"};
    QTest::newRow("radius of curvature between stations")
        << QStringList{"--at", "965"} << QByteArray("830,18,50\n1100,35,80\n")
        << QByteArrayList{"62.76", "141.50", "111.33", "941.25"};
}

void TestCliMethods::mendedSegments()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, survey);
    QFETCH(QByteArrayList, row);
    const CliRun r = run(args, survey);
    QCOMPARE(r.exitCode, 0);
    const QByteArrayList last = csvRows(r.out).last();
    QCOMPARE((QByteArrayList{last[3], last[5], last[6], last[10]}), row);
}

QTEST_GUILESS_MAIN(TestCliMethods)
#include "test_cli_methods.moc"
