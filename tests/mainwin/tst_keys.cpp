// The keys of the program, pressed in the real windows: Ctrl+N 新 建,
// Ctrl+O 打 开, Ctrl+S 保 存 and F5 计 算 in the main window wherever the
// focus is, Ctrl+P 打印 in the preview, Esc closing every window opened
// from the main window.

#include "../support/modal_answers.h"
#include "main_window_test.h"

#include <QAction>
#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTest>

using norvessa::test::MessageSeen;
using norvessa::test::ModalAnswers;

namespace {

const QString Example =
    QStringLiteral("300,1.5,345.56\n400,4.5,245.56\n800,10.67,123\n1300,16.5,89");

// A file dialog seen by its title and cancelled.
ModalAnswers::Answer cancelDialog(QString* title)
{
    return [title](QWidget* window) {
        *title = window->windowTitle();
        if (auto* dialog = qobject_cast<QDialog*>(window))
            dialog->reject();
    };
}

// A key reaches a window's shortcuts once it is the active window, which on
// a busy machine may come some time after it is shown. (qWaitForWindowActive
// is no help for a dialog: its window counts as active while its opener is.)
void waitUntilActive(QWidget* window)
{
    window->activateWindow();
    QVERIFY2(QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }, 30000),
             "the window never became the active window");
}

// Escape pressed in a window: it must close, or the answer's time limit
// closes it and the test fails.
ModalAnswers::Answer pressEscape(QString* title)
{
    return [title](QWidget* window) {
        *title = window->windowTitle();
        waitUntilActive(window);
        QWidget* target = window->focusWidget() ? window->focusWidget() : window;
        QTest::keyClick(target, Qt::Key_Escape);
    };
}

} // namespace

class KeysTest final : public norvessa::test::MainWindowTestBase {
    Q_OBJECT

private slots:
    void initTestCase() { prepareTestCase(); }
    void init()
    {
        openWindow();
        reactivate();
    }
    void cleanup() { m_window.reset(); }

    void mainWindowKeys_data();
    void mainWindowKeys();
    void escapeClosesEachWindow_data();
    void escapeClosesEachWindow();
    void ctrlPPrintsFromThePreview();

private:
    // The offscreen platform gives the activation back to no window when a
    // dialog closes; a desktop gives it to the main window.
    void reactivate()
    {
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    }
};

void KeysTest::mainWindowKeys_data()
{
    QTest::addColumn<QString>("focus"); // the box holding the focus
    QTest::newRow("survey box") << "Text1";
    QTest::newRow("well number box") << "Text2";
}

void KeysTest::mainWindowKeys()
{
    QFETCH(QString, focus);
    fill(QStringLiteral("X-1"), QStringLiteral("d"), QStringLiteral("o"), Example);
    auto* target = m_window->findChild<QWidget*>(focus);
    target->setFocus();

    // F5: 计 算.
    QTest::keyClick(target, Qt::Key_F5);
    QCOMPARE(box("Text5")->text(), QStringLiteral("123.99"));
    QCOMPARE(box("Text6")->text(), QStringLiteral("1.51"));

    // Ctrl+S: 保 存, its dialog; Ctrl+O: 打 开, after the question about the
    // unsaved boxes.
    QString title;
    {
        ModalAnswers answers;
        answers.expect<QFileDialog>(cancelDialog(&title));
        QTest::keyClick(target, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(answers.seen(), 1);
    }
    QCOMPARE(title, QStringLiteral("保存文件的路径及文件名..."));
    reactivate();
    {
        ModalAnswers answers;
        answerDiscardQuestion(answers);
        answers.expect<QFileDialog>(cancelDialog(&title));
        QTest::keyClick(target, Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(answers.seen(), 2);
    }
    QCOMPARE(title, QStringLiteral("打开文件"));
    reactivate();
    // The keys typed nothing into the box that had the focus.
    QCOMPARE(survey()->toPlainText(), Example);
    QCOMPARE(box("Text2")->text(), QStringLiteral("X-1"));

    // Ctrl+N: 新 建, after the same question.
    {
        ModalAnswers answers;
        answerDiscardQuestion(answers);
        QTest::keyClick(target, Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(answers.seen(), 1);
    }
    QCOMPARE(boxes(), QStringLiteral("|d||"));
}

void KeysTest::escapeClosesEachWindow_data()
{
    QTest::addColumn<QString>("command"); // a button, or a menu item by its text
    QTest::addColumn<QString>("title");
    QTest::newRow("station list") << "MyButton1"
                                  << "显示数据";
    QTest::newRow("plan view") << "MyButton3"
                               << "水平图显示";
    QTest::newRow("data table preview") << "MyButton6"
                                        << "预览";
    QTest::newRow("vertical section") << "垂直投影"
                                      << "垂直投影图显示";
    QTest::newRow("help") << "帮助"
                          << "帮助";
    QTest::newRow("query") << "查询…"
                           << "查询";
    QTest::newRow("well facts") << "井信息…"
                                << "井信息";
}

void KeysTest::escapeClosesEachWindow()
{
    QFETCH(QString, command);
    QFETCH(QString, title);
    fill(QStringLiteral("X-1"), QStringLiteral("d"), QStringLiteral("o"), Example);
    QString seen;
    ModalAnswers answers;
    answers.expect(pressEscape(&seen));
    if (command.startsWith(QLatin1String("MyButton"))) {
        click(command.toLatin1().constData());
    } else {
        QAction* found = nullptr;
        for (QAction* action : m_window->findChildren<QAction*>())
            if (action->text() == command)
                found = action;
        QVERIFY2(found, qPrintable(command));
        found->trigger();
    }
    QCOMPARE(answers.seen(), 1);
    QCOMPARE(answers.unexpected(), 0);
    QCOMPARE(seen, title);
}

void KeysTest::ctrlPPrintsFromThePreview()
{
    // The print server of this test is absent (CUPS_SERVER names no socket),
    // so the print the key starts ends in the preview's failure message.
    fill(QStringLiteral("X-1"), QStringLiteral("d"), QStringLiteral("o"), Example);
    MessageSeen failure;
    ModalAnswers answers;
    answers.expect([](QWidget* preview) {
        waitUntilActive(preview);
        QTest::keyClick(preview, Qt::Key_P, Qt::ControlModifier);
        // The failure message was answered inside the key; the preview stays.
        QVERIFY(preview->isVisible());
        QTest::keyClick(preview, Qt::Key_Escape);
    });
    answers.expect(norvessa::test::readAndAnswerMessage(&failure));
    click("MyButton6");
    QCOMPARE(answers.seen(), 2);
    QVERIFY2(failure.text.startsWith(QStringLiteral("打印失败：")), qPrintable(failure.text));
}

QTEST_MAIN(KeysTest)
#include "tst_keys.moc"
