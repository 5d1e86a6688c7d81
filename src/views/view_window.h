#pragma once

// Window chrome shared by the two result views: a borderless modal dialog kept
// out of the task bar, sized in twips, centred on its screen, with a solid
// background and the custom title bar, and rebuilt only when it becomes active
// on its first display or on a return from another window of the program (not
// when the user comes back from another application, which would lose the
// list or scroll position for nothing).

#include <QColor>
#include <QDialog>
#include <QEvent>
#include <QIcon>

namespace norvessa {

// Sets flags, caption, icon, size and background and places the title bar
// at 0,0 (it shows caption and icon).
void setUpViewWindow(QDialog* window, const QString& caption, const QIcon& icon, int widthTwips,
                     int heightTwips, const QColor& background);

// Decides when a view window rebuilds what it shows. Feed it the window's
// events; it answers true when the window should rebuild now.
class ActivationTracker {
public:
    bool rebuildOn(const QDialog* window, QEvent::Type type);
    // The window has just rebuilt on its own (on the return from the print
    // preview); the activation that follows need not do it again.
    void markFresh() { m_stale = false; }

private:
    bool m_stale = true;
};

} // namespace norvessa
