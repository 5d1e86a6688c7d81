// Radius-of-curvature calculation: segment cases, azimuth change, closure azimuth.
#include "engine/computation.h"
#include "engine/number_format.h"
#include "engine/roc_calculation.h"
#include "roc_curve.h"

#include <QtTest>

#include <cmath>
#include <vector>

using namespace norvessa;
using norvessa::test::CurveStation;

// Checks the survey computation against positions, doglegs and closure angles, and its building
// blocks on their own. Many tests pass a short text of depth, inclination and azimuth lines
// through computed and read the per-station arrays it returns, where index 0 is the first survey
// line. Others call segmentCase, azimuthChange and closureAzimuth directly; zzz and jjj are
// checked to store the same results. CalculationState carries the last azimuth change from one
// computation to the next, so tests that look at it hold their own. The metatype declaration lets
// a SegmentCase be a column of a test table.
Q_DECLARE_METATYPE(norvessa::SegmentCase)

namespace {

// Results are compared as two-decimal text, so differences too small to print, such as those from
// the shortened P, do not fail a test.
QString f2(double v)
{
    return QString::fromStdString(formatFixed2(v));
}

// Starts from a fresh WellData and CalculationState on each call, so no azimuth change leaks in
// from an earlier survey. A survey that does not complete ends the whole test program through
// qFatal: QVERIFY returns without a value and cannot be used in a function that returns one.
WellData computed(const char* text)
{
    WellData d;
    CalculationState s;
    const ComputeResult r = js(d, s, text, "");
    if (r.outcome != Outcome::Completed) {
        qFatal("survey did not compute: %s", text);
    }
    return d;
}

std::vector<CurveStation> stationsOf(const WellData& d)
{
    std::vector<CurveStation> out;
    for (std::size_t k = 0; k < std::size_t(d.stationCount); ++k)
        out.push_back({d.md[k], d.incl[k], d.azi[k]});
    return out;
}

// Whether every station lies on the curve integrated apart from the
// calculation, within `tolerance` metres; names the first that does not.
QString offTheCurve(const WellData& d, double tolerance)
{
    const auto curve = norvessa::test::rocCurveStations(stationsOf(d));
    for (std::size_t k = 0; k < curve.size(); ++k) {
        const double off =
            std::max({std::abs(d.tvd[k] - curve[k].tvd), std::abs(d.north[k] - curve[k].north),
                      std::abs(d.east[k] - curve[k].east)});
        if (!(off <= tolerance))
            return QString("station %1 is %2 m off").arg(k).arg(off);
    }
    return {};
}

bool nearRelative(double actual, double expected, double relative)
{
    return std::abs(actual - expected) <= relative * std::abs(expected);
}

// The dogleg of a turning segment per 100 m by the method's formula, worked
// with R = P / 180.
double turnDogleg(double i1, double i2, double dA, double l)
{
    const double r = 3.14159 / 180;
    const double s = std::sin((i1 + i2) * r / 2);
    return std::sqrt(std::pow((i2 - i1) * r, 2) + std::pow(s * dA * r, 2)) * 100 / l / r;
}

} // namespace

class TestRocCalculation final : public QObject {
    Q_OBJECT

private slots:
    void segmentCases_data();
    void segmentCases();
    void caseA();
    void casesBAndC();
    void caseD();
    void caseE();
    void verticalStationAzimuth_data();
    void verticalStationAzimuth();
    void caseF();
    void zeroAzimuthChange_data();
    void zeroAzimuthChange();
    void azimuthChange_data();
    void azimuthChange();
    void aziDeltaCarriesOver();
    void closure_data();
    void closure();
    void tracesOfP();
    void acrossNorth_data();
    void acrossNorth();
    void northTypedEitherWay_data();
    void northTypedEitherWay();
};

void TestRocCalculation::segmentCases_data()
{
    QTest::addColumn<double>("i1");
    QTest::addColumn<double>("a1");
    QTest::addColumn<double>("i2");
    QTest::addColumn<double>("a2");
    QTest::addColumn<SegmentCase>("expected");
    // The table covers the choices in turn: equal inclinations give A or, with equal azimuths too,
    // C; equal azimuths alone give B; of the rest, a vertical second station gives D, a vertical
    // first one E, and anything else F.
    QTest::newRow("a turn") << 10.0 << 350.0 << 10.0 << 10.0 << SegmentCase::A;
    QTest::newRow("a vertical turn") << 0.0 << 10.0 << 0.0 << 20.0 << SegmentCase::A;
    // Equal azimuths win over the vertical first station, so this is B and not E; the next row
    // does the same for B against D.
    QTest::newRow("b build") << 0.0 << 45.0 << 5.0 << 45.0 << SegmentCase::B;
    QTest::newRow("b drop to 0") << 5.0 << 45.0 << 0.0 << 45.0 << SegmentCase::B;
    QTest::newRow("c straight") << 5.0 << 45.0 << 5.0 << 45.0 << SegmentCase::C;
    QTest::newRow("d back to vertical") << 10.0 << 90.0 << 0.0 << 200.0 << SegmentCase::D;
    QTest::newRow("e leaving vertical") << 0.0 << 45.0 << 5.0 << 90.0 << SegmentCase::E;
    QTest::newRow("f general") << 1.5 << 345.56 << 4.5 << 245.56 << SegmentCase::F;
    // Exact comparisons: a difference in the last bit is a difference.
    QTest::newRow("f not a: incl differs by an ulp")
        << 0.3 << 10.0 << 0.1 + 0.2 << 20.0 << SegmentCase::F;
    QTest::newRow("b not c: azi equal, incl by an ulp")
        << 0.3 << 10.0 << 0.1 + 0.2 << 10.0 << SegmentCase::B;
}

void TestRocCalculation::segmentCases()
{
    QFETCH(double, i1);
    QFETCH(double, a1);
    QFETCH(double, i2);
    QFETCH(double, a2);
    QFETCH(SegmentCase, expected);
    QCOMPARE(segmentCase(i1, a1, i2, a2), expected);
}

// The positions of the cases below are compared, to 1e-9 m, with the curve
// integrated apart from the calculation (roc_curve.h); the doglegs with the
// method's formula worked in the test.
void TestRocCalculation::caseA()
{
    // Across north: the change is +20, not -340 (197.97, 25.85, -1.51 to two
    // decimals).
    const WellData d = computed("100,10,350\r\n200,10,10");
    QVERIFY2(offTheCurve(d, 1e-9).isEmpty(), qPrintable(offTheCurve(d, 1e-9)));
    QVERIFY(nearRelative(d.dogleg[0], 10, 1e-14));
    QVERIFY(nearRelative(d.dogleg[1], turnDogleg(10, 10, 20, 100), 1e-14));
    QCOMPARE(f2(d.dogleg[1]), QString("3.47"));
}

void TestRocCalculation::casesBAndC()
{
    const WellData d = computed("100,0,45\r\n200,5,45\r\n300,5,45");
    QCOMPARE(d.tvd[0], 100.0);
    QVERIFY2(offTheCurve(d, 1e-9).isEmpty(), qPrintable(offTheCurve(d, 1e-9)));
    // The hold: 100 sin 5 along 45 on top of the build's 4.3619 m.
    QVERIFY(std::abs(d.north[2] - d.north[1] -
                     100 * norvessa::test::sinP(5) * norvessa::test::cosP(45)) < 1e-12);
    QVERIFY(nearRelative(d.dogleg[1], 5, 1e-14));
    QCOMPARE(d.dogleg[2], 0.0);
    QVERIFY(std::abs(d.closureAzi[2] - 45) < 1e-4); // a trace of P
    QCOMPARE(d.segLength[2], 100.0);
    QVERIFY(nearRelative(d.avgInclRad[1], 2.5 * 3.14159 / 180, 1e-15));
}

void TestRocCalculation::caseD()
{
    // Back to vertical: the segment runs along the inclined station's azimuth
    // 90, and drops 10 degrees over 100 m. Each half of the path moves
    // 180 * 100 * (1 - cos 10) / P / 10 = 8.7045 m east.
    const WellData d = computed("100,10,90\r\n200,0,200");
    QVERIFY2(offTheCurve(d, 1e-9).isEmpty(), qPrintable(offTheCurve(d, 1e-9)));
    const double half = 180 * 100 * (1 - norvessa::test::cosP(10)) / 3.14159 / 10;
    QVERIFY(std::abs(d.east[1] - 2 * half * norvessa::test::sinP(90)) < 1e-12);
    QVERIFY(nearRelative(d.dogleg[1], 10, 1e-14));
}

void TestRocCalculation::caseE()
{
    // Leaving vertical is a build along the new azimuth, positions and dogleg alike.
    const WellData e = computed("100,0,45\r\n200,5,90");
    const WellData b = computed("100,0,90\r\n200,5,90");
    QVERIFY2(offTheCurve(b, 1e-9).isEmpty(), qPrintable(offTheCurve(b, 1e-9)));
    QCOMPARE(e.tvd[1], b.tvd[1]);
    QCOMPARE(e.north[1], b.north[1]);
    QCOMPARE(e.east[1], b.east[1]);
    QVERIFY(nearRelative(b.dogleg[1], 5, 1e-14));
    QCOMPARE(e.dogleg[1], b.dogleg[1]);
}

void TestRocCalculation::verticalStationAzimuth_data()
{
    // Every survey of a row differs only in the azimuths typed for vertical
    // stations; all must give the same results, to the bit. Expected values by
    // hand, with H(L, I1, I2) = L 180 (cos I1 - cos I2) / P / (I2 - I1) the
    // horizontal run of a build and P = 3.14159.
    QTest::addColumn<QStringList>("surveys");
    QTest::addColumn<int>("station");
    QTest::addColumn<QString>("north");
    QTest::addColumn<QString>("east");
    QTest::addColumn<QString>("dogleg25");
    // (H(1000, 0, 10) + H(100, 10, 0)) = 95.75 m along 30: north 82.92, east
    // 47.87; the drop of 10 degrees over 100 m is 2.50 per 25 m.
    QTest::newRow("back to vertical")
        << QStringList{"1000,10,30\r\n1100,0,180", "1000,10,30\r\n1100,0,0",
                       "1000,10,30\r\n1100,0,30", "1000,10,30\r\n1100,0,360"}
        << 1 << "82.92"
        << "47.87"
        << "2.50";
    // H(100, 0, 5) = 4.36 m east; 5 degrees over 100 m.
    QTest::newRow("leaving vertical")
        << QStringList{"100,0,0\r\n200,5,90", "100,0,270\r\n200,5,90", "100,0,360\r\n200,5,90"} << 1
        << "0.00"
        << "4.36"
        << "1.25";
    // H(100, 0, 2) = 1.7451 m along 45; 2 degrees over 100 m, 0.50 per 25 m.
    QTest::newRow("two vertical stations")
        << QStringList{"100,0,0\r\n200,0,0\r\n300,2,45", "100,0,215\r\n200,0,17\r\n300,2,45",
                       "100,0,0\r\n200,0,360\r\n300,2,45", "100,0,360\r\n200,0,0\r\n300,2,45",
                       "100,0,359.99\r\n200,0,0.01\r\n300,2,45"}
        << 2 << "1.23"
        << "1.23"
        << "0.50";
    // Through vertical: 95.75 m along 30, then H(100, 0, 5) = 4.36 m along 120.
    QTest::newRow("through vertical") << QStringList{"1000,10,30\r\n1100,0,30\r\n1200,5,120",
                                                     "1000,10,30\r\n1100,0,120\r\n1200,5,120",
                                                     "1000,10,30\r\n1100,0,315\r\n1200,5,120"}
                                      << 2 << "80.74"
                                      << "51.65"
                                      << "1.25";
}

// The first survey of a row is held to the hand-worked values, and all surveys of the row are then
// held to the first, station by station. A vertical station's azimuth that leaked into a result
// would show up in the second step.
void TestRocCalculation::verticalStationAzimuth()
{
    QFETCH(QStringList, surveys);
    QFETCH(int, station);
    QFETCH(QString, north);
    QFETCH(QString, east);
    QFETCH(QString, dogleg25);
    const auto k = size_t(station);
    // The temporary byte array lives until the end of the full expression, so the pointer stays
    // valid throughout the call.
    const WellData first = computed(surveys.first().toUtf8().constData());
    QCOMPARE(f2(first.north[k]), north);
    QCOMPARE(f2(first.east[k]), east);
    // Doglegs are stored per 100 m; a quarter of that is the figure per 25 m.
    QCOMPARE(f2(first.dogleg[k] / 4), dogleg25);
    for (const QString& text : surveys) {
        const WellData d = computed(text.toUtf8().constData());
        // Earlier stations are compared too, as an error there could cancel out by station k.
        for (size_t i = 0; i <= k; ++i) {
            QCOMPARE(d.tvd[i], first.tvd[i]);
            QCOMPARE(d.north[i], first.north[i]);
            QCOMPARE(d.east[i], first.east[i]);
            QCOMPARE(d.displacement[i], first.displacement[i]);
            QCOMPARE(d.closureAzi[i], first.closureAzi[i]);
            QCOMPARE(d.projDisplacement[i], first.projDisplacement[i]);
            QCOMPARE(d.dogleg[i], first.dogleg[i]);
        }
        QCOMPARE(d.maxDogleg, first.maxDogleg);
    }
}

// Both angles change in each segment between stations, so three general segments add up in the
// final position.
void TestRocCalculation::caseF()
{
    const WellData d =
        computed("300,1.5,345.56\r\n400,4.5,245.56\r\n800,10.67,123\r\n1300,16.5,89");
    QCOMPARE(f2(d.tvd[3]), QString("1281.93"));
    QCOMPARE(f2(d.north[3]), QString("-69.25"));
    QCOMPARE(f2(d.east[3]), QString("102.84"));
    // The last segment changes inclination by 5.83 degrees and azimuth by 34 at a mean inclination
    // of 13.585: sqrt(5.83^2 + (34 * sin 13.585)^2) = 9.89 degrees over 500 m, or 1.98 per 100 m.
    QCOMPARE(f2(d.dogleg[3]), QString("1.98"));
}

void TestRocCalculation::zeroAzimuthChange_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("completes");
    // 0 and 360 name one direction: no turn, nothing divides by the change.
    QTest::newRow("0 to 360 holds") << QByteArray("100,5,0\r\n200,5,360") << true;
    QTest::newRow("360 to 0 holds") << QByteArray("100,5,360\r\n200,5,0") << true;
    QTest::newRow("0 to 360 builds") << QByteArray("100,5,0\r\n200,7,360") << true;
    QTest::newRow("case d 360 to 0") << QByteArray("100,5,360\r\n200,0,0") << true;
    QTest::newRow("case e 0 to 360") << QByteArray("100,0,0\r\n200,5,360") << true;
    // Two vertical stations: their azimuths mean nothing, the hole goes straight down.
    QTest::newRow("case a vertical 0 to 360") << QByteArray("100,0,0\r\n200,0,360") << true;
}

void TestRocCalculation::zeroAzimuthChange()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, completes);
    WellData d;
    CalculationState s;
    const ComputeResult r = js(d, s, std::string_view(text.constData(), size_t(text.size())), "");
    QCOMPARE(r.outcome, completes ? Outcome::Completed : Outcome::Failed);
    // The change is 0 in each row, whether the computation completes or fails. Against an expected
    // 0.0 QCOMPARE has no tolerance left, so it must be exactly zero.
    QCOMPARE(s.aziDelta, 0.0);
    if (!completes) {
        // The failure is reported at the second survey line, where the segment ends.
        QCOMPARE(r.lineNo, 2);
    }
}

void TestRocCalculation::azimuthChange_data()
{
    QTest::addColumn<double>("a1");
    QTest::addColumn<double>("a2");
    QTest::addColumn<double>("expected");
    // 200 - 10 = 190 is more than 180, so 360 is taken off.
    QTest::newRow("+190 is -170") << 10.0 << 200.0 << -170.0;
    QTest::newRow("-190 is +170") << 200.0 << 10.0 << 170.0;
    // Only changes beyond 180 in size are wrapped; exactly 180 keeps its sign in both directions.
    QTest::newRow("+180 stays") << 0.0 << 180.0 << 180.0;
    QTest::newRow("-180 stays") << 180.0 << 0.0 << -180.0;
    QTest::newRow("+20") << 350.0 << 10.0 << 20.0;
    QTest::newRow("-20") << 10.0 << 350.0 << -20.0;
    QTest::newRow("small") << 100.0 << 101.5 << 1.5;
    QTest::newRow("360 apart is 0") << 0.0 << 360.0 << 0.0;
    // 600 - 360 = 240 is still above 180, but no second turn is taken off.
    QTest::newRow("wrapped once only, +600") << -300.0 << 300.0 << 240.0;
    QTest::newRow("wrapped once only, -600") << 300.0 << -300.0 << -240.0;
    // Equal azimuths return the third argument, 7.5 in this test, instead of 0; the 0 to 360 row
    // above shows that a full turn does give 0.
    QTest::newRow("no change keeps the previous") << 45.0 << 45.0 << 7.5;
}

void TestRocCalculation::azimuthChange()
{
    QFETCH(double, a1);
    QFETCH(double, a2);
    QFETCH(double, expected);
    // The namespace is needed because the test slot of the same name hides the free function
    // inside this class.
    QCOMPARE(norvessa::azimuthChange(a1, a2, 7.5), expected);
    WellData d;
    d.azi = {a1, a2};
    // Seeds the previous change with the same 7.5 as the direct call, so both routes must agree on
    // the unchanged row too.
    CalculationState s{7.5};
    zzz(d, s, 1);
    QCOMPARE(s.aziDelta, expected);
}

void TestRocCalculation::aziDeltaCarriesOver()
{
    // The change is state beside the store: it survives into the next computation.
    WellData d;
    CalculationState s;
    js(d, s, "100,5,10\r\n200,6,40", "");
    QCOMPARE(s.aziDelta, 30.0);
    // Azimuth 10 to 10 is no change, so the 30 left by the first survey stays. With a new state in
    // place of s there would be no 30 to keep.
    js(d, s, "100,5,10\r\n200,6,10", "");
    QCOMPARE(s.aziDelta, 30.0);
}

void TestRocCalculation::closure_data()
{
    QTest::addColumn<double>("north");
    QTest::addColumn<double>("east");
    QTest::addColumn<QString>("expected");
    QTest::newRow("NE") << 1.0 << 1.0 << "45.00";
    QTest::newRow("NW") << 1.0 << -1.0 << "315.00";
    QTest::newRow("SW") << -1.0 << -1.0 << "225.00";
    QTest::newRow("SE") << -1.0 << 1.0 << "135.00";
    QTest::newRow("E") << 0.0 << 2.0 << "90.00";
    QTest::newRow("W") << 0.0 << -2.0 << "270.00";
    QTest::newRow("N") << 2.0 << 0.0 << "0.00";
    QTest::newRow("S") << -2.0 << 0.0 << "180.00";
    QTest::newRow("wellhead") << 0.0 << 0.0 << "0.00";
    // The angle is about 5.7e-11 degrees short of 360, which a double can still tell from 360, so
    // the value is below 360 and only its two-decimal text reads 360.00.
    QTest::newRow("almost north, west side") << 1.0 << -1e-12 << "360.00";
    // East over north would be 1e600, past the largest double, and the result must still be due
    // east.
    QTest::newRow("huge ratio") << 1e-300 << 1e300 << "90.00";
    // Here the gap to 360 is far below the spacing of doubles near it, so 360 minus the gap is 360
    // itself, which has to become 0 to stay in range.
    QTest::newRow("west of north by a trace is 0, not 360") << 1.0 << -1e-300 << "0.00";
}

void TestRocCalculation::closure()
{
    QFETCH(double, north);
    QFETCH(double, east);
    QFETCH(QString, expected);
    const double c = closureAzimuth(north, east);
    QCOMPARE(f2(c), expected);
    QVERIFY(c >= 0 && c < 360);
    WellData d;
    d.stationCount = 4;
    sizeResults(d);
    d.north[3] = north;
    d.east[3] = east;
    jjj(d, 3);
    QCOMPARE(d.closureAzi[3], c);
}

void TestRocCalculation::tracesOfP()
{
    // P = 3.14159 is not pi: a path due east keeps a north trace, and the
    // closure of the NE diagonal is 45 plus a few hundred-thousandths.
    const WellData d = computed("100,0,90\r\n200,5,90");
    QVERIFY(d.north[1] != 0);
    QVERIFY(std::abs(d.north[1]) < 1e-3);
    const double c = closureAzimuth(1, 1);
    QVERIFY(c > 45 && c < 45.0001);
    QCOMPARE(ApproximatePi, 3.14159);
}

// A segment across north turns by the short way, and its sines match the
// turn: every station lies on the curve integrated apart from the
// calculation, and the same survey turned by 90 degrees (north to east) gives
// the same path turned, but for the traces of P (a few 1e-6 of the length).
void TestRocCalculation::acrossNorth_data()
{
    QTest::addColumn<QByteArray>("survey");
    QTest::addColumn<double>("turnedBy"); // degrees added to every azimuth
    QTest::newRow("horizontal due north")
        << QByteArray("1000,90,359.9995\r\n2000,90,0.0005") << 90.0;
    QByteArray wobble = "1000,90,0";
    for (int k = 1; k <= 119; ++k)
        wobble += "\r\n" + QByteArray::number(1000 + 10 * k) + (k % 2 ? ",90,359.9" : ",90,0.1");
    QTest::newRow("lateral wobbling across north") << wobble << 90.0;
    QTest::newRow("30 degrees across north by 0.002")
        << QByteArray("1000,30,359.999\r\n1100,30,0.001") << 90.0;
    QTest::newRow("build and turn upwards") << QByteArray("1000,10,350\r\n1100,12,10") << 90.0;
    QTest::newRow("build and turn downwards") << QByteArray("1000,12,10\r\n1100,10,350") << 90.0;
    QTest::newRow("a station at north typed 360")
        << QByteArray("1000,10,350\r\n1050,11,360\r\n1100,12,10") << 90.0;
    QTest::newRow("a station at north typed 0")
        << QByteArray("1000,10,350\r\n1050,11,0\r\n1100,12,10") << 90.0;
    QTest::newRow("drop to north typed 0") << QByteArray("1000,20,340\r\n1100,15,0") << 120.0;
    QTest::newRow("turn away from north typed 360")
        << QByteArray("1000,20,360\r\n1100,25,30") << 45.0;
    QTest::newRow("0 then 360: no turn") << QByteArray("1000,10,0\r\n1100,12,360") << 90.0;
}

void TestRocCalculation::acrossNorth()
{
    QFETCH(QByteArray, survey);
    QFETCH(double, turnedBy);
    const WellData d = computed(survey.constData());
    QVERIFY2(offTheCurve(d, 1e-8).isEmpty(), qPrintable(offTheCurve(d, 1e-8)));
    // The same survey turned away from north.
    QByteArray turned;
    for (const QByteArray& line : survey.split('\n')) {
        const QList<QByteArray> f = line.trimmed().split(',');
        turned += f[0] + ',' + f[1] + ',' +
                  QByteArray::number(std::fmod(f[2].toDouble() + turnedBy, 360), 'g', 17) + "\r\n";
    }
    const WellData t = computed(turned.constData());
    const double c = std::cos(turnedBy * M_PI / 180);
    const double s = std::sin(turnedBy * M_PI / 180);
    for (std::size_t k = 0; k < std::size_t(d.stationCount); ++k) {
        const double north = t.north[k] * c + t.east[k] * s;
        const double east = -t.north[k] * s + t.east[k] * c;
        const double tolerance = 1e-5 * d.md[k];
        QVERIFY2(std::abs(d.north[k] - north) < tolerance,
                 qPrintable(QString("%1: %2 against %3").arg(k).arg(d.north[k]).arg(north)));
        QVERIFY2(std::abs(d.east[k] - east) < tolerance,
                 qPrintable(QString("%1: %2 against %3").arg(k).arg(d.east[k]).arg(east)));
        QVERIFY(std::abs(d.tvd[k] - t.tvd[k]) < 1e-9);
        QVERIFY(nearRelative(d.dogleg[k], t.dogleg[k], 1e-9)); // the turns round apart
    }
}

// 0 and 360 name one direction: whichever is typed, every result is the same
// to the bit wherever the segment turns or starts there.
void TestRocCalculation::northTypedEitherWay_data()
{
    QTest::addColumn<QByteArray>("one");
    QTest::addColumn<QByteArray>("other");
    QTest::newRow("0 to 360 is 0 to 0")
        << QByteArray("1000,10,0\r\n1100,12,360") << QByteArray("1000,10,0\r\n1100,12,0");
    QTest::newRow("360 to 0 is 360 to 360")
        << QByteArray("1000,10,360\r\n1100,10,0") << QByteArray("1000,10,360\r\n1100,10,360");
    QTest::newRow("turning up to north")
        << QByteArray("1000,10,350\r\n1100,12,0") << QByteArray("1000,10,350\r\n1100,12,360");
    QTest::newRow("turning down to north")
        << QByteArray("1000,10,20\r\n1100,12,360") << QByteArray("1000,10,20\r\n1100,12,0");
    // (The first station's own segment, from the vertical wellhead, runs
    // along its azimuth as typed, as every segment with a vertical end.)
    QTest::newRow("turning away from north east")
        << QByteArray("900,10,30\r\n1000,10,360\r\n1100,12,20")
        << QByteArray("900,10,30\r\n1000,10,0\r\n1100,12,20");
    QTest::newRow("turning away from north west")
        << QByteArray("900,10,30\r\n1000,10,0\r\n1100,10,340")
        << QByteArray("900,10,30\r\n1000,10,360\r\n1100,10,340");
    QTest::newRow("through a station at north")
        << QByteArray("1000,10,350\r\n1050,11,0\r\n1100,12,10")
        << QByteArray("1000,10,350\r\n1050,11,360\r\n1100,12,10");
}

void TestRocCalculation::northTypedEitherWay()
{
    QFETCH(QByteArray, one);
    QFETCH(QByteArray, other);
    const WellData a = computed(one.constData());
    const WellData b = computed(other.constData());
    for (std::size_t k = 0; k < std::size_t(a.stationCount); ++k) {
        QCOMPARE(a.tvd[k], b.tvd[k]);
        QCOMPARE(a.north[k], b.north[k]);
        QCOMPARE(a.east[k], b.east[k]);
        QCOMPARE(a.closureAzi[k], b.closureAzi[k]);
        QCOMPARE(a.projDisplacement[k], b.projDisplacement[k]);
        QCOMPARE(a.dogleg[k], b.dogleg[k]);
    }
}

QTEST_GUILESS_MAIN(TestRocCalculation)
#include "test_roc_calculation.moc"
