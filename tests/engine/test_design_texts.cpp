// The main window's texts of the design: the plan's fault.
#include "engine/design_texts.h"

#include <QtTest>

using namespace norvessa;

class TestDesignTexts final : public QObject {
    Q_OBJECT

private slots:
    void planFault();
};

void TestDesignTexts::planFault()
{
    QCOMPARE(QString::fromStdString(planFaultText(2, SurveyLineFault::DepthNotIncreasing)),
             QStringLiteral("设计轨道第2行有错：井深必须大于上一行的井深"));
    QCOMPARE(QString::fromStdString(planFaultText(1, SurveyLineFault::DepthNotBelowTieOn)),
             QStringLiteral("设计轨道第1行有错：井深必须大于连接点井深"));
}

QTEST_GUILESS_MAIN(TestDesignTexts)
#include "test_design_texts.moc"
