// MicTitleBar's three buttons through Qt's accessibility interfaces: push
// buttons named by their tool tips whose press action does what a click does,
// left out of the keyboard focus chain, and unavailable where the window has
// no such button.

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>

#include "widgets/fonts.h"
#include "widgets/mic_title_bar.h"

using namespace norvessa;

namespace {

// Presses a title bar's buttons through QAccessible instead of the mouse and checks the same
// effects on the dialog. Each test builds a BarWindow and has it exposed before asking for an
// interface. The helper accessible() fetches a widget's interface, and press() triggers its press
// action. Results that may arrive late are polled or waited for.
struct BarWindow {
    QDialog dialog;
    MicTitleBar* bar = nullptr;

    explicit BarWindow(Qt::WindowFlags buttons)
    {
        dialog.setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | buttons);
        dialog.setWindowTitle(QStringLiteral("显示数据"));
        dialog.setGeometry(60, 40, 490, 448);
        bar = new MicTitleBar(&dialog);
    }
};

// Qt owns the returned interface, so callers must not delete it.
QAccessibleInterface* accessible(QWidget* widget)
{
    return QAccessible::queryAccessibleInterface(widget);
}

// Needs a widget whose interface offers actions, which buttonsAreNamedPushButtons() checks for the
// three buttons.
void press(QWidget* button)
{
    accessible(button)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

} // namespace

class TestMicTitleBarAccessibility final : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { installFontSubstitutions(); }
    void buttonsAreNamedPushButtons();
    void pressMaximiseTwiceRestores();
    void pressCloseEndsExec();
    void unavailableButtonIgnoresPress();
};

void TestMicTitleBarAccessibility::buttonsAreNamedPushButtons()
{
    BarWindow w(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint);
    w.dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.dialog));
    const struct {
        QWidget* button;
        const char* name;
    } buttons[] = {
        {w.bar->PicMinU, "最小化"}, {w.bar->PicMaxU, "最大化"}, {w.bar->PicCloseU, "关闭"}};
    for (const auto& b : buttons) {
        QAccessibleInterface* iface = accessible(b.button);
        QVERIFY(iface && iface->isValid());
        QCOMPARE(iface->role(), QAccessible::Button);
        QCOMPARE(iface->text(QAccessible::Name), QString::fromUtf8(b.name));
        QVERIFY(iface->actionInterface());
        QVERIFY(iface->actionInterface()->actionNames().contains(
            QAccessibleActionInterface::pressAction()));
        QVERIFY(!iface->state().disabled);
        // As before: the pointer's buttons, not stops of the Tab key.
        QCOMPARE(b.button->focusPolicy(), Qt::NoFocus);
    }
}

void TestMicTitleBarAccessibility::pressMaximiseTwiceRestores()
{
    BarWindow w(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint);
    w.dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.dialog));
    press(w.bar->PicMaxU);
    // Polled, so the test does not depend on the press taking effect before doAction() returns.
    QTRY_VERIFY(w.dialog.isMaximized());
    press(w.bar->PicMaxU);
    QTRY_VERIFY(!w.dialog.isMaximized());
}

void TestMicTitleBarAccessibility::pressCloseEndsExec()
{
    BarWindow w(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint);
    bool pressed = false;
    QTimer::singleShot(0, &w.dialog, [&] {
        if (QTest::qWaitForWindowExposed(&w.dialog)) {
            press(w.bar->PicCloseU);
            pressed = true;
        }
    });
    // A window left open after the click would keep exec() running: the
    // guard, queued behind the click, ends it then.
    connect(
        w.bar->PicCloseU, &QAbstractButton::clicked, &w.dialog,
        [&] {
            if (w.dialog.isVisible())
                w.dialog.done(99);
        },
        Qt::QueuedConnection);
    const int result = w.dialog.exec();
    QVERIFY(pressed);
    QCOMPARE(result, int(QDialog::Rejected));
}

void TestMicTitleBarAccessibility::unavailableButtonIgnoresPress()
{
    BarWindow w(Qt::WindowMinimizeButtonHint); // no maximise button
    w.dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.dialog));
    QAccessibleInterface* iface = accessible(w.bar->PicMaxU);
    QVERIFY(iface->state().disabled);
    press(w.bar->PicMaxU);
    // The minimise button pressed next is taken the same way and later: once
    // the window is minimised, a maximise taken before would have been done
    // (minimising keeps the maximised state).
    press(w.bar->PicMinU);
    QTRY_VERIFY(w.dialog.isMinimized());
    QVERIFY(!(w.dialog.windowState() & Qt::WindowMaximized));
}

QTEST_MAIN(TestMicTitleBarAccessibility)
#include "tst_mic_title_bar_accessibility.moc"
