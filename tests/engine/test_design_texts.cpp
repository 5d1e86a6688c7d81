// The main window's texts of the design: the largest distance to the plan,
// worked by hand on a vertical hole beside a vertical plan, and the plan's
// fault.
#include "engine/design_texts.h"
#include "engine/facts_computation.h"

#include <QtTest>

using namespace norvessa;

class TestDesignTexts final : public QObject {
    Q_OBJECT

private slots:
    void largestDeviation_data();
    void largestDeviation();
    void planFault();
};

void TestDesignTexts::largestDeviation_data()
{
    QTest::addColumn<QByteArray>("survey");
    QTest::addColumn<bool>("feet");
    QTest::addColumn<QByteArray>("plan");
    QTest::addColumn<QString>("text");
    // The plan runs straight down from 3 north, 4 east of the wellhead to a
    // depth of 1000; the hole straight down the wellhead: 5 from it at every
    // depth the plan reaches, the first of equal distances named.
    QTest::newRow("beside the plan")
        << QByteArray("500,0,0\r\n1000,0,0") << false << QByteArray("1000,0,0")
        << QStringLiteral("最大距设计 5.00 米（井深 500.00）");
    // 200 below the plan's end, which is the nearest point: sqrt(200^2 + 5^2)
    // = 200.0625.
    QTest::newRow("below the plan's end")
        << QByteArray("500,0,0\r\n1000,0,0\r\n1200,0,0") << false << QByteArray("1000,0,0")
        << QStringLiteral("最大距设计 200.06 米（井深 1200.00）");
    QTest::newRow("in feet") << QByteArray("500,0,0\r\n1000,0,0") << true << QByteArray("1000,0,0")
                             << QStringLiteral("最大距设计 5.00 英尺（井深 500.00）");
    QTest::newRow("no plan") << QByteArray("500,0,0\r\n1000,0,0") << false << QByteArray()
                             << QString();
    QTest::newRow("no station") << QByteArray(" ") << false << QByteArray("1000,0,0") << QString();
}

void TestDesignTexts::largestDeviation()
{
    QFETCH(QByteArray, survey);
    QFETCH(bool, feet);
    QFETCH(QByteArray, plan);
    QFETCH(QString, text);
    WellFacts facts;
    if (feet)
        facts.unit = DepthUnit::Feet;
    WellData data;
    CalculationState state;
    QCOMPARE(computeWithFacts(data, state, survey.toStdString(), "W", facts).outcome,
             Outcome::Completed);
    WellPlan wellPlan;
    QVERIFY(readPlan(plan.toStdString(), TieOn{0, 0, 0, 0, 3, 4}, wellPlan).ok);
    QCOMPARE(QString::fromStdString(largestDeviationText(data, wellPlan)), text);
}

void TestDesignTexts::planFault()
{
    QCOMPARE(QString::fromStdString(planFaultText(2, SurveyLineFault::DepthNotIncreasing)),
             QStringLiteral("设计轨道第2行有错：井深必须大于上一行的井深"));
    QCOMPARE(QString::fromStdString(planFaultText(1, SurveyLineFault::DepthNotBelowTieOn)),
             QStringLiteral("设计轨道第1行有错：井深必须大于连接点井深"));
}

QTEST_GUILESS_MAIN(TestDesignTexts)
#include "test_design_texts.moc"
