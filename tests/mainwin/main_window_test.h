#pragma once

// Base of the main window's tests: the report fonts, a settings folder of
// the test's own (so the history never touches the user's), a fresh Form1
// for a test function, its controls found by name, and 保 存 and 打 开 run
// through their real dialogs.
//
//   class SomeTest final : public norvessa::test::MainWindowTestBase { ... };
//   void SomeTest::initTestCase() { prepareTestCase(); }
//   void SomeTest::init() { openWindow(); }

#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QObject>
#include <QPlainTextEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

#include "../support/modal_answers.h"
#include "mainwin/main_window.h"
#include "widgets/fonts.h"
#include "widgets/my_button.h"

namespace norvessa::test {

// A file's bytes, or "<missing>" when it cannot be read.
inline QByteArray readBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "<missing>";
    return file.readAll();
}

// Writes a test file; false when it cannot be written whole.
inline bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Whether the application has been told to exit (QCoreApplication::exit())
// and its event loops are ending: an event loop started anew then returns -1
// at once; otherwise the probe runs until its own queued call ends it.
inline bool applicationExitRequested()
{
    QEventLoop probe;
    QTimer::singleShot(0, &probe, [&probe] { probe.exit(1); });
    return probe.exec() == -1;
}

// Checks on a file dialog, made before it is answered.
using FileDialogCheck = std::function<void(QFileDialog*)>;

// The answer to a file dialog: `check` run on it, then `path` typed into it
// and accepted (chooseInFileDialog), or the dialog cancelled when `path` is
// empty. A dialog that refuses the name is closed and the test fails.
inline ModalAnswers::Answer chooseFile(const QString& path, const FileDialogCheck& check = {})
{
    return [path, check](QWidget* window) {
        auto* dialog = qobject_cast<QFileDialog*>(window);
        if (!dialog) {
            ModalAnswers::dismiss(window);
            QFAIL("a file dialog was expected");
        }
        if (check)
            check(dialog);
        if (path.isEmpty() || QTest::currentTestFailed()) {
            dialog->reject();
            return;
        }
        chooseInFileDialog(dialog, path);
        if (dialog->isVisible()) { // refused the name: leave instead of hanging
            dialog->reject();
            QFAIL("the dialog did not accept the file name");
        }
    };
}

class MainWindowTestBase : public QObject {
protected:
    void prepareTestCase()
    {
        installFontSubstitutions();
        QVERIFY(m_settings.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settings.path());
    }
    void openWindow()
    {
        m_window = std::make_unique<Form1>();
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }

    template <class T> T* child(const char* name) const
    {
        T* found = m_window->findChild<T*>(QString::fromLatin1(name));
        if (!found)
            qFatal("missing control %s", name);
        return found;
    }
    void click(const char* buttonName)
    {
        QTest::mouseClick(child<MyButton>(buttonName), Qt::LeftButton);
    }
    // Clicks the button with every modal window it opens answered by
    // `answers`: the number of windows seen, or -1 when one came unasked or
    // an answer was left over.
    int clickAnswering(const char* buttonName, const ModalAnswers& answers)
    {
        click(buttonName);
        return answers.unexpected() == 0 && answers.allAnswered() ? answers.seen() : -1;
    }
    // 新 建, 打 开, a history entry, a drop, 退 出 and closing the window first
    // ask whether to save the boxes when they hold unsaved changes. For tests
    // about what such a command does next: queues the answer 否 when the
    // question will come, and returns the number of windows that adds (0 or 1).
    int answerDiscardQuestion(ModalAnswers& answers)
    {
        if (!m_window->hasUnsavedChanges())
            return 0;
        answers.expect<QMessageBox>(
            [](QMessageBox* question) { question->button(QMessageBox::No)->click(); });
        return 1;
    }
    // 保 存 with `path` chosen in its dialog (after `check`), and the message
    // box that follows read into `message` when one is given: the number of
    // modal windows seen, or -1 as clickAnswering().
    int saveAs(const QString& path, MessageSeen* message = nullptr,
               const FileDialogCheck& check = {})
    {
        ModalAnswers answers;
        answers.expect(chooseFile(path, check));
        if (message)
            answers.expect(readAndAnswerMessage(message));
        return clickAnswering("Command1", answers);
    }
    // 打 开 the same way, the question about unsaved changes answered 否 and
    // not counted.
    int open(const QString& path, MessageSeen* message = nullptr, const FileDialogCheck& check = {})
    {
        ModalAnswers answers;
        const int asked = answerDiscardQuestion(answers);
        answers.expect(chooseFile(path, check));
        if (message)
            answers.expect(readAndAnswerMessage(message));
        const int seen = clickAnswering("Command6", answers);
        return seen < 0 ? seen : seen - asked;
    }

    QLineEdit* box(const char* name) const { return child<QLineEdit>(name); }
    QPlainTextEdit* survey() const { return child<QPlainTextEdit>("Text1"); }

    // The three header boxes and the survey box.
    void fill(const QString& wellNo, const QString& date, const QString& op, const QString& text)
    {
        box("Text2")->setText(wellNo);
        box("Text3")->setText(date);
        box("Text4")->setText(op);
        survey()->setPlainText(text);
    }
    QString boxes() const
    {
        return box("Text2")->text() + QLatin1Char('|') + box("Text3")->text() + QLatin1Char('|') +
               box("Text4")->text() + QLatin1Char('|') + survey()->toPlainText();
    }
    QString settingsFile() const { return m_settings.path() + QStringLiteral("/Demo3.conf"); }

    QTemporaryDir m_settings;
    std::unique_ptr<Form1> m_window;
};

} // namespace norvessa::test
