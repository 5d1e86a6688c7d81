#pragma once

// Answering a modal window from inside the exec() that shows it: the command
// under test does not return until the window closes, so the answer is given
// from a timer polling the event loop.

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <QtGlobal>

#include <functional>

namespace norvessa::test {

// Calls `answer` with the first visible modal window of type T other than
// `opener` once it shows. After `timeoutMs` without one it gives up with a
// warning (a loaded machine can be slow to bring a dialog up, so the limit is
// generous); the test's own checks then fail instead of waiting for ever.
template <typename T = QWidget>
void whenModalShows(std::function<void(T*)> answer, const QWidget* opener = nullptr,
                    int timeoutMs = 30000)
{
    auto* timer = new QTimer;
    timer->setInterval(5);
    QElapsedTimer clock;
    clock.start();
    QObject::connect(timer, &QTimer::timeout, [timer, opener, answer, clock, timeoutMs] {
        QWidget* modal = QApplication::activeModalWidget();
        T* window = qobject_cast<T*>(modal);
        if (window && modal != opener && modal->isVisible()) {
            timer->deleteLater();
            timer->stop();
            answer(window);
        } else if (clock.hasExpired(timeoutMs)) {
            timer->deleteLater();
            timer->stop();
            qWarning("no modal window of the expected kind appeared");
        }
    });
    timer->start();
}

} // namespace norvessa::test
