#include "view_window.h"

#include <QApplication>
#include <QEvent>

#include "widgets/dialog_frame.h"

namespace norvessa {

void setUpViewWindow(QDialog* window, const QString& caption, const QIcon& icon, int widthTwips,
                     int heightTwips, const QColor& background)
{
    setUpDialogFrame(window, caption, icon, widthTwips, heightTwips, background,
                     Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint);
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
