#include "view_window.h"

#include <QApplication>
#include <QEvent>
#include <QPalette>
#include <QScreen>

#include "widgets/mic_title_bar.h"
#include "widgets/twips.h"

namespace norvessa {

void setUpViewWindow(QDialog* window, const QString& caption, const QIcon& icon, int widthTwips,
                     int heightTwips, const QColor& background)
{
    // Qt::Tool keeps the window out of the task bar; exec() keeps it modal.
    // The hints give the title bar its minimise and maximise buttons.
    window->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowMaximizeButtonHint);
    window->setWindowTitle(caption);
    window->setWindowIcon(icon);
    window->resize(twipsToPixels(widthTwips), twipsToPixels(heightTwips));

    QPalette pal = window->palette();
    pal.setColor(QPalette::Window, background);
    window->setPalette(pal);
    window->setAutoFillBackground(true);

    const QWidget* opener = window->parentWidget();
    const QScreen* screen = opener ? opener->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        QRect frame(QPoint(), window->size());
        frame.moveCenter(screen->availableGeometry().center());
        window->move(frame.topLeft());
    }

    new MicTitleBar(window);
}

bool ActivationTracker::rebuildOn(const QDialog* window, QEvent::Type type)
{
    switch (type) {
    case QEvent::Show:
    case QEvent::WindowActivate:
        if (m_stale) {
            m_stale = false;
            return true;
        }
        return false;
    case QEvent::WindowDeactivate:
        // By now the application's active window is the one taking over; none
        // means the user went to another application.
        if (const QWidget* next = QApplication::activeWindow(); next && next != window)
            m_stale = true;
        return false;
    default:
        return false;
    }
}

} // namespace norvessa
