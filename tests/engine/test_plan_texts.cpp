// The texts of the plan's deviations and of the targets.
#include "engine/computation.h"
#include "engine/plan_texts.h"

#include <QtTest>

#include <string>

using namespace norvessa;

class TestPlanTexts final : public QObject {
    Q_OBJECT

private slots:
    void deviationRow();
    void targetRows();
    void azimuthNearNorth_data();
    void azimuthNearNorth();
};

void TestPlanTexts::deviationRow()
{
    PlanDeviation d;
    d.plan.md = 1234.565;
    d.distance = 5.004;
    d.highSide = -3.005;
    d.rightSide = 0.004;
    const std::array<std::string, 4> texts = planDeviationTexts(d);
    QCOMPARE(texts[0], std::string("1234.57"));
    QCOMPARE(texts[1], std::string("5.00"));
    QCOMPARE(texts[2], std::string("-3.01"));
    QCOMPARE(texts[3], std::string("0.00"));
    QCOMPARE(planDeviationColumns()[1], std::string("to_plan"));
    QCOMPARE(planDeviationHeadings()[2], std::string("上下偏差"));
}

// A vertical hole to 2000 m: a target 3 m north and 4 m east at 1500 m is
// hit at its edge; one at 3500 m is never reached, and the figures of the
// crossing stay empty.
void TestPlanTexts::targetRows()
{
    WellData data;
    CalculationState state;
    QCOMPARE(js(data, state, "1000,0,0\r\n2000,0,0", "").outcome, Outcome::Completed);
    const Target hit{"A1", 1500, 3, 4, 5};
    const std::array<std::string, 8> a =
        targetTexts(hit, evaluateTarget(data, hit), DepthUnit::Metres);
    const std::array<std::string, 8> expected{"A1",   "1500.00", "3.00",  "4.00",
                                              "5.00", "5.00",    "53.13", "中靶"};
    QCOMPARE(a, expected);

    const Target deep{"B", 3500, 0, -2.5, 10};
    const std::array<std::string, 8> b =
        targetTexts(deep, evaluateTarget(data, deep), DepthUnit::Metres);
    std::array<std::string, 8> notReached{
        "B", "3500.00", "0.00", "-2.50", "10.00", "", "", "井眼轨迹（含外推1000米）达不到靶点垂深"};
    QCOMPARE(b, notReached);
    // The same well in feet: its projection is 1000 ft.
    notReached[7] = "井眼轨迹（含外推1000英尺）达不到靶点垂深";
    QCOMPARE(targetTexts(deep, evaluateTarget(data, deep), DepthUnit::Feet), notReached);
    QCOMPARE(targetHeadings()[5], std::string("靶心距"));
}

void TestPlanTexts::azimuthNearNorth_data()
{
    QTest::addColumn<double>("degrees");
    QTest::addColumn<QString>("text");
    QTest::newRow("just below 360") << 359.996 << "0.00";
    QTest::newRow("359.99") << 359.994 << "359.99";
    QTest::newRow("0") << 0.0 << "0.00";
    QTest::newRow("just above 0") << 0.004 << "0.00";
    QTest::newRow("east") << 90.0 << "90.00";
}

void TestPlanTexts::azimuthNearNorth()
{
    QFETCH(double, degrees);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(formatAzimuth(degrees)), text);
}

QTEST_GUILESS_MAIN(TestPlanTexts)
#include "test_plan_texts.moc"
