// The four key-figure readouts belong to the survey text on screen: every
// way of emptying, replacing or changing the survey box clears them, and so
// does a computation that stops; what leaves the survey text alone keeps them.

#include "../support/modal_answers.h"
#include "file_drop_test_support.h"
#include "main_window_test.h"
#include "mainwin/main_window.h"

#include <QAction>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace norvessa;
using norvessa::test::MessageSeen;
using norvessa::test::ModalAnswers;
using norvessa::test::writeBytes;

namespace {

// No line break follows the last station, and two rows rely on that: a typed 0 turns the final 89
// into 890, and appending "\n1400,abc" makes the bad line number 5.
const QString GoodSurvey =
    QStringLiteral("300,1.5,345.56\n400,4.5,245.56\n800,10.67,123\n1300,16.5,89");
// The example survey's figures: largest displacement 123.99 at 1300 m, largest
// dogleg 6.03 per 100 m, shown per 25 m as 1.51, at 400 m.
const QStringList ExampleReadouts = {QStringLiteral("123.99"), QStringLiteral("1.51"),
                                     QStringLiteral("1300.00"), QStringLiteral("400.00")};
// A null QString compares equal to an empty one, so this matches boxes that were blanked either
// way.
const QStringList NoReadouts = {QString(), QString(), QString(), QString()};

} // namespace

class ReadoutsTest final : public norvessa::test::MainWindowTestBase {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void readoutsFollowTheSurveyText_data();
    void readoutsFollowTheSurveyText();

private:
    // The order is that of ExampleReadouts: displacement, dogleg, then the depth of each. Both
    // lists must change along with it.
    QStringList readouts() const
    {
        return {box("Text5")->text(), box("Text6")->text(), box("Text7")->text(),
                box("Text8")->text()};
    }

    // Held by pointer so that init() can give each data row a new, empty directory.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void ReadoutsTest::initTestCase()
{
    prepareTestCase();
}

void ReadoutsTest::init()
{
    // Must come before openWindow(), which reads the stored options: a kept dogleg base of 30 m
    // would show 1.81 instead of the expected 1.51.
    QFile::remove(settingsFile());
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    openWindow();
}

void ReadoutsTest::cleanup()
{
    // The window goes first, while the directory holding the files it opened still exists.
    m_window.reset();
    m_dir.reset();
}

void ReadoutsTest::readoutsFollowTheSurveyText_data()
{
    // Each string must match a branch of the test exactly. One that matches none runs the last
    // branch, which just computes again.
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("cleared");
    QTest::newRow("新 建") << "new" << true;
    QTest::newRow("打 开 a well file") << "open" << true;
    // The loaded survey has the same stations as the computed one, so this row shows that
    // replacing the text clears the figures even when the numbers don't change.
    QTest::newRow("打 开 a file with the same survey") << "open same" << true;
    QTest::newRow("a history entry") << "history" << true;
    QTest::newRow("a dropped file") << "drop" << true;
    QTest::newRow("emptied by select all and Delete") << "empty by keys" << true;
    QTest::newRow("a digit typed") << "type" << true;
    QTest::newRow("a bad line, then 计 算") << "bad line" << true;
    QTest::newRow("emptied, then 计 算") << "empty then compute" << true;
    QTest::newRow("the well number changed") << "well number" << false;
    QTest::newRow("保 存") << "save" << false;
    QTest::newRow("计 算 again") << "compute" << false;
}

void ReadoutsTest::readoutsFollowTheSurveyText()
{
    QFETCH(QString, action);
    QFETCH(bool, cleared);

    // A well file listed in the history, then the example survey computed.
    const QString other = m_dir->filePath(QStringLiteral("other.txt"));
    QVERIFY(writeBytes(other, "\"F\",\"D\",\"O\"\r\n1,2,3\r\n"));
    const QString same = m_dir->filePath(QStringLiteral("same.txt"));
    QVERIFY(writeBytes(same, "\"W-1\",\"D\",\"O\"\r\n300,1.5,345.56\r\n400,4.5,245.56\r\n"
                             "800,10.67,123\r\n1300,16.5,89\r\n"));
    // Puts other.txt in the history, where the "history" row finds it as mLastFile0.
    m_window->openWellFileAt(other);
    // Differs from the F in other.txt, so a later F in this box proves that the file was really
    // loaded.
    box("Text2")->setText(QStringLiteral("W-1"));
    survey()->setPlainText(GoodSurvey);
    click("Command2");
    // Without filled readouts to start from, the rows that expect them cleared would pass without
    // testing anything.
    QCOMPARE(readouts(), ExampleReadouts);

    // Answers are queued before the click or trigger that needs them, because a modal dialog holds
    // up that call until it is closed. Where a row queues two, the discard question comes before
    // the file dialog.
    ModalAnswers answers;
    const auto discard = [&] { answerDiscardQuestion(answers); };
    const auto choose = [&answers](const QString& path) {
        answers.expect(norvessa::test::chooseFile(path));
    };
    MessageSeen message;
    if (action == QLatin1String("new")) {
        discard();
        click("Command4");
    } else if (action == QLatin1String("open") || action == QLatin1String("open same")) {
        discard();
        choose(action == QLatin1String("open") ? other : same);
        click("Command6");
        QCOMPARE(box("Text2")->text(),
                 action == QLatin1String("open") ? QStringLiteral("F") : QStringLiteral("W-1"));
    } else if (action == QLatin1String("history")) {
        discard();
        m_window->findChild<QAction*>(QStringLiteral("mLastFile0"))->trigger();
        QCOMPARE(box("Text2")->text(), QStringLiteral("F"));
    } else if (action == QLatin1String("drop")) {
        discard();
        std::unique_ptr<QMimeData> data(norvessa::test::filesData({other}));
        QVERIFY(norvessa::test::dragAndDrop(
            m_window.get(), survey()->mapTo(m_window.get(), survey()->rect().center()), *data));
        // Retried rather than checked once, so the load may finish after the drop call has
        // returned.
        QTRY_COMPARE(box("Text2")->text(), QStringLiteral("F"));
    } else if (action == QLatin1String("empty by keys")) {
        survey()->setFocus();
        QTest::keyClick(survey(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(survey(), Qt::Key_Delete);
        QCOMPARE(survey()->toPlainText(), QString());
    } else if (action == QLatin1String("type")) {
        // setPlainText() leaves the cursor at the start, where the 0 would land in front of 300.
        survey()->moveCursor(QTextCursor::End);
        QTest::keyClicks(survey(), QStringLiteral("0"));
        QCOMPARE(survey()->toPlainText(), GoodSurvey + QLatin1Char('0'));
    } else if (action == QLatin1String("bad line")) {
        survey()->setPlainText(GoodSurvey + QStringLiteral("\n1400,abc"));
        answers.expect(norvessa::test::readAndAnswerMessage(&message));
        click("Command2");
        QCOMPARE(message.text, QStringLiteral("输入错误：第5行有错\n需要三个数，用逗号隔开"));
    } else if (action == QLatin1String("empty then compute")) {
        survey()->clear();
        click("Command2");
    } else if (action == QLatin1String("well number")) {
        QTest::keyClicks(box("Text2"), QStringLiteral("A"));
    } else if (action == QLatin1String("save")) {
        choose(m_dir->filePath(QStringLiteral("saved.txt")));
        click("Command1");
        // Proves the save took place, since the directory was new for this row.
        QVERIFY(QFile::exists(m_dir->filePath(QStringLiteral("saved.txt"))));
    } else {
        click("Command2");
    }
    // Together these two checks fail a row both for a dialog nobody expected, such as a discard
    // question on 保 存, and for an expected one that never appeared.
    QCOMPARE(answers.unexpected(), 0);
    QVERIFY(answers.allAnswered());
    QCOMPARE(readouts(), cleared ? NoReadouts : ExampleReadouts);
}

QTEST_MAIN(ReadoutsTest)
#include "tst_readouts.moc"
