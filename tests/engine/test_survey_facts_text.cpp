// The reports' survey facts: one line per fact set, the largest distance from
// the plan and each target, worked out by hand.
#include "engine/computation.h"
#include "engine/facts_computation.h"
#include "engine/survey_facts_text.h"
#include "engine/well_plan.h"

#include <QtTest>

#include <string>
#include <vector>

using namespace norvessa;

namespace {

using Lines = std::vector<std::string>;

WellData computed(const std::string& text, const WellFacts& facts)
{
    WellData d;
    CalculationState s;
    if (computeWithFacts(d, s, text, "", facts).outcome != Outcome::Completed)
        qFatal("survey did not compute: %s", text.c_str());
    return d;
}

WellFacts magneticTieOn()
{
    WellFacts f;
    f.tieOn = TieOn{1410, 12, 45, 1400, -10, 5};
    f.north.survey = AzimuthReference::Magnetic;
    f.north.declination = -4;
    return f;
}

} // namespace

Q_DECLARE_METATYPE(norvessa::WellFacts)

class TestSurveyFactsText final : public QObject {
    Q_OBJECT

private slots:
    void facts_data();
    void facts();
    void planAndTargets();
};

void TestSurveyFactsText::facts_data()
{
    QTest::addColumn<WellFacts>("facts");
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("none") << WellFacts{} << QStringList{};
    // The tie-on as typed (its azimuth in the survey's north, before the
    // correction), a negative value with U+2212.
    QTest::newRow("tie-on, magnetic")
        << magneticTieOn()
        << QStringList{QStringLiteral("连接点: 井深 1410.00 m, 井斜 12.00°, 方位 45.00°, "
                                      "垂深 1400.00 m, 北 −10.00 m, 东 5.00 m"),
                       QStringLiteral("方位基准: 磁北, 磁偏角 −4.00°, 方位已修正到真北")};
    WellFacts gridFeet;
    gridFeet.north.survey = AzimuthReference::Magnetic;
    gridFeet.north.declination = 2;
    gridFeet.north.convergence = 1.5;
    gridFeet.north.output = OutputNorth::Grid;
    gridFeet.unit = DepthUnit::Feet;
    gridFeet.elevation = 82.5;
    QTest::newRow("magnetic to grid, feet, datum")
        << gridFeet
        << QStringList{
               QStringLiteral("方位基准: 磁北, 磁偏角 2.00°, 收敛角 1.50°, 方位已修正到网格北"),
               QStringLiteral("深度单位: 英尺"), QStringLiteral("补心海拔: 82.50 ft")};
    // Grid to grid corrects nothing; a declination of 0 neither.
    WellFacts gridToGrid;
    gridToGrid.north.survey = AzimuthReference::Grid;
    gridToGrid.north.output = OutputNorth::Grid;
    QTest::newRow("grid to grid") << gridToGrid
                                  << QStringList{QStringLiteral("方位基准: 网格北, 方位未修正")};
    WellFacts noDeclination;
    noDeclination.north.survey = AzimuthReference::Magnetic;
    QTest::newRow("magnetic, no declination")
        << noDeclination << QStringList{QStringLiteral("方位基准: 磁北, 磁偏角 0.00°, 方位未修正")};
    WellFacts belowSea;
    belowSea.elevation = -12;
    QTest::newRow("datum below sea level")
        << belowSea << QStringList{QStringLiteral("补心海拔: −12.00 m")};
}

void TestSurveyFactsText::facts()
{
    QFETCH(WellFacts, facts);
    QFETCH(QStringList, lines);
    const WellData data = computed("1500,12,45\r\n1600,12,45", facts);
    QStringList got;
    for (const std::string& line : surveyFactLines(data, WellDesign{}))
        got << QString::fromStdString(line);
    QCOMPARE(got, lines);
}

void TestSurveyFactsText::planAndTargets()
{
    // A vertical hole to 200 m against a plan that kicks off at 100 m due
    // east: straight to 100 m, then a quarter circle to horizontal over
    // 50 pi = 157.0796327 m, radius 100, its centre at TVD 100, E 100. The
    // hole's station at 200 m lies sqrt(100^2 + 100^2) = 141.42 m from the
    // centre, in the middle of the arc's angle: 41.42 m from the arc, the
    // largest distance. At 100 m the hole is on the plan.
    const WellData data = computed("100,0,0\r\n200,0,0", WellFacts{});
    WellDesign design;
    design.planText = "100,0,90\r\n257.0796327,90,90";
    QVERIFY(readPlan(design.planText, TieOn{}, design.plan).ok);
    // At 150 m the hole stands at N 0, E 0: 5 m from a centre at N -3,
    // E 4; the deep target lies below the hole and its 1000 m beyond.
    design.targets = {{"A-1", 150, -3, 4, 5}, {"A-2", 150, -3, 4, 4.999999}, {"深", 5000, 0, 0, 1}};
    QStringList got;
    for (const std::string& line : surveyFactLines(data, design))
        got << QString::fromStdString(line);
    QCOMPARE(got, (QStringList{QStringLiteral("最大距设计: 41.42 m (井深 200.00 m)"),
                               QStringLiteral("靶点 A-1: 靶心距 5.00 m, 靶半径 5.00 m, 中靶"),
                               QStringLiteral("靶点 A-2: 靶心距 5.00 m, 靶半径 5.00 m, 未中靶"),
                               QStringLiteral("靶点 深: 井眼轨迹（含外推1000米）达不到靶点垂深")}));
}

QTEST_GUILESS_MAIN(TestSurveyFactsText)
#include "test_survey_facts_text.moc"
