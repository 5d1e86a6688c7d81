// What the plots show beside the stations: the start at the tie-on, the
// plan's line, the targets, and the windows that take them in, checked
// against windows and points worked out by hand.
#include "engine/plot_design.h"

#include <cmath>
#include <cstring>
#include <optional>

#include <QStringList>
#include <QtTest>

#include "engine/computation.h"
#include "engine/roc_calculation.h"
#include "engine/vertical_section.h"
#include "engine/well_plan.h"

using namespace norvessa;

namespace {

struct Station {
    double tvd, north, east;
};

// A well as a completed computation leaves it, filled by hand: the stations'
// positions and the extents with the wellhead, and the tie-on when given.
WellData wellOf(const std::vector<Station>& stations, std::optional<TieOn> tieOn = {})
{
    WellData well;
    well.stationCount = static_cast<int>(stations.size());
    sizeResults(well);
    for (std::size_t i = 0; i < stations.size(); ++i) {
        const Station& s = stations[i];
        well.md.push_back(100.0 * double(i + 1));
        well.incl.push_back(0);
        well.azi.push_back(0);
        well.tvd[i] = s.tvd;
        well.north[i] = s.north;
        well.east[i] = s.east;
        well.displacement[i] = std::sqrt(s.north * s.north + s.east * s.east);
        well.closureAzi[i] = closureAzimuth(s.north, s.east);
        well.maxNorth = std::max(well.maxNorth, s.north);
        well.minNorth = std::min(well.minNorth, s.north);
        well.maxEast = std::max(well.maxEast, s.east);
        well.minEast = std::min(well.minEast, s.east);
    }
    well.facts.tieOn = tieOn;
    return well;
}

TieOn tieOnAt(double tvd, double north, double east)
{
    TieOn t;
    t.md = tvd;
    t.tvd = tvd;
    t.north = north;
    t.east = east;
    return t;
}

// left, right, top, bottom to 1e-9.
void compareWindow(const ProjectionWindow& w, double left, double right, double top, double bottom)
{
    QVERIFY2(std::abs(w.plotLeft - left) < 1e-9, qPrintable(QString::number(w.plotLeft, 'g', 17)));
    QVERIFY2(std::abs(w.plotRight - right) < 1e-9,
             qPrintable(QString::number(w.plotRight, 'g', 17)));
    QVERIFY2(std::abs(w.plotTop - top) < 1e-9, qPrintable(QString::number(w.plotTop, 'g', 17)));
    QVERIFY2(std::abs(w.plotBottom - bottom) < 1e-9,
             qPrintable(QString::number(w.plotBottom, 'g', 17)));
}

bool sameBits(const ProjectionWindow& a, const ProjectionWindow& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

WellDesign designWith(std::vector<Target> targets, const std::string& planText = {})
{
    WellDesign design;
    design.planText = planText;
    if (!planText.empty() && !readPlan(planText, TieOn{}, design.plan).ok)
        qFatal("the plan did not read");
    design.targets = std::move(targets);
    return design;
}

QString at(PlotPoint p)
{
    return QString::number(p.x, 'f', 3) + QLatin1Char(',') + QString::number(p.y, 'f', 3);
}

PlotTextMetrics metricsOf(double size, double height)
{
    return {[size](const std::string& text) { return size * static_cast<double>(text.size()); },
            height};
}

} // namespace

class PlotDesignTest final : public QObject {
    Q_OBJECT
private slots:
    void nothingSetKeepsTheWindows();
    void startAtTieOn();
    void targetsWidenTheWindow();
    void planLine();
    void sectionOfPointAsStations();
    void modelsCarryTheOverlay();
};

// Without a tie-on, a plan or a target the windows are the stations' own,
// bit for bit, for computed wells in every quadrant and a vertical one.
void PlotDesignTest::nothingSetKeepsTheWindows()
{
    const WellDesign empty;
    for (const char* survey :
         {"300,1.5,345.56\r\n400,4.5,245.56\r\n800,10.67,123\r\n1300,16.5,89",
          "0,90,225\r\n755,90,225", "100,0,0\r\n200,0,0", "500,30,300\r\n900,60,170"}) {
        WellData well;
        CalculationState state;
        QCOMPARE(js(well, state, survey, "W").outcome, Outcome::Completed);
        for (const WellDesign* design : {static_cast<const WellDesign*>(nullptr), &empty}) {
            const PlotOverlay plan = planViewOverlay(well, design);
            QCOMPARE(at(plan.start), QStringLiteral("0.000,0.000"));
            QVERIFY(plan.plan.empty() && plan.targets.empty());
            QVERIFY2(sameBits(planViewWindow(well, plan), projectionWindow(well)), survey);
            for (const double theta : {0.0, 77.5, 200.0}) {
                const PlotOverlay section = sectionOverlay(well, theta, design);
                QVERIFY2(
                    sameBits(sectionViewWindow(well, theta, section), sectionWindow(well, theta)),
                    survey);
            }
        }
        QVERIFY(!showsPlan(nullptr));
        QVERIFY(!showsPlan(&empty));
    }
}

// The path starts at the tie-on, and the window takes it in beside the
// wellhead and the stations. Tie-on at tvd 900, north 50, east 200; one
// station at tvd 1000, north 50, east 150 (west of the tie-on).
void PlotDesignTest::startAtTieOn()
{
    const WellData well = wellOf({{1000, 50, 150}}, tieOnAt(900, 50, 200));

    // Plan: east 0 .. 200 (the tie-on), north 0 .. 50: span 200, margin 20,
    // north widened by (200 - 50) / 2 + 20 = 95 each way.
    const PlotOverlay plan = planViewOverlay(well, nullptr);
    QCOMPARE(at(plan.start), QStringLiteral("200.000,50.000"));
    compareWindow(planViewWindow(well, plan), -20, 220, 145, -95);
    // Without the tie-on the east extent ends at the station's 150: span
    // 150, margin 15, north widened by (150 - 50) / 2 + 15 = 65.
    compareWindow(projectionWindow(well), -15, 165, 115, -65);

    // Section on 90 degrees: VS is east (to P = 3.14159's rounding), the
    // tie-on at VS 200, depth 900; the station at VS 150, depth 1000.
    // Span 1000 (the depth), margin 100; VS 0 .. 200 widened by
    // (1000 - 200) / 2 + 100 = 500.
    const PlotOverlay section = sectionOverlay(well, 90, nullptr);
    QVERIFY(std::abs(section.start.x - 200) < 1e-3);
    QCOMPARE(section.start.y, -900.0);
    const ProjectionWindow w = sectionViewWindow(well, 90, section);
    QVERIFY(std::abs(w.plotLeft + 500) < 1e-3);
    QVERIFY(std::abs(w.plotRight - 700) < 1e-3);
    QCOMPARE(w.plotTop, 100.0);
    QCOMPARE(w.plotBottom, -1100.0);

    // A tie-on that lies inside the extents leaves the window as it was.
    const WellData inside = wellOf({{1000, 50, 150}}, tieOnAt(900, 20, 100));
    QVERIFY(sameBits(planViewWindow(inside, planViewOverlay(inside, nullptr)),
                     projectionWindow(inside)));
}

// A target far from the path: the window takes its whole disc in (plan) or
// its bar (section). One station at tvd 30, north 10, east 20; target T at
// tvd 2000, north 1000, east 0, radius 50.
void PlotDesignTest::targetsWidenTheWindow()
{
    const WellData well = wellOf({{30, 10, 20}});
    const WellDesign design = designWith({{"T", 2000, 1000, 0, 50}});

    // Plan: north 0 .. 1050, east -50 .. 50: span 1050, margin 105, east
    // widened by (1050 - 100) / 2 + 105 = 580 beyond -50 and 50.
    const PlotOverlay plan = planViewOverlay(well, &design);
    QCOMPARE(plan.targets.size(), std::size_t(1));
    QCOMPARE(plan.targets[0].name, std::string("T"));
    QCOMPARE(at(plan.targets[0].centre), QStringLiteral("0.000,1000.000"));
    QCOMPARE(plan.targets[0].radius, 50.0);
    QVERIFY(plan.targetsAsDiscs);
    compareWindow(planViewWindow(well, plan), -630, 630, 1155, -105);

    // Section on 0 degrees: the target's VS is its north, 1000; its bar runs
    // 950 .. 1050 at depth 2000, and only across. VS 0 .. 1050, depth
    // 0 .. 2000: span 2000, margin 200, VS widened by (2000 - 1050) / 2 + 200
    // = 675.
    const PlotOverlay section = sectionOverlay(well, 0, &design);
    QVERIFY(!section.targetsAsDiscs);
    QCOMPARE(at(section.targets[0].centre), QStringLiteral("1000.000,-2000.000"));
    compareWindow(sectionViewWindow(well, 0, section), -675, 1725, 200, -2200);
}

// The plan's line: from vertical at the wellhead to horizontal east at 1000
// m, one arc of radius R = 1000 / (pi / 2) about (tvd 0, east R); then a
// straight stretch east to 1500 m.
void PlotDesignTest::planLine()
{
    const WellDesign design = designWith({}, "1000,90,90\r\n1500,90,90");
    const std::vector<PlanPoint> line = planDrawingLine(design.plan);
    // The arc is 1000 of the 1500 m: 1000 / (1500 / 4000) -> 2667 pieces; the
    // straight stretch none. Three nodes.
    QCOMPARE(line.size(), std::size_t(2667 + 2));
    const double R = 1000 / (std::acos(-1.0) / 2);
    for (const PlanPoint& p : line) {
        QVERIFY(std::abs(p.north) < 1e-9);
        if (p.md <= 1000)
            QVERIFY2(std::abs(std::hypot(p.east - R, p.tvd) - R) < 1e-6,
                     qPrintable(QString::number(p.md)));
    }
    QCOMPARE(line.front().md, 0.0);
    QVERIFY(std::abs(line.back().east - (R + 500)) < 1e-6);
    QVERIFY(std::abs(line.back().tvd - R) < 1e-6);

    // The overlays: in plan (east, north), on the section (VS, -tvd).
    const WellData well = wellOf({{100, 0, 10}});
    const PlotOverlay plan = planViewOverlay(well, &design);
    QCOMPARE(plan.plan.size(), line.size());
    QVERIFY(std::abs(plan.plan.back().x - (R + 500)) < 1e-6);
    QVERIFY(showsPlan(&design));
    const PlotOverlay section = sectionOverlay(well, 90, &design);
    QVERIFY(std::abs(section.plan.back().x - (R + 500)) < 1e-3);
    QVERIFY(std::abs(section.plan.back().y + R) < 1e-6);
    // The plan view's window takes the whole line in: east 0 .. R + 500,
    // north 0: that is the span, and the margin a tenth of it.
    const ProjectionWindow w = planViewWindow(well, plan);
    QVERIFY(std::abs(w.plotRight - 1.1 * (R + 500)) < 1e-6);
    QVERIFY(std::abs(w.plotLeft + 0.1 * (R + 500)) < 1e-6);

    // However long the plan, the line keeps to about PlanDrawingPieces
    // points between its nodes: 200 stations along a long curve.
    std::string curve;
    for (int k = 1; k <= 200; ++k)
        curve += std::to_string(k * 1000) + "," + std::to_string(0.45 * k) + "," +
                 std::to_string(1.5 * k) + "\r\n";
    const WellDesign longPlan = designWith({}, curve);
    const std::size_t nodes = longPlan.plan.nodes.size();
    const std::size_t points = planDrawingLine(longPlan.plan).size();
    QVERIFY2(points <= 4000 + 2 * nodes && points >= 3900, qPrintable(QString::number(points)));
}

// A point's VS is a station's, to the last bit, for every station of a
// computed well and several azimuths.
void PlotDesignTest::sectionOfPointAsStations()
{
    WellData well;
    CalculationState state;
    QCOMPARE(
        js(well, state, "300,1.5,345.56\r\n400,4.5,245.56\r\n800,10.67,123\r\n1300,16.5,89", "W")
            .outcome,
        Outcome::Completed);
    for (const double theta : {0.0, 45.0, 123.95, 270.0, 360.0})
        for (int k = 0; k < well.stationCount; ++k) {
            const auto i = static_cast<std::size_t>(k);
            QCOMPARE(sectionOfPoint(well.north[i], well.east[i], theta),
                     verticalSection(well, k, theta));
        }
    // At the wellhead VS is 0 on every azimuth.
    QCOMPARE(sectionOfPoint(0, 0, 77), 0.0);
}

// The models carry the overlay: in pixels on the screen, in metres on a
// page. The window of span 100 (0 .. 100 both ways) is -10 .. 110 each way;
// on a 120-pixel picture a metre is a pixel and (x, y) lands at (x + 10,
// 110 - y).
void PlotDesignTest::modelsCarryTheOverlay()
{
    const ProjectionWindow w = projectionWindow(100, 0, 100, 0);
    PlotOverlay overlay;
    overlay.start = {50, 20};
    overlay.plan = {{0, 0}, {100, 100}};
    overlay.targets = {{"T1", {30, 40}, 10}};

    const PlotModel view =
        viewPlotModel(PlotKind{false, "N", "E"}, w, {{60, 30}}, 120, 120, metricsOf(4, 8), overlay);
    QCOMPARE(view.path.size(), std::size_t(2));
    QCOMPARE(at(view.path[0]), QStringLiteral("60.000,90.000"));
    QCOMPARE(at(view.path[1]), QStringLiteral("70.000,80.000"));
    QCOMPARE(view.plan.size(), std::size_t(2));
    QCOMPARE(at(view.plan[0]), QStringLiteral("10.000,110.000"));
    QCOMPARE(at(view.plan[1]), QStringLiteral("110.000,10.000"));
    QCOMPARE(view.targetCircles.size(), std::size_t(1));
    QCOMPARE(at(view.targetCircles[0].centre), QStringLiteral("40.000,70.000"));
    QCOMPARE(view.targetCircles[0].radius, 10.0);
    // A cross of 3 pixels each way, and the name above-right of it: its
    // left 2 pixels past the arm, its foot 2 pixels above it, 8 high.
    QStringList marks;
    for (const PlotMark& m : view.targetMarks) {
        QCOMPARE(m.ink, PlotInk::Design);
        marks << (m.text.empty() ? at(m.from) + QLatin1Char('-') + at(m.to)
                                 : QString::fromStdString(m.text) + QLatin1Char('@') + at(m.from));
    }
    QCOMPARE(marks, (QStringList{QStringLiteral("37.000,70.000-43.000,70.000"),
                                 QStringLiteral("40.000,67.000-40.000,73.000"),
                                 QStringLiteral("T1@45.000,57.000")}));

    // The section page keeps metres; a target is a bar across its radius
    // with a tick of 0.01 * span (1 m) at its centre, its name's top-left
    // 0.005 * span past the tick and one text height (0.5) above that:
    // -40 + 1 + 0.5 + 0.5.
    overlay.targetsAsDiscs = false;
    overlay.targets = {{"T1", {30, -40}, 10}};
    const PlotModel page = pagePlotModel(PlotKind{true, "垂深", "视平移"}, w, {{60, -30}},
                                         {-50, -50, 200, 200}, metricsOf(0.1, 0.5), overlay);
    QCOMPARE(at(page.path[0]), QStringLiteral("50.000,20.000"));
    QVERIFY(page.targetCircles.empty());
    marks.clear();
    for (const PlotMark& m : page.targetMarks)
        marks << (m.text.empty() ? at(m.from) + QLatin1Char('-') + at(m.to)
                                 : QString::fromStdString(m.text) + QLatin1Char('@') + at(m.from));
    QCOMPARE(marks, (QStringList{QStringLiteral("20.000,-40.000-40.000,-40.000"),
                                 QStringLiteral("30.000,-41.000-30.000,-39.000"),
                                 QStringLiteral("T1@31.500,-38.000")}));
    QCOMPARE(at(page.plan[1]), QStringLiteral("100.000,100.000"));
}

QTEST_APPLESS_MAIN(PlotDesignTest)
#include "test_plot_design.moc"
