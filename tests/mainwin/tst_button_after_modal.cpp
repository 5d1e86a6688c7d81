// The main window's skinned buttons after the modal window they opened: the
// look follows the pointer and the focus as they are when the window closes
// (hover under the pointer, else focused), never the pressed frame of the
// click that opened it. Clicks go through the window system's path (the
// QWindow overloads of Qt Test), as a real pointer's do.

#include "../support/modal_answers.h"
#include "main_window_test.h"
#include "mainwin/main_window.h"
#include "widgets/my_button.h"

#include <QCursor>
#include <QPlainTextEdit>
#include <QTest>
#include <QWindow>

using namespace norvessa;
using norvessa::test::ModalAnswers;

namespace {

const QString GoodSurvey =
    QStringLiteral("300,1.5,345.56\n400,4.5,245.56\n800,10.67,123\n1300,16.5,89");

} // namespace

class ButtonAfterModalTest final : public norvessa::test::MainWindowTestBase {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void lookAfterTheWindowCloses_data();
    void lookAfterTheWindowCloses();
};

void ButtonAfterModalTest::initTestCase()
{
    prepareTestCase();
}

void ButtonAfterModalTest::init()
{
    openWindow();
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    survey()->setPlainText(GoodSurvey);
}

void ButtonAfterModalTest::cleanup()
{
    m_window.reset();
}

void ButtonAfterModalTest::lookAfterTheWindowCloses_data()
{
    QTest::addColumn<QByteArray>("button");
    QTest::addColumn<bool>("opensWindow");
    QTest::addColumn<QString>("how");       // "mouse" or "space"
    QTest::addColumn<bool>("pointerStays"); // over the button while the window shows
    QTest::addColumn<int>("state");         // MyButton::ButtonState afterwards

    QTest::newRow("显示数据 clicked, pointer stays over it")
        << QByteArray("MyButton1") << true << "mouse" << true << int(MyButton::StateHover);
    QTest::newRow("显示数据 clicked, pointer moved away")
        << QByteArray("MyButton1") << true << "mouse" << false << int(MyButton::StateFocused);
    QTest::newRow("显示数据 by the space bar, pointer away")
        << QByteArray("MyButton1") << true << "space" << false << int(MyButton::StateFocused);
    // Without a modal window the look after a click stays the focused frame.
    QTest::newRow("计 算 clicked (no window)")
        << QByteArray("Command2") << false << "mouse" << true << int(MyButton::StateFocused);
}

void ButtonAfterModalTest::lookAfterTheWindowCloses()
{
    QFETCH(QByteArray, button);
    QFETCH(bool, opensWindow);
    QFETCH(QString, how);
    QFETCH(bool, pointerStays);
    QFETCH(int, state);

    MyButton* target = child<MyButton>(button.constData());
    QWindow* window = m_window->windowHandle();
    const QPoint at = target->mapTo(m_window.get(), target->rect().center());
    // A point of the window away from every button: the survey box.
    const QPoint away = survey()->mapTo(m_window.get(), survey()->rect().center());
    QCursor::setPos(m_window->mapToGlobal(how == QLatin1String("mouse") ? at : away));
    QWidget* pointed = how == QLatin1String("mouse") ? static_cast<QWidget*>(target) : survey();
    QTRY_VERIFY(pointed->underMouse());

    ModalAnswers answers;
    if (opensWindow) {
        answers.expect([&](QWidget* shown) {
            if (!pointerStays)
                QCursor::setPos(m_window->mapToGlobal(away));
            ModalAnswers::dismiss(shown);
        });
    }
    if (how == QLatin1String("mouse")) {
        QTest::mousePress(window, Qt::LeftButton, {}, at);
        QTest::mouseRelease(window, Qt::LeftButton, {}, at);
    } else {
        target->setFocus();
        QTest::keyPress(target, Qt::Key_Space);
        QTest::keyRelease(target, Qt::Key_Space);
    }
    QCOMPARE(answers.seen(), opensWindow ? 1 : 0);
    QCOMPARE(answers.unexpected(), 0);
    // A window manager activates the main window again once the modal one
    // has closed; the offscreen platform leaves that to the program.
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    QTRY_VERIFY(target->hasFocus());
    QVERIFY(!target->isMouseDown());
    QVERIFY(!target->isSpaceDown());
    QCOMPARE(target->curState(), state);
}

QTEST_MAIN(ButtonAfterModalTest)
#include "tst_button_after_modal.moc"
