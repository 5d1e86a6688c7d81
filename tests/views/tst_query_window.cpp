// The query window with the well's facts and plan: the readouts they add,
// the azimuth as typed beside the corrected one, lengths in feet, and the
// depths a tie-on refuses.
#include "views/query_window.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

#include "engine/facts_computation.h"
#include "view_test_support.h"
#include "widgets/fonts.h"
#include "widgets/my_button.h"
#include "widgets/twips.h"

using namespace norvessa;
using norvessa::test::MessageSeen;
using norvessa::test::ModalAnswers;

namespace {

// A tie-on at 1000 m (10 degrees, typed 90, tvd 990) and stations typed 90,
// 354 and 14 from magnetic north with a declination of -4 (86, 350 and 10
// towards true north), an elevation of 25 and the dogleg per 30 m. Station
// 1 by hand: the build 10 degrees over 30 m is +10.00 per 30 m, the turn 0;
// tvd 990 + 180 * 30 (sin 20 - sin 10) / P / 10 = 1018.94 (P = 3.14159),
// 海拔垂深 25 - 1018.94 = -993.94; north and east 30 (cos, sin 86) 180
// (cos 10 - cos 20) / P / 10 = 0.54, 7.74, displacement 7.75 along 86.
constexpr const char* FactsSurvey = "1030,20,90\r\n1060,20,354\r\n1090,20,14";

WellFacts tiedMagneticFacts()
{
    WellFacts facts;
    facts.tieOn = TieOn{1000, 10, 90, 990, 0, 0};
    facts.north.survey = AzimuthReference::Magnetic;
    facts.north.declination = -4;
    facts.elevation = 25;
    return facts;
}

WellData computed(const char* survey, const WellFacts& facts, DoglegBase base = DoglegBase::Per30m)
{
    WellData data;
    data.doglegBase = base;
    CalculationState state;
    const ComputeResult result = computeWithFacts(data, state, survey, "Q", facts);
    if (result.outcome != Outcome::Completed)
        qFatal("the survey did not compute: %s", result.message.c_str());
    return data;
}

// The label beside a box.
const QLabel* labelOf(const QLineEdit* box)
{
    for (const QLabel* label : box->parentWidget()->findChildren<QLabel*>())
        if (label->buddy() == box)
            return label;
    return nullptr;
}

QString captionOf(const QLineEdit* box)
{
    const QLabel* label = labelOf(box);
    return label ? label->text() : QString();
}

QStringList texts(const std::vector<QLineEdit*>& boxes)
{
    QStringList out;
    for (const QLineEdit* box : boxes)
        out << box->text();
    return out;
}

QStringList captions(const std::vector<QLineEdit*>& boxes)
{
    QStringList out;
    for (const QLineEdit* box : boxes)
        out << captionOf(box);
    return out;
}

// Types `depth` as a measured (kind 0) or vertical (1) depth and presses
// Enter; no message may show.
void queryAt(frmQuery& window, int kind, const QString& depth)
{
    ModalAnswers answers;
    window.Combo1->setCurrentIndex(kind);
    window.Text1->setText(depth);
    QTest::keyClick(window.Text1, Qt::Key_Return);
    QCOMPARE(answers.seen(), 0);
}

// The same where the query is refused: the message it shows, answered.
MessageSeen refusalAt(frmQuery& window, int kind, const QString& depth)
{
    MessageSeen seen;
    ModalAnswers answers;
    answers.expect(norvessa::test::readAndAnswerMessage(&seen));
    window.Combo1->setCurrentIndex(kind);
    window.Text1->setText(depth);
    QTest::keyClick(window.Text1, Qt::Key_Return);
    return seen;
}

} // namespace

class QueryWindowTest final : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void withoutFactsAsAlways();
    void factsReadouts();
    void tieOnRefusals_data();
    void tieOnRefusals();
    void feet();
    void planDeviation();
};

void QueryWindowTest::initTestCase()
{
    installFontSubstitutions();
}

// No facts, no plan: the ten readouts in metres and the window's designed
// size (4560 x 5280 twips).
void QueryWindowTest::withoutFactsAsAlways()
{
    const WellData well = computed("300,1.5,345.56\r\n400,4.5,245.56", WellFacts{});
    frmQuery window(well, WellDesign{});
    QVERIFY(window.addedReadouts.empty());
    QCOMPARE(window.size(), QSize(twipsToPixels(4560), twipsToPixels(5280)));
    const std::vector<QLineEdit*> boxes(window.readouts.begin(), window.readouts.end());
    QCOMPARE(captions(boxes),
             (QStringList{"井深(米)", "井斜(度)", "方位(度)", "垂深(米)", "南北(米)", "东西(米)",
                          "位移(米)", "闭合方位(度)", "视平移(米)", "类型"}));
}

void QueryWindowTest::factsReadouts()
{
    const WellData well = computed(FactsSurvey, tiedMagneticFacts());
    frmQuery window(well);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(captions(window.addedReadouts),
             (QStringList{"方位(修正)", "海拔垂深(米)", "造斜率(度/30m)", "方位变化率(度/30m)"}));
    // The added rows stand beside their kin: 方位(修正) right below 方位,
    // 海拔垂深 below 垂深, the rates below 视平移, 类型 last.
    const auto top = [](const QLineEdit* box) { return box->geometry().top(); };
    QVERIFY(top(window.readouts[2]) < top(window.addedReadouts[0]));
    QVERIFY(top(window.addedReadouts[0]) < top(window.readouts[3]));
    QVERIFY(top(window.readouts[3]) < top(window.addedReadouts[1]));
    QVERIFY(top(window.addedReadouts[1]) < top(window.readouts[4]));
    QVERIFY(top(window.readouts[8]) < top(window.addedReadouts[2]));
    QVERIFY(top(window.addedReadouts[3]) < top(window.readouts[9]));
    QVERIFY(window.MyButton2->geometry().bottom() < window.height());
    // Every caption has room for its whole text left of its box.
    for (const QLineEdit* box : window.addedReadouts) {
        const QLabel* label = labelOf(box);
        QVERIFY(label->sizeHint().width() <= label->width());
        QVERIFY(label->geometry().right() < box->geometry().left());
        QVERIFY(box->geometry().right() < window.width());
    }

    queryAt(window, 0, QStringLiteral("1030"));
    const std::vector<QLineEdit*> boxes(window.readouts.begin(), window.readouts.end());
    const QStringList shown = texts(boxes);
    QCOMPARE(shown.mid(0, 8), (QStringList{"1030.00", "20.00", "90.00", "1018.94", "0.54", "7.74",
                                           "7.75", "86.00"}));
    QCOMPARE(shown.last(), QStringLiteral("测点 1"));
    QCOMPARE(texts(window.addedReadouts), (QStringList{"86.00", "-993.94", "10.00", "0.00"}));

    // The tie-on itself: its own vertical depth, 25 - 990 below sea level.
    queryAt(window, 0, QStringLiteral("1000"));
    QCOMPARE(window.readouts[3]->text(), QStringLiteral("990.00"));
    QCOMPARE(window.addedReadouts[1]->text(), QStringLiteral("-965.00"));
    QCOMPARE(window.readouts[2]->text(), QStringLiteral("90.00")); // typed
    QCOMPARE(window.addedReadouts[0]->text(), QStringLiteral("86.00"));

    // Across north between stations 2 and 3 (350 to 10 over 30 m): +20 per 30 m.
    queryAt(window, 0, QStringLiteral("1075"));
    QCOMPARE(window.addedReadouts[3]->text(), QStringLiteral("20.00"));
    QCOMPARE(window.readouts[9]->text(), QStringLiteral("内插"));
}

// Depths above the tie-on are refused with the reason, and every readout,
// the added ones too, is emptied.
void QueryWindowTest::tieOnRefusals_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("depth");
    QTest::addColumn<QString>("message");
    QTest::newRow("measured depth above the tie-on")
        << 0 << "999.99" << QStringLiteral("井深不能小于连接点井深");
    QTest::newRow("above the wellhead") << 0 << "-5" << QStringLiteral("井深不能小于连接点井深");
    QTest::newRow("vertical depth above the tie-on")
        << 1 << "500" << QStringLiteral("垂深不能小于连接点垂深");
    QTest::newRow("too far ahead")
        << 0 << "2090.01" << QStringLiteral("井深超出末测点1000米，不再外推");
}

void QueryWindowTest::tieOnRefusals()
{
    QFETCH(int, kind);
    QFETCH(QString, depth);
    QFETCH(QString, message);
    const WellData well = computed(FactsSurvey, tiedMagneticFacts());
    frmQuery window(well);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    queryAt(window, 0, QStringLiteral("1060"));
    QVERIFY(!window.addedReadouts[2]->text().isEmpty());
    const MessageSeen seen = refusalAt(window, kind, depth);
    QVERIFY(seen.isMessageBox);
    QCOMPARE(seen.text, message);
    for (const QLineEdit* box : window.readouts)
        QVERIFY(box->text().isEmpty());
    QCOMPARE(texts(window.addedReadouts), QStringList(4, QString()));
}

// A well in feet: every length caption and the box's unit say so, the rates
// are per 100 ft, and the refusals count in feet.
void QueryWindowTest::feet()
{
    WellFacts facts;
    facts.unit = DepthUnit::Feet;
    const WellData well = computed("1000,0,0\r\n1100,3,45", facts);
    frmQuery window(well);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const std::vector<QLineEdit*> boxes(window.readouts.begin(), window.readouts.end());
    QCOMPARE(captions(boxes),
             (QStringList{"井深(英尺)", "井斜(度)", "方位(度)", "垂深(英尺)", "南北(英尺)",
                          "东西(英尺)", "位移(英尺)", "闭合方位(度)", "视平移(英尺)", "类型"}));
    QCOMPARE(captions(window.addedReadouts),
             (QStringList{"造斜率(度/100ft)", "方位变化率(度/100ft)"}));
    QStringList labels;
    for (const QLabel* label : window.findChildren<QLabel*>())
        labels << label->text();
    QVERIFY(labels.contains(QStringLiteral("英尺")));
    QVERIFY(!labels.contains(QStringLiteral("米")));

    // 3 degrees over the 100 ft from station 1: +3.00 per 100 ft.
    queryAt(window, 0, QStringLiteral("1100"));
    QCOMPARE(texts(window.addedReadouts), (QStringList{"3.00", "0.00"}));

    QCOMPARE(refusalAt(window, 0, QStringLiteral("1a")).text,
             QStringLiteral("深度必须是数字（英尺）"));
    QCOMPARE(refusalAt(window, 0, QStringLiteral("2100.5")).text,
             QStringLiteral("井深超出末测点1000英尺，不再外推"));
    QCOMPARE(refusalAt(window, 1, QStringLiteral("90000")).text,
             QStringLiteral("井眼轨迹（含末测点以下外推1000英尺）达不到该垂深"));
}

// A straight horizontal plan due north at 100 m and a hole parallel to it
// from a tie-on 3 m higher and 4 m to the right (east): between stations, at
// 700 m, the plan's nearest point is at its md 700, 5.00 away, 3.00 high
// and 4.00 right. The hole sinks 700 cos(90 P / 180) = 0.0009 m on its way,
// inside the rounding.
void QueryWindowTest::planDeviation()
{
    WellFacts facts;
    facts.tieOn = TieOn{0, 90, 0, 97, 0, 4};
    const WellData well = computed("500,90,0\r\n1000,90,0", facts, DoglegBase::Per25m);
    WellDesign design;
    design.planText = "0,90,0\r\n1000,90,0";
    QVERIFY(readPlan(design.planText, TieOn{0, 90, 0, 100, 0, 0}, design.plan).ok);
    frmQuery window(well, design);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(captions(window.addedReadouts),
             (QStringList{"造斜率(度/25m)", "方位变化率(度/25m)", "设计井深(米)", "距设计(米)",
                          "上下偏差(米)", "左右偏差(米)"}));
    queryAt(window, 0, QStringLiteral("700"));
    QCOMPARE(window.readouts[9]->text(), QStringLiteral("内插"));
    QCOMPARE(texts(window.addedReadouts),
             (QStringList{"0.00", "0.00", "700.00", "5.00", "3.00", "4.00"}));
    // Past the plan's end (1000 m) the nearest point is its end: 1200 m of
    // hole lies 200 m ahead of it.
    queryAt(window, 0, QStringLiteral("1200"));
    QCOMPARE(window.addedReadouts[2]->text(), QStringLiteral("1000.00"));
    QCOMPARE(window.addedReadouts[4]->text(), QStringLiteral("3.00"));
    QCOMPARE(window.addedReadouts[5]->text(), QStringLiteral("4.00"));
    // sqrt(200^2 + 3^2 + 4^2) = 200.06
    QCOMPARE(window.addedReadouts[3]->text(), QStringLiteral("200.06"));
}

QTEST_MAIN(QueryWindowTest)
#include "tst_query_window.moc"
