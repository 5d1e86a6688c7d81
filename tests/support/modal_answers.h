#pragma once

// Answers the modal windows that a command under test opens.
//
// A command that shows a modal window does not return until the window
// closes, so the answers are queued before the command runs and given from a
// timer inside the window's own event loop:
//
//     ModalAnswers answers;                          // a local of the test
//     QString prompt;
//     answers.expect<QInputDialog>([&](QInputDialog* dialog) {
//         prompt = dialog->labelText();
//         dialog->reject();
//     });
//     answers.expect(ModalAnswers::dismiss);          // any kind of window
//     command->trigger();                            // opens them in turn
//     QCOMPARE(answers.seen(), 2);
//
// - Answers are given in order, one to each modal window that shows, also to
//   a window that opens while an earlier answer runs (a question a dialog asks
//   from inside its accept()). A window of another kind than the answer's
//   type is closed and the test fails.
// - A window for which no answer is queued is closed (see dismiss()) and
//   counted as unexpected: the test fails unless it says allowUnexpected().
// - The polling lives exactly as long as the object, a local of the function
//   that runs the command. Its destructor stops it, drops the answers not given without
//   running them and fails the running test if there were any. So no answer
//   runs once its test function has returned, and answers may refer to the
//   test's locals.
// - ignore(window) leaves one modal window alone, for a window the test shows
//   modally itself.
// - An answer that leaves its window open for 30 s gets it closed for it, and
//   the test fails, instead of hanging the event loop.
//
// Checks (QCOMPARE, QVERIFY) inside an answer fail the test as usual; they
// only end the answer, so close the window before checking where that matters.

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEvent>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <deque>
#include <functional>
#include <utility>
#include <vector>

namespace norvessa::test {

class ModalAnswers final : public QObject {
public:
    using Answer = std::function<void(QWidget*)>;

    ModalAnswers() { schedulePoll(); }

    ModalAnswers(const ModalAnswers&) = delete;
    ModalAnswers& operator=(const ModalAnswers&) = delete;

    ~ModalAnswers() override
    {
        for (const Open& open : m_open)
            if (open.window)
                open.window->removeEventFilter(this);
        QStringList problems = m_problems;
        for (const Pending& pending : m_answers)
            problems << QStringLiteral("no modal window appeared for the answer expecting %1")
                            .arg(pending.kind);
        if (!m_unexpectedClasses.isEmpty() && !m_allowUnexpected)
            problems << QStringLiteral("unexpected modal windows: %1")
                            .arg(m_unexpectedClasses.join(QLatin1Char(' ')));
        m_answers.clear();
        if (problems.isEmpty())
            return;
        const QString text = problems.join(QStringLiteral("; "));
        if (QTest::currentTestFailed())
            qWarning("%s", qPrintable(text)); // one failure a test is enough
        else
            QTest::qFail(qPrintable(text), __FILE__, __LINE__);
    }

    // Queues the answer to the next modal window, which must be a T.
    template <typename T = QWidget, typename F> void expect(F&& answer)
    {
        m_answers.push_back(
            {QString::fromLatin1(T::staticMetaObject.className()),
             [this, answer = std::forward<F>(answer)](QWidget* window) mutable {
                 if (T* typed = qobject_cast<T*>(window)) {
                     answer(typed);
                     return;
                 }
                 m_problems << QStringLiteral("a %1 was expected, a %2 appeared")
                                   .arg(QString::fromLatin1(T::staticMetaObject.className()),
                                        QString::fromLatin1(window->metaObject()->className()));
                 dismiss(window);
             }});
    }

    void ignore(const QWidget* window) { m_ignored = window; }
    void allowUnexpected() { m_allowUnexpected = true; }

    // Modal windows seen so far, answered or not.
    int seen() const { return m_seen; }
    int unexpected() const { return static_cast<int>(m_unexpectedClasses.size()); }
    bool allAnswered() const { return m_answers.empty(); }
    // Class names of the windows seen, in order ("norvessa::yl", "QMessageBox").
    QStringList classesSeen() const { return m_classes; }

    // Closes a window the way its user would dismiss it: a message box by its
    // OK button, a dialog by rejecting it, any other window by closing it.
    static void dismiss(QWidget* window)
    {
        if (auto* box = qobject_cast<QMessageBox*>(window)) {
            if (QAbstractButton* ok = box->button(QMessageBox::Ok)) {
                ok->click();
                return;
            }
        }
        if (auto* dialog = qobject_cast<QDialog*>(window))
            dialog->reject();
        else
            window->close();
    }

protected:
    // A window that hides is done with; shown again it counts as a new one.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Hide) {
            for (auto it = m_open.begin(); it != m_open.end(); ++it) {
                if (it->window == watched) {
                    watched->removeEventFilter(this);
                    m_open.erase(it);
                    break;
                }
            }
        }
        return false;
    }

private:
    struct Pending {
        QString kind;
        Answer answer;
    };
    // A window that was given its answer and has not hidden since. A dialog
    // whose answer opens another one on top (a file dialog asking before it
    // replaces a file) is active again for a moment after the inner one
    // closes: it is not a new window then.
    struct Open {
        QPointer<QWidget> window;
        QElapsedTimer since;
    };

    // Every poll is a timer of its own, started before the answer runs: a
    // timer does not fire again while its own timeout is being handled, and
    // an answer may run a nested event loop that needs the next poll (a file
    // dialog asking, from inside its accept(), before it replaces a file).
    // Pending polls end with the object.
    void schedulePoll() { QTimer::singleShot(5, this, &ModalAnswers::poll); }

    void poll()
    {
        schedulePoll();
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == m_ignored || !modal->isVisible())
            return;
        m_open.erase(std::remove_if(m_open.begin(), m_open.end(),
                                    [](const Open& open) { return open.window.isNull(); }),
                     m_open.end());
        for (Open& open : m_open) {
            if (open.window != modal)
                continue;
            if (open.since.hasExpired(30000)) {
                m_problems << QStringLiteral("a %1 stayed open after its answer")
                                  .arg(QString::fromLatin1(modal->metaObject()->className()));
                open.since.start();
                dismiss(modal);
            }
            return;
        }
        m_open.push_back({modal, {}});
        m_open.back().since.start();
        modal->installEventFilter(this);
        ++m_seen;
        const QString className = QString::fromLatin1(modal->metaObject()->className());
        m_classes.append(className);
        if (m_answers.empty()) {
            m_unexpectedClasses.append(className);
            dismiss(modal);
            return;
        }
        Answer answer = std::move(m_answers.front().answer);
        m_answers.pop_front();
        answer(modal);
    }

    std::deque<Pending> m_answers;
    std::vector<Open> m_open;
    const QWidget* m_ignored = nullptr;
    bool m_allowUnexpected = false;
    int m_seen = 0;
    QStringList m_unexpectedClasses;
    QStringList m_classes;
    QStringList m_problems;
};

// What a message box showed, for checking after it was answered.
struct MessageSeen {
    bool isMessageBox = false;
    QString text;
    QString title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttonCount = 0;
    bool hasOk = false;
};

// An answer that records the message box into `seen` and closes it by OK.
inline ModalAnswers::Answer readAndAnswerMessage(MessageSeen* seen)
{
    return [seen](QWidget* window) {
        auto* box = qobject_cast<QMessageBox*>(window);
        seen->isMessageBox = box != nullptr;
        if (box) {
            seen->text = box->text();
            seen->title = box->windowTitle();
            seen->icon = box->icon();
            seen->buttonCount = static_cast<int>(box->buttons().size());
            seen->hasOk = box->button(QMessageBox::Ok) != nullptr;
        }
        ModalAnswers::dismiss(window);
    };
}

// Types `text` into `box` key by key, as its user does (QTest::keyClicks
// sends Latin-1 only; a character outside it, or a surrogate pair, goes as
// the text of one key).
inline void typeText(QWidget* box, const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.unicode() < 0x80) {
            QTest::keyClick(box, c.toLatin1());
            continue;
        }
        QString key(c);
        if (c.isHighSurrogate() && i + 1 < text.size())
            key += text.at(++i);
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, key, Qt::NoModifier);
    }
}

// Chooses `path` in a file dialog as its user does: types it into the name
// box and presses Return, so the dialog's own checks run. Typing waits until
// the box has the keyboard focus, which it gets when the dialog's window
// becomes active. selectFile() is no way to do it: it leaves a focused name
// box alone (it would overwrite what is being typed there), and whether the
// window is already active when the answer runs depends on the load of the
// machine.
inline void chooseInFileDialog(QFileDialog* dialog, const QString& path)
{
    auto* nameBox = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    QVERIFY2(nameBox, "the file dialog has no name box");
    dialog->activateWindow();
    QVERIFY2(QTest::qWaitFor([dialog] { return dialog->isActiveWindow(); }, 30000),
             "the file dialog never became the active window");
    if (!nameBox->hasFocus())
        nameBox->setFocus(Qt::MouseFocusReason); // a click into the box
    QVERIFY2(QTest::qWaitFor([nameBox] { return nameBox->hasFocus(); }, 30000),
             "the file dialog's name box never got the focus");
    QTest::keyClick(nameBox, Qt::Key_A, Qt::ControlModifier); // replaces what is there
    typeText(nameBox, path);
    QCOMPARE(nameBox->text(), path);
    QTest::keyClick(nameBox, Qt::Key_Return);
}

} // namespace norvessa::test
