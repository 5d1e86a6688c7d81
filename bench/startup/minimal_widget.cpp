// The smallest Qt Widgets program: one empty QWidget of the main window's
// size, shown. bench/startup/run.sh measures its time to the first painted
// window beside norvessa's.

#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("minimal"));
    window.resize(338, 446);
    window.show();
    return QApplication::exec();
}
