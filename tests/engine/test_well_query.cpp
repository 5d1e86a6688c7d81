// The well between stations, ahead of the last one and at a vertical depth.
#include "engine/computation.h"
#include "engine/number_format.h"
#include "engine/vertical_section.h"
#include "engine/well_query.h"
#include "roc_curve.h"

#include <QtTest>

#include <cmath>
#include <sstream>
#include <vector>

using namespace norvessa;

// Test rows keep their values in QVariant, so the enums used as column types are declared as
// metatypes. The macro has to stand outside any namespace, hence the full names and the place
// ahead of the helpers.
Q_DECLARE_METATYPE(norvessa::SurveyMethod)
Q_DECLARE_METATYPE(norvessa::PointKind)
Q_DECLARE_METATYPE(norvessa::QueryFailure)

namespace {

// Turns survey text into a computed well by the given method. Blank text counts as completed too,
// with no stations, which the "no stations" row of refusals relies on.
WellData computed(const std::string& text, SurveyMethod method)
{
    WellData d;
    // The method is set before the call, as js computes into this same WellData.
    d.method = method;
    CalculationState s;
    // A survey that fails is a mistake in the test data, so the whole run is aborted instead of
    // going on with a half-filled well.
    if (js(d, s, text, "").outcome != Outcome::Completed)
        qFatal("survey did not compute: %s", text.c_str());
    return d;
}

// The survey with one more station at `p` (its depth, inclination and
// azimuth written so they read back to the same doubles), in depth order.
std::string withStation(const WellData& d, const WellPoint& p)
{
    std::string text;
    // Once p.md is less than one depth it is less than all later ones; without the flag the point
    // would be written again before each of them.
    bool placed = false;
    const auto line = [&text](double md, double incl, double azi) {
        text +=
            formatRoundTrip(md) + "," + formatRoundTrip(incl) + "," + formatRoundTrip(azi) + "\r\n";
    };
    for (std::size_t k = 0; k < static_cast<std::size_t>(d.stationCount); ++k) {
        if (!placed && p.md < d.md[k]) {
            line(p.md, p.incl, p.azi);
            placed = true;
        }
        line(d.md[k], d.incl[k], d.azi[k]);
    }
    // A point at or below the last station is not written at all. The caller passes interpolated
    // points, and its check of the station count would show a missing one.
    return text;
}

// The tolerance is absolute, which still works when the expected value is 0. A NaN fails, since
// comparing with it gives false.
bool near(double actual, double expected, double tolerance)
{
    return std::abs(actual - expected) <= tolerance;
}

// Unit directions and their sums, worked with pi, apart from the engine.
struct Vec {
    double n = 0, e = 0, d = 0;
};
Vec operator+(Vec a, Vec b)
{
    return {a.n + b.n, a.e + b.e, a.d + b.d};
}
Vec operator*(double k, Vec a)
{
    return {k * a.n, k * a.e, k * a.d};
}
double dot(Vec a, Vec b)
{
    return a.n * b.n + a.e * b.e + a.d * b.d;
}
Vec unit(double incl, double azi)
{
    const double i = incl * M_PI / 180;
    const double a = azi * M_PI / 180;
    return {std::sin(i) * std::cos(a), std::sin(i) * std::sin(a), std::cos(i)};
}
// The point s metres along the circular arc of `length` metres from u1 to u2.
Vec arcOffset(Vec u1, Vec u2, double length, double s)
{
    const double beta = std::acos(dot(u1, u2));
    const Vec w = (1 / std::sin(beta)) * (u2 + (-std::cos(beta)) * u1);
    const double r = length / beta;
    const double phi = beta * s / length;
    return (r * std::sin(phi)) * u1 + (r * (1 - std::cos(phi))) * w;
}

} // namespace

class TestWellQuery final : public QObject {
    Q_OBJECT

private slots:
    void insertedPointMovesNothing_data();
    void insertedPointMovesNothing();
    void stationDepthGivesStation_data();
    void stationDepthGivesStation();
    void handWorkedPoints_data();
    void handWorkedPoints();
    void turningPoints_data();
    void turningPoints();
    void projectedPointAppended_data();
    void projectedPointAppended();
    void projectionTurnsOnTheArc_data();
    void projectionTurnsOnTheArc();
    void refusals_data();
    void refusals();
    void verticalDepth_data();
    void verticalDepth();
    void parseDepth_data();
    void parseDepth();
};

// A point interpolated on a segment and inserted into the survey as a
// station leaves every later station where it was, and lies where the
// query put it.
void TestWellQuery::insertedPointMovesNothing_data()
{
    QTest::addColumn<SurveyMethod>("method");
    QTest::addColumn<QByteArray>("survey");
    QTest::addColumn<double>("md");
    const auto roc = SurveyMethod::RadiusOfCurvature;
    const auto mcm = SurveyMethod::MinimumCurvature;
    const QByteArray tail = "\r\n900,12,60\r\n1000,14,75";
    const struct {
        const char* name;
        QByteArray segment;
        double md;
    } rows[] = {
        {"wellhead", "300,6,40\r\n400,8,40", 120.0},
        {"hold", "300,6,40\r\n400,6,40", 337.5},
        {"build", "300,6,40\r\n400,9,40", 360.25},
        {"turn", "300,6,40\r\n400,6,80", 311.0},
        {"turn across north", "300,6,350\r\n400,6,20", 350.0},
        {"leaving vertical", "300,0,40\r\n400,9,70", 333.0},
        {"build and turn", "300,6,40\r\n400,9,80", 340.0},
        {"drop and turn back", "300,9,80\r\n400,6,40", 321.5},
        {"build and turn across north", "300,6,350\r\n400,9,20", 340.0},
        {"build and turn to north", "300,6,350\r\n400,9,20", 333.0},
        {"drop and turn back across north", "300,9,20\r\n400,6,350", 330.0},
        {"build and turn from north typed 360", "300,6,360\r\n400,9,40", 350.0},
        {"back to vertical", "300,6,40\r\n400,0,80", 340.0},
        {"horizontal turn", "300,90,40\r\n400,90,130", 399.0},
        {"past horizontal and turning", "300,70,300\r\n400,110,30", 377.0},
    };
    for (const auto& row : rows) {
        QByteArray survey = row.segment + tail;
        QTest::addRow("mcm %s", row.name) << mcm << survey << row.md;
        QTest::addRow("roc %s", row.name) << roc << survey << row.md;
    }
    // A point at 965 m, inserted, once moved the station at 1400 m by 2.11 m.
    for (SurveyMethod m : {roc, mcm})
        QTest::addRow("%s long build and turn", methodKey(m).c_str())
            << m << QByteArray("830,18,50\r\n1100,35,80\r\n1400,40,85") << 965.0;
}

void TestWellQuery::insertedPointMovesNothing()
{
    QFETCH(SurveyMethod, method);
    QFETCH(QByteArray, survey);
    QFETCH(double, md);
    const WellData before = computed(survey.toStdString(), method);
    const PointQuery q = pointAtMd(before, md);
    QVERIFY(q.ok());
    QCOMPARE(q.point.kind, PointKind::Interpolated);
    const WellData after = computed(withStation(before, q.point), method);
    QCOMPARE(after.stationCount, before.stationCount + 1);
    // For an interpolated point, station is the index of the next station below it, which is also
    // the index the point takes when inserted: 0 for the point at 120, 1 for one between 300 and
    // 400.
    const auto at = static_cast<std::size_t>(q.point.station);
    QVERIFY(near(after.tvd[at], q.point.tvd, 1e-9));
    QVERIFY(near(after.north[at], q.point.north, 1e-9));
    QVERIFY(near(after.east[at], q.point.east, 1e-9));
    // From the insertion on, old station k has become k + 1: with the point at index 1, old
    // station 1 is compared with new station 2.
    for (std::size_t k = at; k < static_cast<std::size_t>(before.stationCount); ++k) {
        QVERIFY2(near(after.tvd[k + 1], before.tvd[k], 1e-9), qPrintable(QString::number(k)));
        QVERIFY2(near(after.north[k + 1], before.north[k], 1e-9),
                 qPrintable(QString::number(after.north[k + 1] - before.north[k])));
        QVERIFY2(near(after.east[k + 1], before.east[k], 1e-9),
                 qPrintable(QString::number(after.east[k + 1] - before.east[k])));
    }
}

void TestWellQuery::stationDepthGivesStation_data()
{
    QTest::addColumn<SurveyMethod>("method");
    for (SurveyMethod m : AllSurveyMethods)
        QTest::newRow(methodKey(m).c_str()) << m;
}

void TestWellQuery::stationDepthGivesStation()
{
    QFETCH(SurveyMethod, method);
    const WellData d =
        computed("300,1.5,345.56\r\n400,4.5,245.56\r\n800,10.67,123\r\n1300,16.5,89", method);
    for (std::size_t k = 0; k < 4; ++k) {
        const PointQuery q = pointAtMd(d, d.md[k]);
        QVERIFY(q.ok());
        // A depth equal to a station's must be reported as that station and not as an
        // interpolation ending there.
        QCOMPARE(q.point.kind, PointKind::Station);
        QCOMPARE(q.point.station, static_cast<std::int32_t>(k));
        QCOMPARE(q.point.tvd, d.tvd[k]);
        QCOMPARE(q.point.north, d.north[k]);
        QCOMPARE(q.point.east, d.east[k]);
        QCOMPARE(q.point.closureAzi, d.closureAzi[k]);
        QCOMPARE(q.point.dogleg, d.dogleg[k]);
        // The section value from the point alone must agree with the one computed from the stored
        // station; 123.4 is just an azimuth along neither axis.
        QCOMPARE(pointSection(q.point, 123.4), verticalSection(d, std::int32_t(k), 123.4));
        // Its vertical depth leads back to it.
        const PointQuery byTvd = pointAtTvd(d, d.tvd[k]);
        QVERIFY(byTvd.ok());
        // The inclinations stay at or below 16.5 degrees, so vertical depth rises steadily and
        // belongs to a single measured depth. The wider tolerance allows for finding that depth in
        // reverse.
        QVERIFY(near(byTvd.point.md, d.md[k], 1e-6));
    }
}

// A build due east from vertical, 20 degrees per 100 m (arc radius
// R = 286.47890 m), and a point 100 m past it; worked by hand with pi.
void TestWellQuery::handWorkedPoints_data()
{
    QTest::addColumn<SurveyMethod>("method");
    QTest::addColumn<double>("md");
    QTest::addColumn<PointKind>("kind");
    QTest::addColumn<double>("incl");
    QTest::addColumn<double>("tvd");
    QTest::addColumn<double>("east");
    QTest::addColumn<double>("dogleg");
    QTest::addColumn<double>("tolerance");
    const auto in = PointKind::Interpolated;
    const auto ahead = PointKind::Projected;
    // Radius of curvature uses 3.14159 for pi: a few 1e-4 m of difference.
    QTest::newRow("roc on the arc") << SurveyMethod::RadiusOfCurvature << 150.0 << in << 10.0
                                    << 149.74654 << 4.35226 << 20.0 << 1e-3;
    // Halfway along the arc the well has turned 10 degrees: tvd = 100 + R sin 10 = 149.74654 and
    // east = R (1 - cos 10) = 4.35226.
    QTest::newRow("mcm on the arc") << SurveyMethod::MinimumCurvature << 150.0 << in << 10.0
                                    << 149.74654 << 4.35226 << 20.0 << 1e-5;
    // The first half of a balanced-tangential segment runs along its top
    // station: still vertical at its middle.
    QTest::newRow("bt first half")
        << SurveyMethod::BalancedTangential << 150.0 << in << 10.0 << 150.0 << 0.0 << 20.0 << 1e-9;
    // The lower half runs along the bottom station at 20 degrees: 25 m of it add 25 cos 20 =
    // 23.49232 to the 150 m and 25 sin 20 = 8.55050 to the east. The reported inclination still
    // changes evenly, hence 15.
    QTest::newRow("bt second half") << SurveyMethod::BalancedTangential << 175.0 << in << 15.0
                                    << 173.49232 << 8.55050 << 20.0 << 1e-5;
    // The segment is a straight line at the mean of 0 and 20 degrees: 50 m along it give 50 cos 10
    // = 49.24039 down and 50 sin 10 = 8.68241 east.
    QTest::newRow("aa along the mean") << SurveyMethod::AverageAngle << 150.0 << in << 10.0
                                       << 149.24039 << 8.68241 << 20.0 << 1e-5;
    QTest::newRow("above station 0")
        << SurveyMethod::MinimumCurvature << 40.0 << in << 0.0 << 40.0 << 0.0 << 0.0 << 1e-9;
    QTest::newRow("roc ahead builds on") << SurveyMethod::RadiusOfCurvature << 300.0 << ahead
                                         << 40.0 << 284.14509 << 67.02333 << 20.0 << 2e-3;
    QTest::newRow("mcm ahead on the arc") << SurveyMethod::MinimumCurvature << 300.0 << ahead
                                          << 40.0 << 284.14509 << 67.02333 << 20.0 << 1e-5;
    // Station 1 lies at 196.98463 down and 17.10101 east; 100 m straight on at 20 degrees add
    // 93.96926 and 34.20201. A straight line has no dogleg, so 0 is expected.
    QTest::newRow("bt ahead straight") << SurveyMethod::BalancedTangential << 300.0 << ahead << 20.0
                                       << 290.95389 << 51.30302 << 0.0 << 1e-5;
    // Written as a sum of station 1, reached along the 10-degree mean, and 100 m straight on at
    // the station's own 20 degrees.
    QTest::newRow("aa ahead straight")
        << SurveyMethod::AverageAngle << 300.0 << ahead << 20.0 << 198.48078 + 93.96926
        << 17.36482 + 34.20201 << 0.0 << 1e-5;
    // 1000 m ahead the arc has turned 200 degrees more, through horizontal
    // and up again: heading up and west at 140 degrees, above the wellhead.
    QTest::newRow("mcm the most ahead") << SurveyMethod::MinimumCurvature << 1200.0 << ahead
                                        << 140.0 << -84.14509 << 505.93447 << 20.0 << 1e-5;
}

void TestWellQuery::handWorkedPoints()
{
    QFETCH(SurveyMethod, method);
    QFETCH(double, md);
    QFETCH(PointKind, kind);
    QFETCH(double, incl);
    QFETCH(double, tvd);
    QFETCH(double, east);
    QFETCH(double, dogleg);
    QFETCH(double, tolerance);
    const WellData d = computed("100,0,90\r\n200,20,90", method);
    const PointQuery q = pointAtMd(d, md);
    QVERIFY(q.ok());
    QCOMPARE(q.point.kind, kind);
    QCOMPARE(q.point.md, md);
    // The inclination does not depend on the value used for pi, so it has a fixed tight tolerance;
    // the row's own tolerance is for the position.
    QVERIFY2(near(q.point.incl, incl, 1e-9), qPrintable(QString::number(q.point.incl, 'f', 9)));
    if (!std::isnan(tvd)) {
        QVERIFY2(near(q.point.tvd, tvd, tolerance),
                 qPrintable(QString::number(q.point.tvd, 'f', 6)));
        QVERIFY2(near(q.point.east, east, tolerance),
                 qPrintable(QString::number(q.point.east, 'f', 6)));
        // The well runs due east, so any north beyond the tolerance would come from a wrong
        // azimuth.
        QVERIFY(near(q.point.north, 0, tolerance));
    }
    QVERIFY2(near(q.point.dogleg, dogleg, 1e-9), qPrintable(QString::number(q.point.dogleg)));
}

// Between two stations whose azimuths differ across north (340 to 40, from
// 20 to 30 degrees over 100 m after a build from the wellhead), each method
// against its own curve worked apart from the engine: radius of curvature
// against the integrated curve with azimuth 340 + 60 (cos 20 - cos I) /
// (cos 20 - cos 30), minimum curvature against the circular arcs, balanced
// tangential against its two straight halves, average angle against the
// mean direction (25 degrees along 10, the short way across north).
void TestWellQuery::turningPoints_data()
{
    QTest::addColumn<SurveyMethod>("method");
    QTest::addColumn<double>("md");
    QTest::addColumn<double>("incl");
    QTest::addColumn<double>("azi");
    QTest::addColumn<double>("tvd");
    QTest::addColumn<double>("north");
    QTest::addColumn<double>("east");
    using norvessa::test::cosP;
    const Vec vertical{0, 0, 1};
    const Vec u1 = unit(20, 340);
    const Vec u2 = unit(30, 40);
    for (double md : {130.0, 150.0, 175.0}) {
        const double s = md - 100;
        const double t = s / 100;
        const double incl = 20 + 10 * t;
        // Radius of curvature.
        const double rocAzi =
            std::fmod(340 + 60 * (cosP(20) - cosP(incl)) / (cosP(20) - cosP(30)), 360);
        const auto start = norvessa::test::rocCurveStations({{100, 20, 340}}).back();
        const auto roc = norvessa::test::rocCurveOffset(20, 340, 30, 40, 100, s);
        QTest::addRow("roc %g", md)
            << SurveyMethod::RadiusOfCurvature << md << incl << rocAzi << start.tvd + roc.tvd
            << start.north + roc.north << start.east + roc.east;
        // Minimum curvature: its direction turns on the arc.
        const Vec m = arcOffset(vertical, u1, 100, 100) + arcOffset(u1, u2, 100, s);
        const double beta = std::acos(dot(u1, u2));
        const Vec dir = (std::sin((1 - t) * beta) / std::sin(beta)) * u1 +
                        (std::sin(t * beta) / std::sin(beta)) * u2;
        const double mcmIncl = std::atan2(std::hypot(dir.n, dir.e), dir.d) * 180 / M_PI;
        const double mcmAzi = std::atan2(dir.e, dir.n) * 180 / M_PI + (dir.e < 0 ? 360 : 0);
        QTest::addRow("mcm %g", md)
            << SurveyMethod::MinimumCurvature << md << mcmIncl << mcmAzi << m.d << m.n << m.e;
        // The tangential methods: inclination and azimuth linear in depth.
        const double linearAzi = std::fmod(340 + 60 * t, 360);
        const Vec b = 50 * (vertical + u1) + (s <= 50 ? s * u1 : 50 * u1 + (s - 50) * u2);
        QTest::addRow("bt %g", md)
            << SurveyMethod::BalancedTangential << md << incl << linearAzi << b.d << b.n << b.e;
        const Vec a = 100 * unit(10, 340) + s * unit(25, 10);
        QTest::addRow("aa %g", md)
            << SurveyMethod::AverageAngle << md << incl << linearAzi << a.d << a.n << a.e;
    }
}

void TestWellQuery::turningPoints()
{
    QFETCH(SurveyMethod, method);
    QFETCH(double, md);
    QFETCH(double, incl);
    QFETCH(double, azi);
    QFETCH(double, tvd);
    QFETCH(double, north);
    QFETCH(double, east);
    const WellData d = computed("100,20,340\r\n200,30,40", method);
    const PointQuery q = pointAtMd(d, md);
    QVERIFY(q.ok());
    QCOMPARE(q.point.kind, PointKind::Interpolated);
    const auto show = [](double v) { return qPrintable(QString::number(v, 'f', 10)); };
    QVERIFY2(near(q.point.incl, incl, 1e-9), show(q.point.incl));
    QVERIFY2(near(q.point.azi, azi, 1e-9), show(q.point.azi));
    QVERIFY2(near(q.point.tvd, tvd, 1e-8), show(q.point.tvd));
    QVERIFY2(near(q.point.north, north, 1e-8), show(q.point.north));
    QVERIFY2(near(q.point.east, east, 1e-8), show(q.point.east));
}

// A point projected ahead of the last station and appended to the survey as
// a station computes to the same place, by every method.
void TestWellQuery::projectedPointAppended_data()
{
    QTest::addColumn<SurveyMethod>("method");
    QTest::addColumn<QByteArray>("survey");
    QTest::addColumn<double>("md");
    for (SurveyMethod m : AllSurveyMethods) {
        const std::string name = methodKey(m);
        const char* key = name.c_str();
        QTest::addRow("%s build and turn", key)
            << m << QByteArray("100,20,340\r\n200,30,40") << 260.0;
        QTest::addRow("%s turning towards north", key)
            << m << QByteArray("100,20,60\r\n200,30,20") << 250.0;
        QTest::addRow("%s turning across north", key)
            << m << QByteArray("100,20,60\r\n200,30,20") << 330.0;
        QTest::addRow("%s dropping", key) << m << QByteArray("100,30,200\r\n200,20,220") << 240.0;
    }
}

void TestWellQuery::projectedPointAppended()
{
    QFETCH(SurveyMethod, method);
    QFETCH(QByteArray, survey);
    QFETCH(double, md);
    const WellData before = computed(survey.toStdString(), method);
    const PointQuery q = pointAtMd(before, md);
    QVERIFY(q.ok());
    QCOMPARE(q.point.kind, PointKind::Projected);
    const std::string text = withStation(before, q.point) + formatRoundTrip(q.point.md) + "," +
                             formatRoundTrip(q.point.incl) + "," + formatRoundTrip(q.point.azi);
    const WellData after = computed(text, method);
    const auto k = static_cast<std::size_t>(after.stationCount - 1);
    QVERIFY2(near(after.tvd[k], q.point.tvd, 1e-9),
             qPrintable(QString::number(after.tvd[k] - q.point.tvd)));
    QVERIFY2(near(after.north[k], q.point.north, 1e-9),
             qPrintable(QString::number(after.north[k] - q.point.north)));
    QVERIFY2(near(after.east[k], q.point.east, 1e-9),
             qPrintable(QString::number(after.east[k] - q.point.east)));
}

// A quarter turn at horizontal (north to east, R = 63.66198 m) projected
// 200 m on: half a circle more about its centre (63.66198 N, 63.66198 E)
// ends heading west at 0 N, 63.66198 E.
void TestWellQuery::projectionTurnsOnTheArc_data()
{
    QTest::addColumn<SurveyMethod>("method");
    QTest::addColumn<double>("tolerance");
    // The looser limit covers the 3.14159 that this method uses for pi.
    QTest::newRow("roc") << SurveyMethod::RadiusOfCurvature << 1e-3;
    QTest::newRow("mcm") << SurveyMethod::MinimumCurvature << 1e-9;
}

void TestWellQuery::projectionTurnsOnTheArc()
{
    QFETCH(SurveyMethod, method);
    QFETCH(double, tolerance);
    // The build from vertical to horizontal over the first 100 m already takes station 0 to
    // 63.66198 N. That is why the circle's centre lies there and the projected end comes back to 0
    // N.
    const WellData d = computed("100,90,0\r\n200,90,90", method);
    // The turn goes on at 90 degrees per 100 m, so 200 m past the last station the azimuth is 90 +
    // 180 = 270.
    const PointQuery q = pointAtMd(d, 400);
    QVERIFY(q.ok());
    QCOMPARE(q.point.kind, PointKind::Projected);
    QVERIFY(near(q.point.incl, 90, 1e-9));
    QVERIFY(near(q.point.azi, 270, 1e-9));
    QVERIFY2(near(q.point.north, 0, tolerance), qPrintable(QString::number(q.point.north)));
    QVERIFY(near(q.point.east, 63.66198, 1e-3));
    // The half circle starts and ends straight north and south of its centre, so the east
    // coordinate equals that of the last station. This check is free of the rounding in 63.66198.
    QVERIFY(near(q.point.east, d.east[1], tolerance));
    QVERIFY(near(q.point.tvd, d.tvd[1], tolerance));
}

void TestWellQuery::refusals_data()
{
    QTest::addColumn<QByteArray>("survey");
    QTest::addColumn<bool>("byTvd");
    QTest::addColumn<double>("depth");
    QTest::addColumn<QueryFailure>("failure");
    const QByteArray straight = "100,0,0\r\n200,0,0";
    QTest::newRow("no stations") << QByteArray(" ") << false << 10.0 << QueryFailure::NoStations;
    QTest::newRow("above the wellhead")
        << straight << false << -0.01 << QueryFailure::NegativeDepth;
    QTest::newRow("just past the limit")
        << straight << false << 1200.000001 << QueryFailure::BeyondProjection;
    QTest::newRow("at the limit") << straight << false << 1200.0 << QueryFailure::None;
    QTest::newRow("tvd at the limit") << straight << true << 1200.0 << QueryFailure::None;
    QTest::newRow("tvd past the limit") << straight << true << 1200.01 << QueryFailure::NotReached;
    QTest::newRow("tvd above the wellhead")
        << straight << true << -1.0 << QueryFailure::NegativeTvd;
    // Built at 120 degrees per 100 m: the projection's circle climbs back
    // above the wellhead, but a depth up there is refused all the same.
    QTest::newRow("tvd above the wellhead, climbing projection")
        << QByteArray("100,0,0\r\n200,120,0") << true << -1.0 << QueryFailure::NegativeTvd;
    QTest::newRow("tvd 0") << straight << true << 0.0 << QueryFailure::None;
    // Built to horizontal and held: never deeper than the arc's end.
    QTest::newRow("tvd under a horizontal well") << QByteArray("100,0,0\r\n200,90,0\r\n1000,90,0")
                                                 << true << 200.0 << QueryFailure::NotReached;
}

void TestWellQuery::refusals()
{
    QFETCH(QByteArray, survey);
    QFETCH(bool, byTvd);
    QFETCH(double, depth);
    QFETCH(QueryFailure, failure);
    // The answer must not depend on the method. Even the horizontal row allows this: the build
    // ends between 150 m and about 171 m down depending on the method, short of the 200 asked for.
    for (SurveyMethod m : AllSurveyMethods) {
        const WellData d = computed(survey.toStdString(), m);
        const PointQuery q = byTvd ? pointAtTvd(d, depth) : pointAtMd(d, depth);
        QCOMPARE(q.failure, failure);
    }
}

// Built from vertical at 100 m past horizontal to 120 degrees over 200 m
// (R = 95.49297 m): the deepest point 195.49297 at 90 degrees, each depth
// between 182.69933 and it reached twice; the first is wanted.
void TestWellQuery::verticalDepth_data()
{
    QTest::addColumn<double>("tvd");
    QTest::addColumn<double>("md");
    QTest::addColumn<PointKind>("kind");
    QTest::newRow("on the vertical part") << 50.0 << 50.0 << PointKind::Interpolated;
    // sin a = 90 / 95.49297 gives 70.47192 degrees, which is 117.45320 m into the arc. The same
    // depth comes again at 109.52808 degrees, near 282.55 m, and must not be the one returned.
    QTest::newRow("first of two") << 190.0 << 217.45320 << PointKind::Interpolated;
    QTest::newRow("once only") << 185.0 << 204.81345 << PointKind::Interpolated;
    // The wellhead is no station, so depth 0 is reported as interpolated.
    QTest::newRow("the wellhead") << 0.0 << 0.0 << PointKind::Interpolated;
}

void TestWellQuery::verticalDepth()
{
    QFETCH(double, tvd);
    QFETCH(double, md);
    QFETCH(PointKind, kind);
    const WellData d = computed("100,0,0\r\n300,120,0", SurveyMethod::MinimumCurvature);
    const PointQuery q = pointAtTvd(d, tvd);
    QVERIFY(q.ok());
    QCOMPARE(q.point.kind, kind);
    QVERIFY2(near(q.point.md, md, 1e-5), qPrintable(QString::number(q.point.md, 'f', 6)));
    QVERIFY(near(q.point.tvd, tvd, 1e-9));
    // 195.6 lies just under the deepest point at 195.49297. The projection past 300 stays on the
    // same circle and gets no deeper, so the search has to end in a refusal there too.
    QCOMPARE(pointAtTvd(d, 195.6).failure, QueryFailure::NotReached);
}

void TestWellQuery::parseDepth_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("value");
    QTest::newRow("plain") << QByteArray("1234.5") << true << 1234.5;
    QTest::newRow("blanks") << QByteArray(" \t 12 ") << true << 12.0;
    // A negative number is valid as text; it is pointAtMd that refuses it as a depth.
    QTest::newRow("sign") << QByteArray("-3.") << true << -3.0;
    QTest::newRow("point first") << QByteArray(".5") << true << 0.5;
    // Exponents are refused in a typed depth, although a survey line may contain them.
    QTest::newRow("exponent") << QByteArray("1e3") << false << 0.0;
    QTest::newRow("comma") << QByteArray("1,5") << false << 0.0;
    QTest::newRow("empty") << QByteArray("  ") << false << 0.0;
    QTest::newRow("nan") << QByteArray("nan") << false << 0.0;
    QTest::newRow("sign only") << QByteArray("+") << false << 0.0;
}

void TestWellQuery::parseDepth()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, ok);
    QFETCH(double, value);
    // The qualified name is needed because the test slot of the same name hides the engine's
    // function inside this class.
    const std::optional<double> read =
        norvessa::parseDepth(std::string_view(text.constData(), std::size_t(text.size())));
    QCOMPARE(read.has_value(), ok);
    if (ok)
        QCOMPARE(*read, value);
}

// The generated main needs no GUI; the moc file included after it holds the meta-object code for
// the class defined above.
QTEST_GUILESS_MAIN(TestWellQuery)
#include "test_well_query.moc"
