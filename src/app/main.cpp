// norvessa: the desktop program. One main window for the whole run; it ends
// with the exit command or when that window is closed.

#include "mainwin/main_window.h"
#include "widgets/assets.h"
#include "widgets/fonts.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("norvessa"));
    QApplication::setApplicationDisplayName(QStringLiteral("Norvessa"));
    QApplication::setWindowIcon(norvessa::programIcon());
    norvessa::installFontSubstitutions();
    norvessa::Form1 window;
    window.show();
    return QApplication::exec();
}
