// The main window as assistive technology (AT-SPI on Linux) sees it, through
// Qt's accessibility interfaces: the nine command buttons as push buttons
// named by their captions whose press action runs the command, the input
// boxes and readouts named by their labels, and the buttons of the windows
// the commands open.

#include "../support/modal_answers.h"
#include "main_window_test.h"
#include "mainwin/main_window.h"
#include "widgets/fonts.h"
#include "widgets/my_button.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace norvessa;
using norvessa::test::ModalAnswers;

namespace {

// Four stations of three comma-separated numbers; the computation test expects a station count of
// 4 from them, so a line added here changes that figure too.
const QString GoodSurvey =
    QStringLiteral("300,1.5,345.56\n400,4.5,245.56\n800,10.67,123\n1300,16.5,89");

// Gives null for a null object or one without an accessible interface. Qt keeps the interface in
// its own cache, so callers must not delete it.
QAccessibleInterface* accessible(QObject* object)
{
    return QAccessible::queryAccessibleInterface(object);
}

void press(QObject* button)
{
    QAccessibleInterface* iface = accessible(button);
    // A failed QVERIFY returns from this helper alone: the test is marked failed and the null
    // dereference below is avoided, but the calling function carries on.
    QVERIFY(iface && iface->actionInterface());
    iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

} // namespace

// Qt Test finds the private slots through the meta-object. It runs initTestCase once, then init
// and cleanup around every row that a _data slot supplies, so each row works on its own window.
class MainWindowAccessibilityTest final : public norvessa::test::MainWindowTestBase {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void commandButtons_data();
    void commandButtons();
    void boxesNamedByTheirLabels_data();
    void boxesNamedByTheirLabels();
    void keyFiguresFrame();
    void pressComputesAndReadoutsShowValues();
    void buttonsOfTheOpenedWindows_data();
    void buttonsOfTheOpenedWindows();
};

void MainWindowAccessibilityTest::initTestCase()
{
    prepareTestCase();
}

void MainWindowAccessibilityTest::init()
{
    openWindow();
}

void MainWindowAccessibilityTest::cleanup()
{
    // Destroys the window after each row, so text entered or results computed in one cannot reach
    // the next.
    m_window.reset();
}

void MainWindowAccessibilityTest::commandButtons_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::newRow("Command4") << "Command4" << QStringLiteral("新 建");
    QTest::newRow("Command6") << "Command6" << QStringLiteral("打 开");
    QTest::newRow("Command1") << "Command1" << QStringLiteral("保 存");
    QTest::newRow("Command2") << "Command2" << QStringLiteral("计 算");
    QTest::newRow("MyButton1") << "MyButton1" << QStringLiteral("显示数据");
    QTest::newRow("MyButton3") << "MyButton3" << QStringLiteral("显示图形");
    QTest::newRow("MyButton6") << "MyButton6" << QStringLiteral("数 据");
    QTest::newRow("MyButton5") << "MyButton5" << QStringLiteral("图 形");
    QTest::newRow("MyButton2") << "MyButton2" << QStringLiteral("退 出");
}

void MainWindowAccessibilityTest::commandButtons()
{
    // QFETCH looks a column up by the variable's name and type, so these must match the addColumn
    // calls in the _data slot.
    QFETCH(QString, name);
    QFETCH(QString, caption);
    auto* button = child<MyButton>(name.toLatin1().constData());
    QAccessibleInterface* iface = accessible(button);
    QVERIFY(iface && iface->isValid());
    QCOMPARE(iface->role(), QAccessible::Button);
    QCOMPARE(iface->text(QAccessible::Name), caption);
    QVERIFY(iface->state().focusable);
    QVERIFY(!iface->state().disabled);
    QVERIFY(iface->actionInterface());
    // This is the same action name that press() hands to doAction, so the later tests depend on it
    // being offered.
    QVERIFY(iface->actionInterface()->actionNames().contains(
        QAccessibleActionInterface::pressAction()));
}

void MainWindowAccessibilityTest::boxesNamedByTheirLabels_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("label");
    // The last column is the object name of the label expected to be related to the box, while the
    // middle one is the exact accessible name.
    QTest::newRow("well number") << "Text2" << QStringLiteral("井号") << "Label1_0";
    QTest::newRow("date") << "Text3" << QStringLiteral("时间") << "Label1_1";
    QTest::newRow("operator") << "Text4" << QStringLiteral("操作员") << "Label1_2";
    QTest::newRow("largest displacement") << "Text5" << QStringLiteral("最大位移") << "Label1_3";
    QTest::newRow("its depth") << "Text7" << QStringLiteral("最大位移井深") << "Label4";
    QTest::newRow("largest dogleg") << "Text6" << QStringLiteral("最大狗腿(°/25m)") << "Label1_4";
    QTest::newRow("its depth too") << "Text8" << QStringLiteral("最大狗腿井深") << "Label5";
}

// Each box has its own name, not the frame's; the label beside it is
// announced as labelling it.
void MainWindowAccessibilityTest::boxesNamedByTheirLabels()
{
    QFETCH(QString, box);
    QFETCH(QString, name);
    QFETCH(QString, label);
    QAccessibleInterface* iface = accessible(child<QLineEdit>(box.toLatin1().constData()));
    QVERIFY(iface && iface->isValid());
    QCOMPARE(iface->role(), QAccessible::EditableText);
    QCOMPARE(iface->text(QAccessible::Name), name);

    // (Qt also counts the frame as labelling the readouts inside it.)
    QObjectList labelling;
    // Each relation pairs an interface with its relation flags; first is the interface at the
    // other end, and its object is what gets compared.
    for (const auto& relation : iface->relations(QAccessible::Label))
        labelling << relation.first->object();
    // Needed besides the loop below, which would pass on an empty list.
    QVERIFY(labelling.contains(child<QLabel>(label.toLatin1().constData())));
    // Whatever else labels the box may only be the frame; a second QLabel tied to the same box
    // fails here.
    for (QObject* other : labelling)
        QVERIFY(qobject_cast<QLabel*>(other) == child<QLabel>(label.toLatin1().constData()) ||
                other == child<QGroupBox>("Frame1"));
}

void MainWindowAccessibilityTest::keyFiguresFrame()
{
    QAccessibleInterface* frame = accessible(child<QGroupBox>("Frame1"));
    QCOMPARE(frame->role(), QAccessible::Grouping);
    QCOMPARE(frame->text(QAccessible::Name), QStringLiteral("重要数据"));
    // The four readouts are in the frame and none of them takes its name.
    int readouts = 0;
    for (int i = 0; i < frame->childCount(); ++i) {
        QAccessibleInterface* kid = frame->child(i);
        // The frame's other children, such as captions, are passed over by role.
        if (kid->role() != QAccessible::EditableText)
            continue;
        ++readouts;
        QVERIFY(kid->text(QAccessible::Name) != QStringLiteral("重要数据"));
    }
    // Without this count the loop would also pass if the frame exposed no readouts at all.
    QCOMPARE(readouts, 4);
}

// The press action of 计 算 runs the computation as a click does; the
// readouts' values are what the boxes show.
void MainWindowAccessibilityTest::pressComputesAndReadoutsShowValues()
{
    child<QPlainTextEdit>("Text1")->setPlainText(GoodSurvey);
    ModalAnswers answers;
    // Checked after the text is filled in and before the press, so the change awaited below cannot
    // come from the text alone.
    QVERIFY(m_window->isInputError());
    press(child<MyButton>("Command2"));
    // Keeps the event loop running until the condition holds or times out, so the result may
    // arrive directly or from a queued call.
    QTRY_VERIFY(!m_window->isInputError());
    QCOMPARE(m_window->wellData().stationCount, 4);
    QCOMPARE(answers.seen(), 0);
    for (const char* readout : {"Text5", "Text6", "Text7", "Text8"}) {
        auto* box = child<QLineEdit>(readout);
        // Two empty strings would satisfy the comparison below.
        QVERIFY(!box->text().isEmpty());
        QCOMPARE(accessible(box)->text(QAccessible::Value), box->text());
    }
}

void MainWindowAccessibilityTest::buttonsOfTheOpenedWindows_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("window");
    QTest::newRow("station list") << "MyButton1"
                                  << "Form2";
    QTest::newRow("projection view") << "MyButton3"
                                     << "frmZoom";
}

// The windows opened from the main window carry 打印 and 退出 push buttons;
// pressing 退出 through its action closes the window.
void MainWindowAccessibilityTest::buttonsOfTheOpenedWindows()
{
    QFETCH(QString, command);
    QFETCH(QString, window);
    child<QPlainTextEdit>("Text1")->setPlainText(GoodSurvey);
    ModalAnswers answers;
    QString shownName;
    QStringList names;
    QList<QAccessible::Role> roles;
    // Registered before the press, since the window has to be answered while it is open. The
    // callback only records what it finds and the comparisons come afterwards: a failing QCOMPARE
    // in here would leave just the lambda.
    answers.expect([&](QWidget* shown) {
        shownName = shown->objectName();
        // This order fixes the order of the expected lists at the end: 打印 first, then 退出.
        for (const char* name : {"MyButton5", "MyButton1"}) {
            auto* button = shown->findChild<MyButton*>(QString::fromLatin1(name));
            QAccessibleInterface* iface = button ? accessible(button) : nullptr;
            // A missing button adds an empty name and NoRole, so both lists keep two entries and
            // the final comparisons fail with readable values.
            names << (iface ? iface->text(QAccessible::Name) : QString());
            roles << (iface ? iface->role() : QAccessible::NoRole);
        }
        // Without a 退出 button the window is dismissed instead, so that it does not stay open and
        // block the test.
        if (auto* exit = shown->findChild<MyButton*>(QStringLiteral("MyButton1")))
            press(exit);
        else
            ModalAnswers::dismiss(shown);
    });
    press(child<MyButton>(command.toLatin1().constData()));
    QTRY_COMPARE(answers.seen(), 1);
    // Being answered is not yet being closed; this waits until no modal window is left, which
    // shows that the press really closed it.
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QCOMPARE(shownName, window);
    QCOMPARE(answers.unexpected(), 0);
    QCOMPARE(names, (QStringList{QStringLiteral("打印"), QStringLiteral("退出")}));
    QCOMPARE(roles, (QList<QAccessible::Role>{QAccessible::Button, QAccessible::Button}));
}

// Supplies main() with a QApplication. The moc output is included below because the Q_OBJECT class
// is defined in this source file, not in a header.
QTEST_MAIN(MainWindowAccessibilityTest)
#include "tst_main_window_accessibility.moc"
