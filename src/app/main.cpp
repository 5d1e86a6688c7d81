// norvessa: the desktop program.

#include "mainwin/main_window.h"
#include "widgets/fonts.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    norvessa::installFontSubstitutions();
    norvessa::Form1 window;
    window.show();
    return QApplication::exec();
}
