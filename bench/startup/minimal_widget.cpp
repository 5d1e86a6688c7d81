// The smallest Qt Widgets program: one empty QWidget of the main window's
// size, shown near the screen centre as norvessa's main window is.
// bench/startup/run.sh measures its time to the first painted window beside
// norvessa's.
//
// With --text the widget also shows one line of Chinese text in the face the
// program's "宋体" maps to, which separates the cost of loading a CJK font from
// the program's own start-up.

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QWidget>

#include <cstring>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("minimal"));
    window.resize(338, 446);
    window.move(QGuiApplication::primaryScreen()->geometry().center() - window.rect().center());
    if (argc > 1 && std::strcmp(argv[1], "--text") == 0) {
        auto* label = new QLabel(QStringLiteral("井号 计 算"), &window);
        label->setFont(QFont(QStringLiteral("AR PL UMing CN"), 12));
        label->move(8, 8);
    }
    window.show();
    return QApplication::exec();
}
