// The hole against the plan: the plan's nearest point in space, the distance
// to it and its split into high side and right side.
#include "engine/computation.h"
#include "engine/facts_computation.h"
#include "engine/plan_deviation.h"
#include "engine/well_plan.h"
#include "engine/well_query.h"

#include <QtTest>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

using namespace norvessa;

Q_DECLARE_METATYPE(norvessa::PlanPlace)

namespace {

constexpr double pi = 3.14159265358979323846;

bool near(double a, double b, double within = 1e-9)
{
    return std::abs(a - b) <= within;
}

WellPlan planOf(const std::string& text, const TieOn& tieOn)
{
    WellPlan plan;
    if (!readPlan(text, tieOn, plan).ok)
        qFatal("plan did not read: %s", text.c_str());
    return plan;
}

struct Vec {
    double n = 0, e = 0, d = 0;
};
Vec operator+(Vec a, Vec b)
{
    return {a.n + b.n, a.e + b.e, a.d + b.d};
}
Vec operator-(Vec a, Vec b)
{
    return {a.n - b.n, a.e - b.e, a.d - b.d};
}
Vec operator*(double f, Vec a)
{
    return {f * a.n, f * a.e, f * a.d};
}
double dot(Vec a, Vec b)
{
    return a.n * b.n + a.e * b.e + a.d * b.d;
}
double norm(Vec a)
{
    return std::sqrt(dot(a, a));
}
Vec unit(double inclDeg, double aziDeg)
{
    const double i = inclDeg * pi / 180;
    const double a = aziDeg * pi / 180;
    return {std::sin(i) * std::cos(a), std::sin(i) * std::sin(a), std::cos(i)};
}

// The plan's point s metres into the segment from (p1, t1) to direction t2
// over length l, worked out afresh: the direction turns at a constant rate in
// the plane of t1 and t2 (spherical interpolation), and the position is the
// minimum-curvature step over the part of the arc up to there,
// s/2 (t1 + t) (2/phi) tan(phi/2).
struct Sampler {
    Vec p1, t1, t2;
    double l = 0;
    Vec at(double s) const
    {
        const double beta = std::acos(std::clamp(dot(t1, t2), -1.0, 1.0));
        if (beta < 1e-9)
            return p1 + s * t1;
        const double phi = beta * s / l;
        if (phi == 0)
            return p1;
        const Vec t =
            (std::sin(beta - phi) / std::sin(beta)) * t1 + (std::sin(phi) / std::sin(beta)) * t2;
        return p1 + (s / 2 * 2 / phi * std::tan(phi / 2)) * (t1 + t);
    }
};

} // namespace

class TestPlanDeviation final : public QObject {
    Q_OBJECT

private slots:
    void parallelHoleAtAKnownOffset();
    void sidesAcrossThePlan_data();
    void sidesAcrossThePlan();
    void pointOnTheArcsAxis();
    void acrossTheArc();
    void betweenStationsAndAtTheEnds_data();
    void betweenStationsAndAtTheEnds();
    void emptyPlanGivesNothing();
    void planOfOnePoint();
    void stationsOfTheWellAndTheLargest();
    void planAsDrilledFromTheWellsTieOn();
    void nearestAgainstDenseSampling();
};

// The hole by minimum curvature builds to 30 degrees east by 500 m and goes
// straight on; the plan is the same straight line moved 3 m to the low side
// and 4 m to the left, so the hole is 3 m high and 4 m right of it, 5 m away,
// all along. Across an east-going line at 30 degrees the high side is
// (north 0, east cos 30, down -sin 30) and the right is south.
void TestPlanDeviation::parallelHoleAtAKnownOffset()
{
    WellData data;
    data.method = SurveyMethod::MinimumCurvature;
    CalculationState state;
    QCOMPARE(js(data, state, "500,30,90\r\n1500,30,90", "").outcome, Outcome::Completed);

    const Vec high{0, std::cos(pi / 6), -0.5};
    const Vec right{-1, 0, 0};
    const Vec offset = 3 * high + 4 * right;
    const TieOn tieOn{
        500, 30, 90, data.tvd[0] - offset.d, data.north[0] - offset.n, data.east[0] - offset.e};
    const WellPlan plan = planOf("2000,30,90", tieOn);

    for (const double md : {500.0, 800.0, 1234.5, 1500.0}) {
        const PointQuery q = pointAtMd(data, md);
        QVERIFY(q.ok());
        const std::optional<PlanDeviation> d =
            deviationFromPlan(plan, q.point.tvd, q.point.north, q.point.east);
        QVERIFY(d);
        QVERIFY2(near(d->plan.md, md, 1e-8), qPrintable(QString::number(d->plan.md, 'g', 17)));
        QVERIFY(near(d->distance, 5));
        QVERIFY(near(d->highSide, 3));
        QVERIFY(near(d->rightSide, 4));
        QVERIFY(near(d->along, 0));
        QVERIFY(near(d->plan.incl, 30));
        QVERIFY(near(d->plan.azi, 90));
        QCOMPARE(d->place, md == 500 ? PlanPlace::Start : PlanPlace::Along);
    }
}

void TestPlanDeviation::sidesAcrossThePlan_data()
{
    QTest::addColumn<double>("tieOnIncl");
    QTest::addColumn<double>("tieOnAzi");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("tvd");
    QTest::addColumn<double>("north");
    QTest::addColumn<double>("east");
    QTest::addColumn<double>("planMd");
    QTest::addColumn<double>("high");
    QTest::addColumn<double>("right");

    // Horizontal plans at 1000 m (the tie-on at its depth): up is the high
    // side; heading north, east is on the right; heading east, south is.
    QTest::newRow("north, above and right")
        << 90.0 << 0.0 << "1000,90,0" << 998.0 << 300.0 << 1.0 << 300.0 << 2.0 << 1.0;
    QTest::newRow("north, below and left")
        << 90.0 << 0.0 << "1000,90,0" << 1003.0 << 400.0 << -4.0 << 400.0 << -3.0 << -4.0;
    QTest::newRow("east, south is right")
        << 90.0 << 90.0 << "1000,90,90" << 1000.0 << -2.0 << 300.0 << 300.0 << 0.0 << 2.0;
    // Vertical above the kick-off: the high side is the way it kicks off to
    // (east here), the right a quarter turn clockwise from it (south).
    QTest::newRow("vertical, kick-off east, east is high")
        << 0.0 << 0.0 << "1000,0,0\r\n2000,90,90" << 500.0 << 0.0 << 3.0 << 500.0 << 3.0 << 0.0;
    QTest::newRow("vertical, kick-off east, south is right")
        << 0.0 << 0.0 << "1000,0,0\r\n2000,90,90" << 500.0 << -2.0 << 0.0 << 500.0 << 0.0 << 2.0;
    // Vertical throughout: north is high and east right.
    QTest::newRow("vertical throughout")
        << 0.0 << 0.0 << "1000,0,0" << 500.0 << 3.0 << -4.0 << 500.0 << 3.0 << -4.0;
}

void TestPlanDeviation::sidesAcrossThePlan()
{
    QFETCH(double, tieOnIncl);
    QFETCH(double, tieOnAzi);
    QFETCH(QString, text);
    QFETCH(double, tvd);
    QFETCH(double, north);
    QFETCH(double, east);
    QFETCH(double, planMd);
    QFETCH(double, high);
    QFETCH(double, right);

    const double tieOnTvd = tieOnIncl == 90 ? 1000 : 0;
    const WellPlan plan = planOf(text.toStdString(), {0, tieOnIncl, tieOnAzi, tieOnTvd, 0, 0});
    const std::optional<PlanDeviation> d = deviationFromPlan(plan, tvd, north, east);
    QVERIFY(d);
    QVERIFY(near(d->plan.md, planMd));
    QVERIFY(near(d->highSide, high));
    QVERIFY(near(d->rightSide, right));
    QVERIFY(near(d->distance, std::hypot(high, right)));
    QCOMPARE(d->place, PlanPlace::Along);
}

// The quarter circle from the vertical wellhead to horizontal north over
// 1000 m has radius R = 2000 / pi and its centre at (tvd 0, north R). Every
// point of it is R from the centre, and sqrt(R^2 + 7^2) from the point 7 m
// east of the centre, which lies on the arc's axis too.
void TestPlanDeviation::pointOnTheArcsAxis()
{
    const WellPlan plan = planOf("1000,90,0", TieOn{});
    const double radius = 2000 / pi;
    for (const double east : {0.0, 7.0}) {
        const std::optional<PlanDeviation> d = deviationFromPlan(plan, 0, radius, east);
        QVERIFY(d);
        QVERIFY(near(d->distance, std::hypot(radius, east)));
        QVERIFY(d->plan.md >= 0 && d->plan.md <= 1000);
        // The plan's point it names is at that distance.
        const std::optional<PlanPoint> p = planPointAtMd(plan, d->plan.md);
        QVERIFY(p);
        QVERIFY(
            near(std::hypot(std::hypot(p->tvd, p->north - radius), p->east - east), d->distance));
    }
}

// Points on the radius through md 500 (inclination 45): 10 m outside the arc
// lie on its low side, 10 m inside on its high side.
void TestPlanDeviation::acrossTheArc()
{
    const WellPlan plan = planOf("1000,90,0", TieOn{});
    const double radius = 2000 / pi;
    const double c = std::sqrt(0.5);
    for (const double out : {10.0, -10.0}) {
        const double r = radius + out;
        const std::optional<PlanDeviation> d = deviationFromPlan(plan, r * c, radius - r * c, 0);
        QVERIFY(d);
        QVERIFY(near(d->plan.md, 500, 1e-8));
        QVERIFY(near(d->plan.incl, 45));
        QVERIFY(near(d->distance, 10));
        QVERIFY(near(d->highSide, -out));
        QVERIFY(near(d->rightSide, 0));
        QCOMPARE(d->place, PlanPlace::Along);
    }
}

void TestPlanDeviation::betweenStationsAndAtTheEnds_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("horizontalTieOn");
    QTest::addColumn<double>("tvd");
    QTest::addColumn<double>("north");
    QTest::addColumn<double>("east");
    QTest::addColumn<double>("planMd");
    QTest::addColumn<double>("distance");
    QTest::addColumn<double>("along");
    QTest::addColumn<PlanPlace>("place");

    // Horizontal north at 1000 m from a tie-on at md 0, stations each 100 m.
    const QString straight = "100,90,0\r\n200,90,0\r\n300,90,0";
    QTest::newRow("between stations 1 and 2")
        << straight << true << 1000.0 << 150.0 << 5.0 << 150.0 << 5.0 << 0.0 << PlanPlace::Along;
    QTest::newRow("at station 2") << straight << true << 1000.0 << 200.0 << -1.0 << 200.0 << 1.0
                                  << 0.0 << PlanPlace::Along;
    QTest::newRow("past the last station")
        << straight << true << 1000.0 << 350.0 << 0.0 << 300.0 << 50.0 << 50.0 << PlanPlace::End;
    QTest::newRow("past the last station, aside")
        << straight << true << 1000.0 << 350.0 << 40.0 << 300.0 << std::hypot(50.0, 40.0) << 50.0
        << PlanPlace::End;
    QTest::newRow("behind the tie-on") << straight << true << 1003.0 << -20.0 << 0.0 << 0.0
                                       << std::hypot(20.0, 3.0) << -20.0 << PlanPlace::Start;
    // The quarter circle's end is horizontal north at (tvd R, north R).
    const double radius = 2000 / pi;
    QTest::newRow("past the end of an arc") << "1000,90,0" << false << radius << radius + 100 << 0.0
                                            << 1000.0 << 100.0 << 100.0 << PlanPlace::End;
    QTest::newRow("above the wellhead")
        << "1000,90,0" << false << -30.0 << 0.0 << 0.0 << 0.0 << 30.0 << -30.0 << PlanPlace::Start;
}

void TestPlanDeviation::betweenStationsAndAtTheEnds()
{
    QFETCH(QString, text);
    QFETCH(bool, horizontalTieOn);
    QFETCH(double, tvd);
    QFETCH(double, north);
    QFETCH(double, east);
    QFETCH(double, planMd);
    QFETCH(double, distance);
    QFETCH(double, along);
    QFETCH(PlanPlace, place);

    const TieOn tieOn = horizontalTieOn ? TieOn{0, 90, 0, 1000, 0, 0} : TieOn{};
    const WellPlan plan = planOf(text.toStdString(), tieOn);
    const std::optional<PlanDeviation> d = deviationFromPlan(plan, tvd, north, east);
    QVERIFY(d);
    QVERIFY(near(d->plan.md, planMd));
    QVERIFY(near(d->distance, distance));
    QVERIFY(near(d->along, along));
    QCOMPARE(d->place, place);
}

void TestPlanDeviation::emptyPlanGivesNothing()
{
    const WellPlan plan;
    QVERIFY(!deviationFromPlan(plan, 100, 0, 0));
    WellData data;
    CalculationState state;
    QCOMPARE(js(data, state, "100,0,0", "").outcome, Outcome::Completed);
    QVERIFY(stationDeviations(data, plan).empty());
    QVERIFY(!largestDeviation({}));
}

// A plan of one station at the wellhead is that point, pointing down (its
// azimuth names nothing: north is high, east right).
void TestPlanDeviation::planOfOnePoint()
{
    const WellPlan plan = planOf("0,0,270", TieOn{});
    const std::optional<PlanDeviation> d = deviationFromPlan(plan, 10, 3, 4);
    QVERIFY(d);
    QCOMPARE(d->place, PlanPlace::End);
    QCOMPARE(d->plan.md, 0.0);
    QVERIFY(near(d->distance, std::sqrt(125.0)));
    QVERIFY(near(d->highSide, 3));
    QVERIFY(near(d->rightSide, 4));
    QVERIFY(near(d->along, 10));
}

// A vertical hole against a vertical plan 2 m north of it, then the hole
// leaves: the largest distance is at the last station, the first of equals
// wins.
void TestPlanDeviation::stationsOfTheWellAndTheLargest()
{
    WellData data;
    CalculationState state;
    QCOMPARE(js(data, state, "100,0,0\r\n200,0,0\r\n300,0,0", "").outcome, Outcome::Completed);
    const WellPlan plan = planOf("1000,0,0", {0, 0, 0, 0, 2, 0});
    const std::vector<PlanDeviation> all = stationDeviations(data, plan);
    QCOMPARE(all.size(), std::size_t{3});
    for (std::size_t k = 0; k < 3; ++k) {
        QVERIFY(near(all[k].plan.md, 100.0 * static_cast<double>(k + 1)));
        QVERIFY(near(all[k].distance, 2));
        QVERIFY(near(all[k].highSide, -2)); // south of a plan whose high side is north
    }
    QCOMPARE(largestDeviation(all), std::optional<std::size_t>{0});

    QCOMPARE(js(data, state, "100,0,0\r\n200,0,0\r\n300,20,180", "").outcome, Outcome::Completed);
    QCOMPARE(largestDeviation(stationDeviations(data, plan)), std::optional<std::size_t>{2});
}

// A well from a tie-on, computed by minimum curvature, against a plan of
// its own stations from the same tie-on: the hole is on the plan at every
// station and between them.
void TestPlanDeviation::planAsDrilledFromTheWellsTieOn()
{
    const std::string survey = "1500,35,120\r\n1800,52,150\r\n2300,88,170\r\n2600,91,200";
    WellFacts facts;
    facts.tieOn = TieOn{1410, 30, 100, 1300, 50, 200};
    WellData data;
    data.method = SurveyMethod::MinimumCurvature;
    CalculationState state;
    QCOMPARE(computeWithFacts(data, state, survey, "", facts).outcome, Outcome::Completed);
    const WellPlan plan = planOf(survey, *correctedTieOn(data.facts));

    const std::vector<PlanDeviation> all = stationDeviations(data, plan);
    QCOMPARE(all.size(), std::size_t{4});
    for (std::size_t k = 0; k < all.size(); ++k) {
        QVERIFY(near(all[k].distance, 0, 1e-8));
        QVERIFY(near(all[k].plan.md, data.md[k], 1e-6));
    }
    for (const double md : {1410.0, 1455.5, 2000.0, 2599.0}) {
        const PointQuery q = pointAtMd(data, md);
        QVERIFY(q.ok());
        const std::optional<PlanDeviation> d =
            deviationFromPlan(plan, q.point.tvd, q.point.north, q.point.east);
        QVERIFY(d);
        QVERIFY2(near(d->distance, 0, 1e-8), qPrintable(QString::number(d->distance)));
        QVERIFY(near(d->plan.md, md, 1e-6));
        QVERIFY(near(d->plan.incl, q.point.incl, 1e-9));
    }
}

// Random plans and points: the nearest point found is no farther than any of
// a dense sampling of the plan worked out in this test, at most half a step
// nearer, and the plan's point at the depth it names is at the distance it
// gives. The plan's stations agree with the test's own minimum curvature.
void TestPlanDeviation::nearestAgainstDenseSampling()
{
    std::mt19937 random(20270105);
    const auto uniform = [&random](double lo, double hi) {
        return std::uniform_real_distribution<double>(lo, hi)(random);
    };
    const double step = 0.25;
    for (int trial = 0; trial < 40; ++trial) {
        const TieOn tieOn{uniform(0, 500),     uniform(0, 120),    uniform(0, 360),
                          uniform(-500, 1500), uniform(-500, 500), uniform(-500, 500)};
        std::string text;
        double md = tieOn.md;
        const int count = 2 + (trial * 7) % 12;
        for (int k = 0; k < count; ++k) {
            md += uniform(30, 400);
            text += QString::number(md, 'g', 17).toStdString() + "," +
                    QString::number(uniform(0, 179), 'g', 17).toStdString() + "," +
                    QString::number(uniform(0, 360), 'g', 17).toStdString() + "\r\n";
        }
        const WellPlan plan = planOf(text, tieOn);

        // The test's own segments, and the plan's stations checked on them.
        std::vector<Sampler> segments;
        double lastMd = tieOn.md;
        Vec p{tieOn.north, tieOn.east, tieOn.tvd};
        Vec t = unit(tieOn.incl, tieOn.azi);
        std::vector<double> startMd;
        for (const PlanPoint& s : plan.stations) {
            Sampler seg{p, t, unit(s.incl, s.azi), s.md - lastMd};
            const Vec end = seg.at(seg.l);
            QVERIFY(near(end.d, s.tvd, 1e-7) && near(end.n, s.north, 1e-7) &&
                    near(end.e, s.east, 1e-7));
            segments.push_back(seg);
            startMd.push_back(lastMd);
            lastMd = s.md;
            p = end;
            t = seg.t2;
        }

        for (int k = 0; k < 10; ++k) {
            const std::size_t on = static_cast<std::size_t>(random() % segments.size());
            const Vec base = segments[on].at(uniform(0, segments[on].l));
            const Vec x = base + Vec{uniform(-300, 300), uniform(-300, 300), uniform(-300, 300)};

            double best = -1;
            for (const Sampler& seg : segments) {
                const int n = static_cast<int>(std::ceil(seg.l / step));
                for (int i = 0; i <= n; ++i) {
                    const double d = norm(x - seg.at(std::min(seg.l, i * step)));
                    if (best < 0 || d < best)
                        best = d;
                }
            }
            const std::optional<PlanDeviation> d = deviationFromPlan(plan, x.d, x.n, x.e);
            QVERIFY(d);
            QVERIFY2(d->distance <= best + 1e-7,
                     qPrintable(
                         QString("trial %1: %2 against %3").arg(trial).arg(d->distance).arg(best)));
            QVERIFY(d->distance >= best - step / 2);

            const auto j = static_cast<std::size_t>(
                std::upper_bound(startMd.begin(), startMd.end(), d->plan.md) - startMd.begin() - 1);
            const Vec named = segments[j].at(d->plan.md - startMd[j]);
            QVERIFY(near(norm(x - named), d->distance, 1e-6));
            QVERIFY(
                near(d->distance * d->distance,
                     d->highSide * d->highSide + d->rightSide * d->rightSide + d->along * d->along,
                     1e-6 * std::max(1.0, d->distance * d->distance)));
            if (d->place == PlanPlace::Along)
                QVERIFY(near(d->along, 0, 1e-6));
        }
    }
}

QTEST_GUILESS_MAIN(TestPlanDeviation)
#include "test_plan_deviation.moc"
