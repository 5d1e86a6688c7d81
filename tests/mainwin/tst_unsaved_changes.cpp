// The question before a command discards typed work: 新 建, 打 开, a history
// entry, a dropped file, 退 出 and closing the main window ask "是否保存对井号
// <井号> 的修改？" while a box changed since the last save or open; 是 saves as
// 保 存 does and goes on only when the file was written, 否 goes on, 取消
// (and Escape) leaves everything as it was. Nothing is asked when nothing
// changed.

#include "../support/modal_answers.h"
#include "file_drop_test_support.h"
#include "main_window_test.h"
#include "mainwin/main_window.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace norvessa;
using norvessa::test::chooseFile;
using norvessa::test::MessageSeen;
using norvessa::test::ModalAnswers;
using norvessa::test::readBytes;
using norvessa::test::writeBytes;

namespace {

const QString GoodSurvey =
    QStringLiteral("300,1.5,345.56\n400,4.5,245.56\n800,10.67,123\n1300,16.5,89");
// What 保 存 writes for the boxes "W-1", "2026/12/25", "Li" and GoodSurvey.
const QByteArray SavedWell =
    "\"W-1\",\"2026/12/25\",\"Li\"\r\n"
    "300,1.5,345.56\r\n400,4.5,245.56\r\n800,10.67,123\r\n1300,16.5,89\r\n";
const QString TypedBoxes = QStringLiteral("W-1|2026/12/25|Li|") + GoodSurvey;
// The file the opening commands open, and the boxes it gives.
const QByteArray OtherWell = "\"F\",\"D\",\"O\"\r\n1,2,3\r\n";
const QString OtherBoxes = QStringLiteral("F|D|O|1,2,3");

// What the question showed.
struct QuestionSeen {
    QString text;
    QString title;
    QMessageBox::Icon icon = QMessageBox::Information;
    QStringList buttons;
    QString defaultButton;
};

// Answers the question by the button `which`, or by Escape for NoButton.
ModalAnswers::Answer answerQuestion(QMessageBox::StandardButton which, QuestionSeen* seen = nullptr)
{
    return [which, seen](QWidget* window) {
        auto* box = qobject_cast<QMessageBox*>(window);
        if (!box) {
            ModalAnswers::dismiss(window);
            QFAIL("the question was expected");
        }
        if (seen) {
            seen->text = box->text();
            seen->title = box->windowTitle();
            seen->icon = box->icon();
            for (QAbstractButton* button : box->buttons())
                seen->buttons << button->text();
            seen->buttons.sort();
            if (box->defaultButton())
                seen->defaultButton = box->defaultButton()->text();
        }
        if (which == QMessageBox::NoButton)
            QTest::keyClick(box, Qt::Key_Escape);
        else
            box->button(which)->click();
    };
}

} // namespace

class UnsavedChangesTest final : public norvessa::test::MainWindowTestBase {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void questionInTheProgramsStyle_data();
    void questionInTheProgramsStyle();
    void cancelOrNo_data();
    void cancelOrNo();
    void yesSavesThenGoesOn_data();
    void yesSavesThenGoesOn();
    void yesWithoutAWrittenFileStays_data();
    void yesWithoutAWrittenFileStays();
    void notAskedWhenNothingChanged_data();
    void notAskedWhenNothingChanged();

private:
    // Runs a command that discards the boxes, its modal windows answered by
    // `answers`; true when it went on (the boxes were replaced, the program
    // was to end, the window closed).
    bool run(const QString& command);
    void typeWell()
    {
        fill(QStringLiteral("W-1"), QStringLiteral("2026/12/25"), QStringLiteral("Li"), GoodSurvey);
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_other; // the file opened by 打 开, the history and a drop
};

void UnsavedChangesTest::initTestCase()
{
    prepareTestCase();
}

void UnsavedChangesTest::init()
{
    QFile::remove(settingsFile());
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_other = m_dir->filePath(QStringLiteral("other.txt"));
    QVERIFY(writeBytes(m_other, OtherWell));
    openWindow();
    // Listed in the history before anything is typed, so listing asks nothing.
    m_window->openWellFileAt(m_other);
    ModalAnswers none;
    click("Command4"); // start from empty boxes that hold nothing to save
    QCOMPARE(none.seen(), 0);
}

void UnsavedChangesTest::cleanup()
{
    m_window.reset();
    m_dir.reset();
}

bool UnsavedChangesTest::run(const QString& command)
{
    if (command == QStringLiteral("新 建")) {
        click("Command4");
        return box("Text2")->text().isEmpty() && box("Text4")->text().isEmpty() &&
               survey()->toPlainText().isEmpty();
    }
    if (command == QStringLiteral("打 开")) {
        click("Command6");
        return boxes() == OtherBoxes;
    }
    if (command == QStringLiteral("history")) {
        m_window->findChild<QAction*>(QStringLiteral("mLastFile0"))->trigger();
        return boxes() == OtherBoxes;
    }
    if (command == QStringLiteral("drop")) {
        std::unique_ptr<QMimeData> data(norvessa::test::filesData({m_other}));
        QWidget* target = survey();
        if (!norvessa::test::dragAndDrop(
                m_window.get(), target->mapTo(m_window.get(), target->rect().center()), *data))
            return false;
        return norvessa::test::queuedCallsHaveRun(m_window.get()) && boxes() == OtherBoxes;
    }
    if (command == QStringLiteral("退 出")) {
        // 退 出 ends the application's event loop: run that loop, so that
        // Qt takes event loops again afterwards. It is ended here when 退 出
        // did not end it.
        QTimer::singleShot(0, this, [this] {
            click("MyButton2");
            if (!norvessa::test::applicationExitRequested())
                QCoreApplication::exit(1);
        });
        return QCoreApplication::exec() == 0;
    }
    if (command == QStringLiteral("close")) {
        const bool closed = m_window->close();
        if (closed != !m_window->isVisible())
            qWarning("close() and the window's visibility disagree");
        return closed;
    }
    qFatal("unknown command");
    return false;
}

namespace {

const char* const Commands[] = {"新 建", "打 开", "history", "drop", "退 出", "close"};

} // namespace

void UnsavedChangesTest::questionInTheProgramsStyle_data()
{
    QTest::addColumn<QString>("wellNo");
    QTest::addColumn<QString>("text");
    QTest::newRow("a well number") << "W-1" << QStringLiteral("是否保存对井号 W-1 的修改？");
    QTest::newRow("no well number") << "" << QStringLiteral("是否保存对井号 未命名 的修改？");
    QTest::newRow("blanks are a well number")
        << "  " << QStringLiteral("是否保存对井号    的修改？");
}

void UnsavedChangesTest::questionInTheProgramsStyle()
{
    QFETCH(QString, wellNo);
    QFETCH(QString, text);
    box("Text2")->setText(wellNo);
    survey()->setPlainText(QStringLiteral("1,2,3"));
    ModalAnswers answers;
    QuestionSeen seen;
    answers.expect(answerQuestion(QMessageBox::Cancel, &seen));
    QVERIFY(!run(QStringLiteral("新 建")));
    QCOMPARE(answers.seen(), 1);
    QCOMPARE(seen.text, text);
    QCOMPARE(seen.title, QStringLiteral("Norvessa"));
    QCOMPARE(seen.icon, QMessageBox::NoIcon);
    QCOMPARE(seen.buttons,
             (QStringList{QStringLiteral("取消"), QStringLiteral("否"), QStringLiteral("是")}));
    QCOMPARE(seen.defaultButton, QStringLiteral("是"));
}

void UnsavedChangesTest::cancelOrNo_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("answer"); // a QMessageBox button, NoButton for Escape
    for (const char* command : Commands) {
        const QString name = QString::fromUtf8(command);
        QTest::addRow("%s, 取消", command) << name << int(QMessageBox::Cancel);
        QTest::addRow("%s, Escape", command) << name << int(QMessageBox::NoButton);
        QTest::addRow("%s, 否", command) << name << int(QMessageBox::No);
    }
}

void UnsavedChangesTest::cancelOrNo()
{
    QFETCH(QString, command);
    QFETCH(int, answer);
    typeWell();
    const QByteArray history = readBytes(settingsFile());
    const bool goesOn = answer == QMessageBox::No;

    ModalAnswers answers;
    answers.expect(answerQuestion(QMessageBox::StandardButton(answer)));
    if (goesOn && command == QStringLiteral("打 开"))
        answers.expect(chooseFile(m_other));
    QCOMPARE(run(command), goesOn);
    QCOMPARE(answers.unexpected(), 0);
    QVERIFY(answers.allAnswered());
    if (!goesOn) {
        // Everything as it was: the boxes, the history, and the question comes
        // again next time.
        QCOMPARE(answers.seen(), 1);
        QCOMPARE(boxes(), TypedBoxes);
        QCOMPARE(readBytes(settingsFile()), history);
        QVERIFY(m_window->hasUnsavedChanges());
        QVERIFY(m_window->isVisible());
    }
    // Nothing was saved anywhere.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList{QStringLiteral("other.txt")});
}

void UnsavedChangesTest::yesSavesThenGoesOn_data()
{
    QTest::addColumn<QString>("command");
    for (const char* command : Commands)
        QTest::newRow(command) << QString::fromUtf8(command);
}

void UnsavedChangesTest::yesSavesThenGoesOn()
{
    QFETCH(QString, command);
    typeWell();
    const QString saved = m_dir->filePath(QStringLiteral("saved.txt"));
    ModalAnswers answers;
    answers.expect(answerQuestion(QMessageBox::Yes));
    answers.expect(chooseFile(saved)); // 保 存's own dialog
    if (command == QStringLiteral("打 开"))
        answers.expect(chooseFile(m_other));
    QVERIFY(run(command));
    QCOMPARE(answers.unexpected(), 0);
    QVERIFY(answers.allAnswered());
    QCOMPARE(readBytes(saved), SavedWell);
}

void UnsavedChangesTest::yesWithoutAWrittenFileStays_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("failure");
    for (const char* command : {"新 建", "close"}) {
        for (const char* failure :
             {"save dialog cancelled", "write fails", "no well number", "bad survey line"})
            QTest::addRow("%s, %s", command, failure)
                << QString::fromUtf8(command) << QString::fromLatin1(failure);
    }
}

void UnsavedChangesTest::yesWithoutAWrittenFileStays()
{
    QFETCH(QString, command);
    QFETCH(QString, failure);
    typeWell();
    ModalAnswers answers;
    MessageSeen message;
    answers.expect(answerQuestion(QMessageBox::Yes));
    QString expectedMessage;
    if (failure == QStringLiteral("save dialog cancelled")) {
        answers.expect(chooseFile(QString()));
    } else if (failure == QStringLiteral("write fails")) {
        // "w" becomes "w.txt", a folder: no file can be written there.
        QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("w.txt")));
        answers.expect(chooseFile(m_dir->filePath(QStringLiteral("w"))));
        answers.expect(norvessa::test::readAndAnswerMessage(&message));
    } else if (failure == QStringLiteral("no well number")) {
        box("Text2")->clear();
        answers.expect(norvessa::test::readAndAnswerMessage(&message));
        expectedMessage = QStringLiteral("井号必须填");
    } else {
        survey()->setPlainText(QStringLiteral("300,1.5,345.56\n400,4.5"));
        answers.expect(norvessa::test::readAndAnswerMessage(&message));
        expectedMessage = QStringLiteral("输入错误：第2行有错\n需要三个数，用逗号隔开");
    }
    const QString before = boxes();

    QVERIFY(!run(command));
    QCOMPARE(answers.unexpected(), 0);
    QVERIFY(answers.allAnswered());
    if (!expectedMessage.isEmpty())
        QCOMPARE(message.text, expectedMessage);
    QCOMPARE(boxes(), before);
    QVERIFY(m_window->hasUnsavedChanges());
    QVERIFY(m_window->isVisible());
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList{QStringLiteral("other.txt")});
}

void UnsavedChangesTest::notAskedWhenNothingChanged_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("command");
    for (const char* state : {"at start", "after 新 建", "after saving", "after opening",
                              "typed and undone", "only computed"}) {
        for (const char* command : {"新 建", "close"})
            QTest::addRow("%s, %s", state, command)
                << QString::fromUtf8(state) << QString::fromUtf8(command);
    }
}

void UnsavedChangesTest::notAskedWhenNothingChanged()
{
    QFETCH(QString, state);
    QFETCH(QString, command);
    if (state == QStringLiteral("at start")) {
        openWindow(); // a fresh window, with today's date in its date box
    } else if (state == QStringLiteral("after 新 建")) {
        typeWell();
        ModalAnswers answers;
        answers.expect(answerQuestion(QMessageBox::No));
        click("Command4");
        QCOMPARE(answers.seen(), 1);
    } else if (state == QStringLiteral("after saving")) {
        typeWell();
        ModalAnswers answers;
        answers.expect(chooseFile(m_dir->filePath(QStringLiteral("saved.txt"))));
        click("Command1");
        QCOMPARE(answers.seen(), 1);
        QCOMPARE(readBytes(m_dir->filePath(QStringLiteral("saved.txt"))), SavedWell);
    } else if (state == QStringLiteral("after opening")) {
        typeWell();
        ModalAnswers answers;
        answers.expect(answerQuestion(QMessageBox::No));
        answers.expect(chooseFile(m_other));
        click("Command6");
        QCOMPARE(boxes(), OtherBoxes);
    } else if (state == QStringLiteral("typed and undone")) {
        const QString before = boxes();
        box("Text4")->setText(QStringLiteral("Li"));
        QTest::keyClicks(survey(), QStringLiteral("3"));
        QVERIFY(m_window->hasUnsavedChanges());
        box("Text4")->clear();
        QTest::keyClick(survey(), Qt::Key_Backspace);
        QCOMPARE(boxes(), before);
    } else {
        click("Command2"); // an empty survey: the computation changes no box
    }
    QVERIFY(!m_window->hasUnsavedChanges());
    ModalAnswers answers;
    QVERIFY(run(command));
    QCOMPARE(answers.seen(), 0);
}

QTEST_MAIN(UnsavedChangesTest)
#include "tst_unsaved_changes.moc"
