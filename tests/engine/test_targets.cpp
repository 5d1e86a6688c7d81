// Targets: where the hole crosses each target's depth, the distance and
// direction to its centre, and hit or missed by its radius.
#include "engine/computation.h"
#include "engine/targets.h"

#include <QtTest>

#include <cmath>
#include <string>

using namespace norvessa;

// Computes short surveys from text and checks target evaluation against geometry that can be
// worked out by hand, then checks how a target is read from a typed line. The geometry tests get
// their WellData from computed() and pass it to evaluateTarget or evaluateTargets; the test
// without stations passes a fresh WellData instead. A slot ending in _data fills a table, and
// QtTest runs the slot of the same base name once per row, so column names and types must agree
// with the QFETCH lines. The metatype declarations let the enums travel through those tables.
Q_DECLARE_METATYPE(norvessa::SurveyMethod)
Q_DECLARE_METATYPE(norvessa::TargetStatus)
Q_DECLARE_METATYPE(norvessa::PointKind)

namespace {

WellData computed(const std::string& text, SurveyMethod method)
{
    WellData d;
    // The well itself carries the method into the calculation, so it has to be set before the
    // call.
    d.method = method;
    CalculationState s;
    // qFatal aborts the whole test program, so no test goes on to judge targets on a well that was
    // not computed.
    if (js(d, s, text, "").outcome != Outcome::Completed)
        qFatal("survey did not compute: %s", text.c_str());
    return d;
}

// The tolerance is absolute, in the unit of the values compared. A NaN on either side makes the
// comparison false and so fails the check.
bool near(double a, double b, double within = 1e-9)
{
    return std::abs(a - b) <= within;
}

} // namespace

class TestTargets final : public QObject {
    Q_OBJECT

private slots:
    void verticalHole_data();
    void verticalHole();
    void crossingOnAnInclinedSegment();
    void holeThatStaysAbove();
    void noStations();
    void parse_data();
    void parse();
};

// A vertical hole down to 2000 m stands at north 0, east 0 at every depth,
// by every method, and goes straight on for 1000 m past its last station.
void TestTargets::verticalHole_data()
{
    // Rows must stream their values in this order and with these exact types. North and east are
    // the target's centre, not the hole's position.
    QTest::addColumn<SurveyMethod>("method");
    QTest::addColumn<double>("tvd");
    QTest::addColumn<double>("north");
    QTest::addColumn<double>("east");
    QTest::addColumn<double>("radius");
    QTest::addColumn<TargetStatus>("status");
    QTest::addColumn<double>("distance");
    QTest::addColumn<double>("azimuth");
    QTest::addColumn<PointKind>("kind");

    for (const SurveyMethod m : AllSurveyMethods) {
        const std::string key = methodKey(m);
        // The method key in front keeps row names unique across the loop and shows which method
        // failed. newRow copies the name, so the temporary string may go.
        const auto row = [&key](const char* name) -> QTestData& {
            return QTest::newRow((key + ", " + name).c_str());
        };
        // 3-4-5: the edge of the disc is a hit; atan2(4, 3) = 53.1301023541...°.
        row("at the edge") << m << 1500.0 << 3.0 << 4.0 << 5.0 << TargetStatus::Hit << 5.0
                           << 53.13010235415598 << PointKind::Interpolated;
        row("missed by a hair") << m << 1500.0 << 3.0 << 4.0 << 5.0 - 1e-9 << TargetStatus::Missed
                                << 5.0 << 53.13010235415598 << PointKind::Interpolated;
        row("south") << m << 1500.0 << -10.0 << 0.0 << 20.0 << TargetStatus::Hit << 10.0 << 180.0
                     << PointKind::Interpolated;
        // The centre lies at atan2(-10, 0) = -90 degrees from the hole, which must come out as
        // 270: azimuths are folded into 0 to 360.
        row("west") << m << 1500.0 << 0.0 << -10.0 << 5.0 << TargetStatus::Missed << 10.0 << 270.0
                    << PointKind::Interpolated;
        // At distance 0 there is no direction, and the azimuth is expected to be a plain 0.
        row("through the centre") << m << 1500.0 << 0.0 << 0.0 << 1.0 << TargetStatus::Hit << 0.0
                                  << 0.0 << PointKind::Interpolated;
        // A crossing exactly at a station's depth counts as that station, neither interpolated nor
        // projected.
        row("at the last station") << m << 2000.0 << 0.0 << 6.0 << 5.0 << TargetStatus::Missed
                                   << 6.0 << 90.0 << PointKind::Station;
        row("projected") << m << 2500.0 << 1.0 << 0.0 << 5.0 << TargetStatus::Hit << 1.0 << 0.0
                         << PointKind::Projected;
        // The projection ends at 2000 + 1000 = 3000 m, half a metre short. The last three values
        // only fill the row, as the test returns before comparing them.
        row("beyond the projection") << m << 3000.5 << 0.0 << 0.0 << 5.0 << TargetStatus::NotReached
                                     << 0.0 << 0.0 << PointKind::Station;
    }
}

void TestTargets::verticalHole()
{
    QFETCH(SurveyMethod, method);
    QFETCH(double, tvd);
    QFETCH(double, north);
    QFETCH(double, east);
    QFETCH(double, radius);
    QFETCH(TargetStatus, status);
    QFETCH(double, distance);
    QFETCH(double, azimuth);
    QFETCH(PointKind, kind);

    const WellData data = computed("1000,0,0\r\n2000,0,0", method);
    const TargetResult r = evaluateTarget(data, {"T", tvd, north, east, radius});
    QCOMPARE(r.status, status);
    if (!r.reached())
        return;
    QVERIFY(near(r.crossing.tvd, tvd));
    QVERIFY(near(r.crossing.md, tvd));
    QCOMPARE(r.crossing.kind, kind);
    // QCOMPARE allows a relative difference only, so the row through the centre needs a distance
    // of exactly 0.
    QCOMPARE(r.centreDistance, distance);
    QVERIFY(near(r.centreAzimuth, azimuth, 1e-12));
}

// Average angle: after 1000 m straight down, one straight piece at 30
// degrees towards east. It reaches 1500 m 500 tan 30 = 288.675 m east, 11.325
// m short of a target at east 300.
void TestTargets::crossingOnAnInclinedSegment()
{
    // The 30 degrees are the average of 0 and 60. The crossing is expected due east, so the
    // azimuth 0 of the vertical station must not be averaged with 90, which would point
    // north-east.
    const WellData data = computed("1000,0,0\r\n2000,60,90", SurveyMethod::AverageAngle);
    const double east = 500 * std::tan(3.14159265358979323846 / 6);
    // Both targets share one centre, and the miss of 11.325 m lies between their radii, 20 and
    // 11.3. The results must keep the order of the targets.
    const std::vector<TargetResult> r =
        evaluateTargets(data, {{"A", 1500, 0, 300, 20}, {"B", 1500, 0, 300, 11.3}});
    QCOMPARE(r.size(), std::size_t{2});
    QCOMPARE(r[0].status, TargetStatus::Hit);
    QCOMPARE(r[1].status, TargetStatus::Missed);
    for (const TargetResult& t : r) {
        QVERIFY(near(t.crossing.east, east, 1e-8));
        // The inclined piece takes 500 / cos 30 = 577.35 m of hole to go 500 m deeper, so the
        // crossing is at about 1577.35 m.
        QVERIFY(near(t.crossing.md, 1000 + 500 / std::cos(3.14159265358979323846 / 6), 1e-8));
        QVERIFY(near(t.centreDistance, 300 - east, 1e-8));
        QVERIFY(near(t.centreAzimuth, 90, 1e-9));
    }
    QCOMPARE(targetStatusText(r[0].status, DepthUnit::Metres), std::string("中靶"));
    QCOMPARE(targetStatusText(r[1].status, DepthUnit::Metres), std::string("未中靶"));
}

// Built to horizontal over 1000 m by minimum curvature: the deepest point is
// R = 2000 / pi = 636.6 m, and the projection carries on upwards.
void TestTargets::holeThatStaysAbove()
{
    const WellData data = computed("1000,90,0", SurveyMethod::MinimumCurvature);
    TargetResult r = evaluateTarget(data, {"deep", 700, 600, 0, 50});
    QCOMPARE(r.status, TargetStatus::NotReached);
    QCOMPARE(targetStatusText(r.status, DepthUnit::Metres),
             std::string("井眼轨迹（含外推1000米）达不到靶点垂深"));
    // A well in feet is projected 1000 ft, and the text says so.
    QCOMPARE(targetStatusText(r.status, DepthUnit::Feet),
             std::string("井眼轨迹（含外推1000英尺）达不到靶点垂深"));
    // 600 m is above the deepest point, so the arc already passes it on the way down.
    r = evaluateTarget(data, {"shallow", 600, 600, 0, 50});
    QVERIFY(r.reached());
}

void TestTargets::noStations()
{
    const WellData data;
    QCOMPARE(evaluateTarget(data, {"T", 100, 0, 0, 5}).status, TargetStatus::NoStations);
}

void TestTargets::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("tvd");
    QTest::addColumn<double>("north");
    QTest::addColumn<double>("east");
    QTest::addColumn<double>("radius");

    QTest::newRow("plain") << "T1,1500,3,4,5" << true << "T1" << 1500.0 << 3.0 << 4.0 << 5.0;
    QTest::newRow("blanks and signs")
        << " 靶A ,1500.5, -30.25 ,+4,0.5" << true << "靶A" << 1500.5 << -30.25 << 4.0 << 0.5;
    // A name of blanks is empty once trimmed, and a target without a name is refused.
    QTest::newRow("no name") << " ,1500,3,4,5" << false << "" << 0.0 << 0.0 << 0.0 << 0.0;
    QTest::newRow("four fields") << "T,1500,3,4" << false << "" << 0.0 << 0.0 << 0.0 << 0.0;
    QTest::newRow("six fields") << "T,1500,3,4,5,6" << false << "" << 0.0 << 0.0 << 0.0 << 0.0;
    QTest::newRow("radius 0") << "T,1500,3,4,0" << false << "" << 0.0 << 0.0 << 0.0 << 0.0;
    QTest::newRow("negative radius") << "T,1500,3,4,-1" << false << "" << 0.0 << 0.0 << 0.0 << 0.0;
    // The whole field has to be a number; reading 15 and dropping the rest is not accepted.
    QTest::newRow("not a number") << "T,15x0,3,4,5" << false << "" << 0.0 << 0.0 << 0.0 << 0.0;
    QTest::newRow("empty number") << "T,1500,,4,5" << false << "" << 0.0 << 0.0 << 0.0 << 0.0;
}

void TestTargets::parse()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(QString, name);
    QFETCH(double, tvd);
    QFETCH(double, north);
    QFETCH(double, east);
    QFETCH(double, radius);

    const std::optional<Target> t = parseTarget(text.toStdString());
    QCOMPARE(t.has_value(), ok);
    if (!ok)
        return;
    QCOMPARE(QString::fromStdString(t->name), name);
    QCOMPARE(t->tvd, tvd);
    QCOMPARE(t->north, north);
    QCOMPARE(t->east, east);
    QCOMPARE(t->radius, radius);
}

QTEST_GUILESS_MAIN(TestTargets)
#include "test_targets.moc"
