// The designed path: its reading, its stations by minimum curvature from its
// tie-on, and its points between them.
#include "engine/survey_line_fault.h"
#include "engine/well_plan.h"

#include <QtTest>

#include <cmath>
#include <string>

using namespace norvessa;

Q_DECLARE_METATYPE(norvessa::SurveyLineFault)

namespace {

constexpr double pi = 3.14159265358979323846;

bool near(double a, double b, double within = 1e-9)
{
    return std::abs(a - b) <= within;
}

} // namespace

class TestWellPlan final : public QObject {
    Q_OBJECT

private slots:
    void refusesBadLines_data();
    void refusesBadLines();
    void emptyTextIsNoPlan();
    void quarterCircleFromTheWellhead();
    void straightFromATieOn();
    void firstStationAtTheTieOnDepth();
    void failedReadKeepsThePlan();
    void polylineToDraw();
};

void TestWellPlan::refusesBadLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("tieOnMd");
    QTest::addColumn<int>("line");
    QTest::addColumn<SurveyLineFault>("fault");

    QTest::newRow("depth not increasing")
        << "100,0,0\r\n50,1,0" << 0.0 << 2 << SurveyLineFault::DepthNotIncreasing;
    QTest::newRow("inclination above 180")
        << "100,181,0" << 0.0 << 1 << SurveyLineFault::InclinationOutOfRange;
    QTest::newRow("azimuth above 360")
        << "100,0,0\r\n200,3,361" << 0.0 << 2 << SurveyLineFault::AzimuthAbove360;
    QTest::newRow("two numbers") << "100,0" << 0.0 << 1 << SurveyLineFault::NotThreeNumbers;
    QTest::newRow("blank line") << "100,0,0\r\n\r\n300,0,0" << 0.0 << 2
                                << SurveyLineFault::EmptyLine;
    QTest::newRow("first station above the tie-on")
        << "400,10,0\r\n600,10,0" << 500.0 << 1 << SurveyLineFault::DepthNotBelowTieOn;
    // Straight down, then straight up: no arc joins them.
    QTest::newRow("opposite directions")
        << "100,0,0\r\n200,180,0" << 0.0 << 2 << SurveyLineFault::CannotCompute;
    // A depth a double holds, but whose square along the plan would not.
    QTest::newRow("a plan longer than any well")
        << "100,0,0\r\n3.4E304,0,4" << 0.0 << 2 << SurveyLineFault::NumberTooLarge;
}

void TestWellPlan::refusesBadLines()
{
    QFETCH(QString, text);
    QFETCH(double, tieOnMd);
    QFETCH(int, line);
    QFETCH(SurveyLineFault, fault);

    WellPlan plan;
    TieOn tieOn;
    tieOn.md = tieOnMd;
    const PlanReadResult r = readPlan(text.toStdString(), tieOn, plan);
    QVERIFY(!r.ok);
    QCOMPARE(r.lineNo, line);
    QCOMPARE(r.fault, fault);
}

void TestWellPlan::emptyTextIsNoPlan()
{
    for (const char* text : {"", "   "}) {
        WellPlan plan;
        const PlanReadResult r = readPlan(text, TieOn{}, plan);
        QVERIFY(r.ok);
        QVERIFY(plan.empty());
        QVERIFY(!planPointAtMd(plan, 0));
    }
}

// From the vertical wellhead to horizontal north over 1000 m: a quarter of a
// circle of radius R = 1000 / (pi / 2) in the north-down plane, centre at
// (tvd 0, north R). At md s the inclination is 90 s / 1000 and the point is
// (tvd R sin I, north R (1 - cos I)).
void TestWellPlan::quarterCircleFromTheWellhead()
{
    WellPlan plan;
    const PlanReadResult r = readPlan("1000,90,0", TieOn{}, plan);
    QVERIFY(r.ok);
    QCOMPARE(r.lineNo, 1);
    QCOMPARE(plan.stations.size(), std::size_t{1});
    QCOMPARE(plan.nodes.size(), std::size_t{2});
    const double radius = 2000 / pi;
    QVERIFY(near(plan.stations[0].tvd, radius));
    QVERIFY(near(plan.stations[0].north, radius));
    QVERIFY(near(plan.stations[0].east, 0));

    for (const double md : {0.0, 250.0, 500.0, 999.0, 1000.0}) {
        const std::optional<PlanPoint> p = planPointAtMd(plan, md);
        QVERIFY(p);
        const double incl = 90 * md / 1000;
        QVERIFY2(near(p->incl, incl), qPrintable(QString::number(md)));
        QVERIFY(near(p->tvd, radius * std::sin(incl * pi / 180)));
        QVERIFY(near(p->north, radius * (1 - std::cos(incl * pi / 180))));
        QVERIFY(near(p->east, 0));
        if (md > 0)
            QVERIFY(near(p->azi, 0));
    }
    QVERIFY(!planPointAtMd(plan, -0.001));
    QVERIFY(!planPointAtMd(plan, 1000.001));
}

// A tie-on at 1000 m, 60 degrees towards 45: the plan goes on straight.
void TestWellPlan::straightFromATieOn()
{
    const TieOn tieOn{1000, 60, 45, 800, 100, -20};
    WellPlan plan;
    QVERIFY(readPlan("1500,60,45\r\n2000,60,45", tieOn, plan).ok);
    QCOMPARE(plan.stations.size(), std::size_t{2});
    const double horizontal = std::sin(pi / 3);
    for (std::size_t k = 0; k < 2; ++k) {
        const double s = 500.0 * static_cast<double>(k + 1);
        QVERIFY(near(plan.stations[k].tvd, 800 + s * 0.5));
        QVERIFY(near(plan.stations[k].north, 100 + s * horizontal * std::sqrt(0.5)));
        QVERIFY(near(plan.stations[k].east, -20 + s * horizontal * std::sqrt(0.5)));
    }
    const std::optional<PlanPoint> p = planPointAtMd(plan, 1250);
    QVERIFY(p);
    QVERIFY(near(p->tvd, 800 + 125));
    QVERIFY(near(p->incl, 60));
    QVERIFY(near(p->azi, 45));
}

// A first station at the tie-on's depth stands at the tie-on's position and
// its direction starts the plan: here the tie-on says vertical, the station
// says horizontal east, and the plan runs straight east.
void TestWellPlan::firstStationAtTheTieOnDepth()
{
    const TieOn tieOn{500, 0, 0, 480, 10, 20};
    WellPlan plan;
    QVERIFY(readPlan("500,90,90\r\n600,90,90", tieOn, plan).ok);
    QCOMPARE(plan.nodes.size(), std::size_t{2});
    QCOMPARE(plan.stations[0].tvd, 480.0);
    QCOMPARE(plan.stations[0].north, 10.0);
    QCOMPARE(plan.stations[0].east, 20.0);
    QVERIFY(near(plan.stations[1].tvd, 480));
    QVERIFY(near(plan.stations[1].north, 10));
    QVERIFY(near(plan.stations[1].east, 120));
}

void TestWellPlan::failedReadKeepsThePlan()
{
    WellPlan plan;
    QVERIFY(readPlan("1000,90,0", TieOn{}, plan).ok);
    QVERIFY(!readPlan("100,0,0\r\n90,0,0", TieOn{}, plan).ok);
    QCOMPARE(plan.stations.size(), std::size_t{1});
    QCOMPARE(plan.stations[0].md, 1000.0);
}

// Straight down 500 m, then the quarter circle to horizontal north over
// 1000 m: the straight piece is its two ends, the arc 1000 / 300 -> 4 equal
// steps of 250 m, each on the circle of radius 2000 / pi about (tvd 500,
// north R).
void TestWellPlan::polylineToDraw()
{
    WellPlan plan;
    QVERIFY(readPlan("500,0,0\r\n1500,90,0", TieOn{}, plan).ok);
    const std::vector<PlanPoint> line = planPolyline(plan, 300);
    QCOMPARE(line.size(), std::size_t{6});
    const double radius = 2000 / pi;
    const double mds[] = {0, 500, 750, 1000, 1250, 1500};
    for (std::size_t k = 0; k < line.size(); ++k) {
        QVERIFY(near(line[k].md, mds[k]));
        if (mds[k] < 500)
            continue;
        QVERIFY(near(std::hypot(line[k].tvd - 500, line[k].north - radius), radius));
        QVERIFY(near(line[k].incl, 90 * (mds[k] - 500) / 1000));
    }
    QVERIFY(planPolyline(WellPlan{}, 10).empty());
}

QTEST_GUILESS_MAIN(TestWellPlan)
#include "test_well_plan.moc"
