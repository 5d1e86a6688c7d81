/*
 * Sets up a dialog in one pass, with the title bar last because it reads the flags, caption, icon
 * and width from the window while it is being built.
 */
#include "dialog_frame.h"

#include <QGuiApplication>
#include <QPalette>
#include <QScreen>

#include "mic_title_bar.h"
#include "twips.h"

namespace norvessa {

void setUpDialogFrame(QDialog* window, const QString& caption, const QIcon& icon, int widthTwips,
                      int heightTwips, const QColor& background, Qt::WindowFlags titleButtons)
{
    // Qt::Tool keeps the window out of the task bar; exec() keeps it modal.
    window->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | titleButtons);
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
        // The available area leaves out desktop panels. For example, a 400 x 300 window in an area
        // of 1920 x 1040 at 0,0 goes to 760,370.
        QRect frame(QPoint(), window->size());
        frame.moveCenter(screen->availableGeometry().center());
        window->move(frame.topLeft());
    }

    // The window is the bar's parent and deletes it, so no pointer is kept.
    new MicTitleBar(window);
}

} // namespace norvessa
