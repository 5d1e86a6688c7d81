// The methods beside radius of curvature: textbook segments, hand-worked
// segments of every kind, the ratio factor, and the dogleg base.
#include "engine/computation.h"
#include "engine/dogleg_unit.h"
#include "engine/number_format.h"
#include "engine/station_table.h"
#include "engine/survey_methods.h"
#include "engine/well_query.h"

#include <QtTest>

#include <cmath>

using namespace norvessa;

Q_DECLARE_METATYPE(norvessa::SurveyMethod)

namespace {

WellData computed(const char* text, SurveyMethod method, DoglegBase base = DoglegBase::Per25m)
{
    WellData d;
    d.method = method;
    d.doglegBase = base;
    CalculationState s;
    if (js(d, s, text, "").outcome != Outcome::Completed)
        qFatal("survey did not compute: %s", text);
    return d;
}

bool near(double actual, double expected, double tolerance)
{
    return std::abs(actual - expected) <= tolerance;
}

} // namespace

class TestSurveyMethods final : public QObject {
    Q_OBJECT

private slots:
    void textbookSegment_data();
    void textbookSegment();
    void handWorked_data();
    void handWorked();
    void verticalStationAzimuthIsNoMatter_data();
    void verticalStationAzimuthIsNoMatter();
    void averageAngleVerticalEnd_data();
    void averageAngleVerticalEnd();
    void refusesOppositeDirections_data();
    void refusesOppositeDirections();
    void nearlyOppositeIsAHalfCircle_data();
    void nearlyOppositeIsAHalfCircle();
    void ratioFactorIsContinuous();
    void ratioFactorAgainstLongDouble();
    void shortTurn_data();
    void shortTurn();
    void stationLimit_data();
    void stationLimit();
    void doglegBase();
};

// One segment of 200 m from 30, 120 to 45, 150, as a directional-drilling
// textbook works it (to one decimal); the first station is placed deeper so
// the increments are those of the one segment. The book's horizontal length
// of the balanced-tangential segment, 120.7 m, is the sum of its two halves'
// horizontal runs, 100 (sin 30 + sin 45), not a displacement (that is
// 116.7 m from its north and east), so it is not compared here.
void TestSurveyMethods::textbookSegment_data()
{
    QTest::addColumn<SurveyMethod>("method");
    QTest::addColumn<double>("tvd");
    QTest::addColumn<double>("north");
    QTest::addColumn<double>("east");
    QTest::addColumn<double>("horizontal");
    const double nan = std::nan("");
    QTest::newRow("average angle") << SurveyMethod::AverageAngle << 158.7 << nan << nan << 121.8;
    QTest::newRow("balanced tangential")
        << SurveyMethod::BalancedTangential << 157.3 << -86.2 << 78.7 << nan;
}

void TestSurveyMethods::textbookSegment()
{
    QFETCH(SurveyMethod, method);
    QFETCH(double, tvd);
    QFETCH(double, north);
    QFETCH(double, east);
    QFETCH(double, horizontal);
    const WellData d = computed("1000,30,120\r\n1200,45,150", method);
    const double dn = d.north[1] - d.north[0];
    const double de = d.east[1] - d.east[0];
    QVERIFY(near(d.tvd[1] - d.tvd[0], tvd, 0.05));
    if (!std::isnan(north)) {
        QVERIFY(near(dn, north, 0.05));
        QVERIFY(near(de, east, 0.05));
    }
    if (!std::isnan(horizontal))
        QVERIFY(near(std::hypot(dn, de), horizontal, 0.05));
}

// Worked by hand with pi itself: arcs by their radius R = L / b (tvd R sin b,
// horizontal R (1 - cos b) from vertical), straight pieces by their sines
// and cosines. Each row gives one station's absolute values.
void TestSurveyMethods::handWorked_data()
{
    QTest::addColumn<SurveyMethod>("method");
    QTest::addColumn<QByteArray>("survey");
    QTest::addColumn<int>("station");
    QTest::addColumn<double>("tvd");
    QTest::addColumn<double>("north");
    QTest::addColumn<double>("east");
    QTest::addColumn<double>("dogleg"); // per 100 m
    const auto mcm = SurveyMethod::MinimumCurvature;
    const auto bt = SurveyMethod::BalancedTangential;
    const auto aa = SurveyMethod::AverageAngle;
    // The wellhead segment: vertical at md 0 with station 0's azimuth, 30
    // degrees over 100 m: R = 190.98593.
    const QByteArray wellhead = "100,30,60";
    QTest::newRow("wellhead mcm") << mcm << wellhead << 0 << 95.49297 << 12.79363 << 22.15922
                                  << 30.0;
    QTest::newRow("wellhead bt") << bt << wellhead << 0 << 93.30127 << 12.5 << 21.65064 << 30.0;
    QTest::newRow("wellhead aa") << aa << wellhead << 0 << 96.59258 << 12.94095 << 22.41439 << 30.0;
    // A straight hold adds 200 (sin 30 cos 60, sin 30 sin 60, cos 30) by
    // every method, dogleg 0.
    const QByteArray hold = "100,30,60\r\n300,30,60";
    QTest::newRow("hold mcm") << mcm << hold << 1 << 95.49297 + 173.20508 << 12.79363 + 50.0
                              << 22.15922 + 86.60254 << 0.0;
    QTest::newRow("hold bt") << bt << hold << 1 << 93.30127 + 173.20508 << 12.5 + 50.0
                             << 21.65064 + 86.60254 << 0.0;
    QTest::newRow("hold aa") << aa << hold << 1 << 96.59258 + 173.20508 << 12.94095 + 50.0
                             << 22.41439 + 86.60254 << 0.0;
    // A build due east from vertical, 20 degrees over 100 m (R = 286.47890).
    const QByteArray build = "100,0,90\r\n200,20,90";
    QTest::newRow("build mcm") << mcm << build << 1 << 197.98155 << 0.0 << 17.27679 << 20.0;
    QTest::newRow("build bt") << bt << build << 1 << 196.98463 << 0.0 << 17.10101 << 20.0;
    QTest::newRow("build aa") << aa << build << 1 << 198.48078 << 0.0 << 17.36482 << 20.0;
    // A quarter turn at horizontal, north to east over 100 m: the wellhead
    // arc (R = 63.66198) ends heading north, the turn adds R north and R east.
    const QByteArray turn = "100,90,0\r\n200,90,90";
    QTest::newRow("turn mcm") << mcm << turn << 1 << 63.66198 << 2 * 63.66198 << 63.66198 << 90.0;
    QTest::newRow("turn bt") << bt << turn << 1 << 50.0 << 50.0 + 50.0 << 50.0 << 90.0;
    QTest::newRow("turn aa") << aa << turn << 1 << 70.71068 << 70.71068 + 70.71068 << 70.71068
                             << 90.0;
    // Across north: 350 to 10 runs due north (the mean is 0, not 180). The
    // minimum-curvature chord lies along the mean direction: 2 R sin(b/2)
    // with b = 3.455882 degrees.
    const QByteArray north = "100,10,350\r\n200,10,10";
    QTest::newRow("across north mcm")
        << mcm << north << 1 << 99.49308 + 98.51064 << 8.57228 + 17.10619 << -1.51152 << 3.45588;
    QTest::newRow("across north aa")
        << aa << north << 1 << 99.61947 + 98.48078 << 8.58317 + 17.36482 << -1.51344 << 3.45588;
}

void TestSurveyMethods::handWorked()
{
    QFETCH(SurveyMethod, method);
    QFETCH(QByteArray, survey);
    QFETCH(int, station);
    QFETCH(double, tvd);
    QFETCH(double, north);
    QFETCH(double, east);
    QFETCH(double, dogleg);
    const WellData d = computed(survey.constData(), method);
    const auto k = static_cast<std::size_t>(station);
    QVERIFY2(near(d.tvd[k], tvd, 1e-4), qPrintable(QString::number(d.tvd[k], 'f', 6)));
    QVERIFY2(near(d.north[k], north, 1e-4), qPrintable(QString::number(d.north[k], 'f', 6)));
    QVERIFY2(near(d.east[k], east, 1e-4), qPrintable(QString::number(d.east[k], 'f', 6)));
    QVERIFY2(near(d.dogleg[k], dogleg, 1e-4), qPrintable(QString::number(d.dogleg[k], 'f', 6)));
    QVERIFY(near(d.displacement[k], std::hypot(north, east), 1e-4));
}

// sin 0 = 0: the azimuth written on a vertical station moves nothing by the
// two methods that weigh each station's direction by its sine (the segment
// to it runs in the plane of the inclined station: 10 degrees over 100 m
// from azimuth 90, R = 572.95780). Average angle takes the inclined end's
// azimuth where the other end is vertical.
void TestSurveyMethods::verticalStationAzimuthIsNoMatter_data()
{
    QTest::addColumn<SurveyMethod>("method");
    QTest::newRow("mcm") << SurveyMethod::MinimumCurvature;
    QTest::newRow("bt") << SurveyMethod::BalancedTangential;
    QTest::newRow("aa") << SurveyMethod::AverageAngle;
}

void TestSurveyMethods::verticalStationAzimuthIsNoMatter()
{
    QFETCH(SurveyMethod, method);
    const WellData a = computed("100,10,90\r\n200,0,200\r\n300,10,270", method);
    const WellData b = computed("100,10,90\r\n200,0,0\r\n300,10,270", method);
    if (method == SurveyMethod::MinimumCurvature) {
        // Out by the arc and back by a mirrored one: 2 R sin 10 down, no east.
        QVERIFY(near(a.tvd[1], 2 * 99.49308, 1e-4));
        QVERIFY(near(a.east[1], 2 * 8.70452, 1e-4));
        QVERIFY(near(a.east[2], 8.70452, 1e-4)); // then 10 degrees towards west
        QVERIFY(near(a.dogleg[2], 10.0, 1e-12));
    }
    for (std::size_t k = 0; k < 3; ++k) {
        QCOMPARE(a.tvd[k], b.tvd[k]);
        QCOMPARE(a.north[k], b.north[k]);
        QCOMPARE(a.east[k], b.east[k]);
        QCOMPARE(a.dogleg[k], b.dogleg[k]);
    }
}

// Average angle along the mean inclination and the inclined end's azimuth,
// worked by hand: 100 m at 5 degrees due east is 100 sin 5 = 8.71557 m east
// and 100 cos 5 = 99.61947 m down, whatever the vertical station's azimuth.
void TestSurveyMethods::averageAngleVerticalEnd_data()
{
    QTest::addColumn<QByteArray>("survey");
    QTest::addColumn<double>("north");
    QTest::addColumn<double>("east");
    QTest::addColumn<double>("tvd");
    QTest::newRow("leaving vertical, 0 typed")
        << QByteArray("500,0,0\r\n600,10,90") << 0.0 << 8.71557 << 599.61947;
    QTest::newRow("leaving vertical, 270 typed")
        << QByteArray("500,0,270\r\n600,10,90") << 0.0 << 8.71557 << 599.61947;
    QTest::newRow("back to vertical, 200 typed") << QByteArray("500,0,0\r\n600,10,90\r\n700,0,200")
                                                 << 0.0 << 2 * 8.71557 << 599.61947 + 99.61947;
    QTest::newRow("back to vertical across north")
        << QByteArray("500,0,0\r\n600,10,350\r\n700,0,10") << 2 * 8.71557 * std::cos(Pi / 18)
        << -2 * 8.71557 * std::sin(Pi / 18) << 599.61947 + 99.61947;
}

void TestSurveyMethods::averageAngleVerticalEnd()
{
    QFETCH(QByteArray, survey);
    QFETCH(double, north);
    QFETCH(double, east);
    QFETCH(double, tvd);
    const WellData d = computed(survey.constData(), SurveyMethod::AverageAngle);
    const auto k = std::size_t(d.stationCount - 1);
    QVERIFY2(near(d.north[k], north, 1e-5), qPrintable(QString::number(d.north[k], 'f', 6)));
    QVERIFY2(near(d.east[k], east, 1e-5), qPrintable(QString::number(d.east[k], 'f', 6)));
    QVERIFY2(near(d.tvd[k], tvd, 1e-5), qPrintable(QString::number(d.tvd[k], 'f', 6)));
}

// Opposite directions (a dogleg of 180 degrees) have no arc and no mean
// direction: the segment's line is bad for the three methods, and radius of
// curvature, whose segment turns at constant rates, computes it.
void TestSurveyMethods::refusesOppositeDirections_data()
{
    QTest::addColumn<QByteArray>("survey");
    QTest::addColumn<int>("line"); // 0: computes by every method
    // The closure azimuth of the station before the bad line, which keeps
    // its results ("": no station before it).
    QTest::addColumn<QString>("closureBefore");
    QTest::newRow("horizontal, north then south")
        << QByteArray("1000,90,0\r\n1100,90,180") << 2 << "0.00";
    QTest::newRow("east then west, later")
        << QByteArray("900,90,90\r\n1000,90,90\r\n1100,90,270\r\n1200,90,270") << 3 << "90.00";
    QTest::newRow("30 down then 30 up, turned round")
        << QByteArray("1000,30,45\r\n1100,150,225") << 2 << "45.00";
    QTest::newRow("straight up from the wellhead") << QByteArray("100,180,0") << 1 << "";
    QTest::newRow("down then up") << QByteArray("100,0,0\r\n200,180,0") << 2 << "0.00";
    QTest::newRow("179.9 degrees computes") << QByteArray("1000,90,0\r\n1100,90,179.9") << 0 << "";
    QTest::newRow("a hair from opposite computes")
        << QByteArray("1000,90,0\r\n1100,89.9999,180") << 0 << "";
}

void TestSurveyMethods::refusesOppositeDirections()
{
    QFETCH(QByteArray, survey);
    QFETCH(int, line);
    QFETCH(QString, closureBefore);
    for (SurveyMethod method : {SurveyMethod::MinimumCurvature, SurveyMethod::BalancedTangential,
                                SurveyMethod::AverageAngle}) {
        WellData d;
        d.method = method;
        CalculationState s;
        const ComputeResult r = js(d, s, survey.toStdString(), "");
        if (line == 0) {
            QCOMPARE(r.outcome, Outcome::Completed);
            continue;
        }
        QCOMPARE(r.outcome, Outcome::Failed);
        QCOMPARE(r.lineNo, line);
        QCOMPARE(r.message, "输入错误：第" + std::to_string(line) + "行有错\n无法计算这一段");
        if (line > 1)
            QCOMPARE(QString::fromStdString(formatFixed2(d.closureAzi[std::size_t(line) - 2])),
                     closureBefore);
    }
    WellData d;
    CalculationState s;
    QCOMPARE(js(d, s, survey.toStdString(), "").outcome, Outcome::Completed);
    QVERIFY(oppositeDirections(90, 0, 90, 180));
    QVERIFY(oppositeDirections(30, 45, 150, 225));
    QVERIFY(!oppositeDirections(90, 0, 90, 179.9999));
}

// A hair from opposite, minimum curvature's arc is half a circle of length
// L: its chord is 2L/pi long and at right angles to the first direction,
// its middle lies R = L/pi from the chord's middle, and it turns 180 degrees
// (dogleg 180 * 100 / L per 100 m). For a hair h the chord is longer by a
// share h / pi, below 1e-9 here.
void TestSurveyMethods::nearlyOppositeIsAHalfCircle_data()
{
    QTest::addColumn<QByteArray>("survey");
    QTest::addColumn<double>("i1");
    QTest::addColumn<double>("a1");
    QTest::addColumn<double>("i2");
    QTest::addColumn<double>("a2");
    const auto row = [](const char* name, double i1, double a1, double i2, double a2) {
        const QByteArray survey =
            "100," + QByteArray::number(i1, 'g', 17) + "," + QByteArray::number(a1, 'g', 17) +
            "\r\n200," + QByteArray::number(i2, 'g', 17) + "," + QByteArray::number(a2, 'g', 17);
        QTest::newRow(name) << survey << i1 << a1 << i2 << a2;
    };
    row("inclination 1e-7 from opposite", 30, 0, 150.0000001, 180);
    row("inclination 1e-8 from opposite", 30, 0, 150.00000001, 180);
    row("horizontal, turned 1e-9 short of round", 90, 0, 90.000000001, 179.999999999);
    row("horizontal, both a hair off", 90, 0, 90.00000001, 180.0000001);
}

void TestSurveyMethods::nearlyOppositeIsAHalfCircle()
{
    QFETCH(QByteArray, survey);
    QFETCH(double, i1);
    QFETCH(double, a1);
    const double pi = 3.14159265358979323846;
    const double length = 100;
    WellData d;
    d.method = SurveyMethod::MinimumCurvature;
    CalculationState state;
    QCOMPARE(js(d, state, survey.toStdString(), "").outcome, Outcome::Completed);
    const double dn = d.north[1] - d.north[0];
    const double de = d.east[1] - d.east[0];
    const double dv = d.tvd[1] - d.tvd[0];
    const double chord = std::sqrt(dn * dn + de * de + dv * dv);
    QVERIFY2(std::abs(chord - 2 * length / pi) < 1e-6, qPrintable(QString::number(chord, 'g', 17)));
    const double r1 = i1 * pi / 180, q1 = a1 * pi / 180;
    const double u1n = std::sin(r1) * std::cos(q1), u1e = std::sin(r1) * std::sin(q1),
                 u1v = std::cos(r1);
    QVERIFY(std::abs(dn * u1n + de * u1e + dv * u1v) < 1e-6 * chord);
    QVERIFY(std::abs(d.dogleg[1] - 180 * 100 / length) < 1e-6);
    // The middle of the arc: R from the chord's middle, ahead along u1. Its
    // direction rests on u1 + u2, a hair long, whose rounding it carries
    // (1e-16 / hair): a millimetre is far more than that here.
    const PointQuery middle = pointAtMd(d, 150);
    QVERIFY(middle.failure == QueryFailure::None);
    const double mn = middle.point.north - (d.north[0] + dn / 2);
    const double me = middle.point.east - (d.east[0] + de / 2);
    const double mv = middle.point.tvd - (d.tvd[0] + dv / 2);
    QVERIFY(std::abs(std::sqrt(mn * mn + me * me + mv * mv) - length / pi) < 1e-3);
    QVERIFY(std::abs(mn * u1n + me * u1e + mv * u1v - length / pi) < 1e-3);
}

void TestSurveyMethods::ratioFactorIsContinuous()
{
    // (2 / b) tan(b / 2) at a quarter turn is 4 / pi.
    QVERIFY(near(ratioFactor(Pi / 2), 4 / Pi, 1e-15));
    QCOMPARE(ratioFactor(0), 1.0);
    // No step where the series takes over from 1 and where tan takes over
    // from the series.
    for (double edge : {1e-9, 1e-3}) {
        const double below = ratioFactor(std::nextafter(edge, 0.0));
        const double above = ratioFactor(edge);
        QVERIFY2(std::abs(above - below) < 1e-15, qPrintable(QString::number(edge)));
    }
    QVERIFY(near(ratioFactor(1e-3), 1 + 1e-6 / 12 + 1e-12 / 120, 1e-15));
}

// The ratio factor at 1e-9 to 1 rad, ten points a decade, against
// (2 / b) tan(b / 2) worked in long double, whose tangent is good to far more
// digits than a double holds even where b is small.
void TestSurveyMethods::ratioFactorAgainstLongDouble()
{
    for (int step = -90; step <= 0; ++step) {
        const double beta = std::pow(10.0, step / 10.0);
        const long double b = beta;
        const double expected = static_cast<double>(2 / b * std::tan(b / 2));
        QVERIFY2(std::abs(ratioFactor(beta) - expected) <= 1e-15 * expected,
                 qPrintable(QString("%1: %2 against %3")
                                .arg(beta)
                                .arg(ratioFactor(beta), 0, 'g', 17)
                                .arg(expected, 0, 'g', 17)));
    }
}

void TestSurveyMethods::shortTurn_data()
{
    QTest::addColumn<double>("a1");
    QTest::addColumn<double>("a2");
    QTest::addColumn<double>("expected");
    QTest::newRow("across north east") << 350.0 << 10.0 << 20.0;
    QTest::newRow("across north west") << 10.0 << 350.0 << -20.0;
    QTest::newRow("half turn keeps its sign") << 0.0 << 180.0 << 180.0;
    QTest::newRow("190 is -170") << 10.0 << 200.0 << -170.0;
    QTest::newRow("0 and 360 are one") << 0.0 << 360.0 << 0.0;
    QTest::newRow("negative azimuth") << -10.0 << 350.0 << 0.0;
}

void TestSurveyMethods::shortTurn()
{
    QFETCH(double, a1);
    QFETCH(double, a2);
    QFETCH(double, expected);
    QCOMPARE(norvessa::shortTurn(a1, a2), expected);
}

void TestSurveyMethods::stationLimit_data()
{
    QTest::addColumn<SurveyMethod>("method");
    QTest::newRow("mcm") << SurveyMethod::MinimumCurvature;
    QTest::newRow("bt") << SurveyMethod::BalancedTangential;
    QTest::newRow("aa") << SurveyMethod::AverageAngle;
}

// 100,000 stations compute; one more stops with the message naming the last
// line.
void TestSurveyMethods::stationLimit()
{
    QFETCH(SurveyMethod, method);
    std::string text = "10,1,1";
    for (int k = 2; k <= MaxStations; ++k)
        text += "\r\n" + std::to_string(k * 10) + ",1,1";
    WellData d;
    d.method = method;
    CalculationState s;
    QCOMPARE(js(d, s, text, "").outcome, Outcome::Completed);
    QCOMPARE(d.stationCount, MaxStations);
    const ComputeResult r =
        js(d, s, text + "\r\n" + std::to_string(10 * (MaxStations + 1)) + ",1,1", "");
    QCOMPARE(r.outcome, Outcome::Failed);
    QCOMPARE(r.lineNo, MaxStations + 1);
    QCOMPARE(d.stationCount, MaxStations + 1);
}

// The store keeps per 100 m; what is shown is per 25 m or per 30 m. The
// survey of four stations has its largest dogleg 6.03 per 100 m at 400 m.
void TestSurveyMethods::doglegBase()
{
    const char* survey = "300,1.5,345.56\r\n400,4.5,245.56\r\n800,10.67,123\r\n1300,16.5,89";
    for (const auto& [base, readout, heading] :
         {std::tuple{DoglegBase::Per25m, "1.51", "狗腿(度/25m)"},
          std::tuple{DoglegBase::Per30m, "1.81", "狗腿(度/30m)"}}) {
        WellData d;
        d.doglegBase = base;
        CalculationState s;
        const ComputeResult r = js(d, s, survey, "");
        QCOMPARE(r.readouts.maxDogleg25, std::string(readout));
        QVERIFY(std::abs(d.maxDogleg - 6.03) < 0.005);
        QCOMPARE(stationTableHeadings(base).back(), std::string(heading));
        QVERIFY(stationTableText(d, {1}, ',').find(heading) != std::string::npos);
    }
    QCOMPARE(doglegPerBase(6.03, DoglegBase::Per30m), 1.809);
    QCOMPARE(doglegPerBase(6.03, DoglegBase::Per25m), 1.5075);
    QCOMPARE(maxDoglegLabel(DoglegBase::Per30m), std::string("最大狗腿/30："));
    QCOMPARE(doglegColumn(DoglegBase::Per30m), std::string("dogleg_30m"));
    QCOMPARE(doglegUnit(DoglegBase::Per25m), std::string(DoglegUnit)); // the table's own
    QCOMPARE(doglegUnit(DoglegBase::Per30m), std::string("°/30m"));
    QCOMPARE(methodFromKey("mcm"), std::optional<SurveyMethod>(SurveyMethod::MinimumCurvature));
    QCOMPARE(methodFromKey("MCM"), std::optional<SurveyMethod>());
    QCOMPARE(doglegBaseFromKey("30"), std::optional<DoglegBase>(DoglegBase::Per30m));
    QCOMPARE(doglegBaseFromKey("100"), std::optional<DoglegBase>());
}

QTEST_GUILESS_MAIN(TestSurveyMethods)
#include "test_survey_methods.moc"
