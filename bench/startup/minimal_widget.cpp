// The smallest Qt Widgets program: one empty QWidget of the main window's
// size, shown near the screen centre as norvessa's main window is.
// bench/startup/run.sh measures its time to the first painted window beside
// norvessa's.

#include <QApplication>
#include <QScreen>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("minimal"));
    window.resize(338, 446);
    window.move(QGuiApplication::primaryScreen()->geometry().center() - window.rect().center());
    window.show();
    return QApplication::exec();
}
