#pragma once

// Answers the modal windows a command opens. A command that shows a modal
// window does not return until the window closes, so the answers are queued
// before the command runs and given from a timer inside the window's own
// event loop. Every modal window that appears is recorded; one for which no
// answer is queued is closed and counted as unexpected.

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <deque>
#include <functional>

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

    void expect(Answer answer) { m_answers.push_back(std::move(answer)); }

    int seen() const { return m_seen; }
    int unexpected() const { return m_unexpected; }
    bool allAnswered() const { return m_answers.empty(); }
    QStringList classesSeen() const { return m_classes; }

    // Closes a window the way its user would dismiss it.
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

private:
    void poll()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == m_last)
            return;
        m_last = modal;
        ++m_seen;
        m_classes.append(QString::fromLatin1(modal->metaObject()->className()));
        if (m_answers.empty()) {
            ++m_unexpected;
            dismiss(modal);
            return;
        }
        Answer answer = std::move(m_answers.front());
        m_answers.pop_front();
        answer(modal);
    }

    QTimer m_timer;
    std::deque<Answer> m_answers;
    QPointer<QWidget> m_last;
    int m_seen = 0;
    int m_unexpected = 0;
    QStringList m_classes;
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

} // namespace norvessa::test

#include <QFileDialog>

namespace norvessa::test {

// Chooses `path` in a file dialog as if typed into its name box and accepted.
inline void chooseInFileDialog(QFileDialog* dialog, const QString& path)
{
    dialog->selectFile(path);
    static_cast<QDialog*>(dialog)->accept(); // the dialog's own checks run
}

} // namespace norvessa::test
