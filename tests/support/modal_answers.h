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
// - Answers are given in order, one to each modal window that shows. A window
//   of another kind than the answer's type is closed and the test fails.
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
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <deque>
#include <functional>
#include <utility>

namespace norvessa::test {

class ModalAnswers final : public QObject {
public:
    using Answer = std::function<void(QWidget*)>;

    ModalAnswers()
    {
        m_timer.setInterval(5);
        connect(&m_timer, &QTimer::timeout, this, &ModalAnswers::poll);
        m_timer.start();
    }

    ModalAnswers(const ModalAnswers&) = delete;
    ModalAnswers& operator=(const ModalAnswers&) = delete;

    ~ModalAnswers() override
    {
        m_timer.stop();
        if (m_answered)
            m_answered->removeEventFilter(this);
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
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_answered && event->type() == QEvent::Hide) {
            m_answered->removeEventFilter(this);
            m_answered = nullptr;
        }
        return false;
    }

private:
    struct Pending {
        QString kind;
        Answer answer;
    };

    void poll()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == m_ignored || !modal->isVisible())
            return;
        if (modal == m_answered) {
            if (m_answeredFor.hasExpired(30000)) {
                m_problems << QStringLiteral("a %1 stayed open after its answer")
                                  .arg(QString::fromLatin1(modal->metaObject()->className()));
                m_answered = nullptr;
                dismiss(modal);
            }
            return;
        }
        if (m_answered)
            m_answered->removeEventFilter(this);
        m_answered = modal;
        modal->installEventFilter(this); // a window shown again counts again
        m_answeredFor.start();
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

    QTimer m_timer;
    std::deque<Pending> m_answers;
    QPointer<QWidget> m_answered;
    QElapsedTimer m_answeredFor;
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

// Chooses `path` in a file dialog as if typed into its name box and accepted.
inline void chooseInFileDialog(QFileDialog* dialog, const QString& path)
{
    dialog->selectFile(path);
    static_cast<QDialog*>(dialog)->accept(); // the dialog's own checks run
}

} // namespace norvessa::test
