// The main window's command 垂直投影: it computes like 显示图形 and opens the
// vertical section view modally, or stops on a bad line or an empty survey.

#include "../support/modal_answers.h"
#include "main_window_test.h"
#include "mainwin/main_window.h"
#include "views/section_view.h"
#include "widgets/fonts.h"

#include <QAction>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace norvessa;
using norvessa::test::MessageSeen;
using norvessa::test::ModalAnswers;

// Runs a menu command against a real main window and checks both outcomes: a good survey is
// computed and shown in a modal view, while a bad or empty one stops before any view opens. Each
// test fills the survey box, queues its dialog answers, then calls run(). That order matters
// because the modal view holds up the trigger until something dismisses it.
class SectionCommandTest final : public norvessa::test::MainWindowTestBase {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void opensTheSectionView();
    void stops_data();
    void stops();

private:
    // A failed check in here returns from run() alone, so the calling test still goes on to its
    // own comparisons.
    void run()
    {
        QAction* command = m_window->findChild<QAction*>(QStringLiteral("section"));
        QVERIFY(command);
        // The bar's own actions hold top-level entries only, so a command moved into a submenu
        // would fail here.
        QVERIFY(m_window->menuBar()->actions().contains(command));
        command->trigger();
    }
};

void SectionCommandTest::initTestCase()
{
    prepareTestCase();
}

void SectionCommandTest::init()
{
    openWindow();
}

// Runs after every data row too, so no text or error state carries over to the next.
void SectionCommandTest::cleanup()
{
    m_window.reset();
}

void SectionCommandTest::opensTheSectionView()
{
    survey()->setPlainText(
        QStringLiteral("300,1.5,345.56\n400,4.5,245.56\n800,10.67,123\n1300,16.5,89"));
    ModalAnswers answers;
    QString azimuth;
    // No real count is -1, so the comparison below fails if the callback never runs.
    int stations = -1;
    answers.expect([&](QWidget* shown) {
        if (auto* view = qobject_cast<frmSection*>(shown))
            azimuth = view->Text1->text();
        // Read while the view is still open, which shows that the computation came first.
        stations = m_window->wellData().stationCount;
        ModalAnswers::dismiss(shown);
    });
    run();
    QCOMPARE(answers.classesSeen(), QStringList{QStringLiteral("norvessa::frmSection")});
    QCOMPARE(answers.unexpected(), 0);
    QCOMPARE(stations, 4); // computed from the box before opening
    QCOMPARE(azimuth, QStringLiteral("123.95"));
    QVERIFY(!m_window->isInputError());
}

void SectionCommandTest::stops_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message"); // empty: nothing shown at all
    QTest::newRow("bad line") << "300,1.5,345.56\n400,4.5"
                              << "输入错误：第2行有错\n需要三个数，用逗号隔开";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("blanks only") << "   "
                                 << "";
}

void SectionCommandTest::stops()
{
    QFETCH(QString, text);
    QFETCH(QString, message);
    survey()->setPlainText(text);
    ModalAnswers answers;
    MessageSeen seen;
    // Rows without a message queue no answer, so a dialog appearing there fails the counts below.
    if (!message.isEmpty())
        answers.expect(norvessa::test::readAndAnswerMessage(&seen));
    run();
    QCOMPARE(answers.seen(), message.isEmpty() ? 0 : 1);
    QCOMPARE(answers.unexpected(), 0);
    if (!message.isEmpty()) {
        QVERIFY(seen.isMessageBox);
        QCOMPARE(seen.text, message);
    }
}

QTEST_MAIN(SectionCommandTest)
#include "tst_section_command.moc"
