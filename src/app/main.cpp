// norvessa: the desktop program. One main window for the whole run; it ends
// with the exit command or when that window is closed.

#include "font_preload.h"
#include "mainwin/main_window.h"
#include "widgets/assets.h"
#include "widgets/fonts.h"
#include "widgets/program_style.h"

#include <QApplication>
#include <QFileInfo>
#include <QFont>
#include <QLibraryInfo>
#include <QTranslator>

int main(int argc, char* argv[])
{
    // Every window shows Chinese text, so the first thing the windows need is
    // fontconfig's configuration and font cache (several milliseconds to
    // load). They load on a helper thread while Qt connects to the display.
    norvessa::FontPreload fontconfigLoader;

    // The menu bar is part of the main window's layout, under its caption, on
    // every desktop. Without this Qt would first ask the session bus whether a
    // desktop-wide menu service runs, and hand the menus to it if so.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("norvessa"));
    QApplication::setApplicationDisplayName(QStringLiteral("Norvessa"));
    QApplication::setWindowIcon(norvessa::programIcon());
    QApplication::setStyle(new norvessa::ProgramStyle(QApplication::style()->name()));

    // The interface is Chinese whatever the desktop's language, so Qt's own
    // dialogs (file dialogs, message and input box buttons) are too. Without
    // the translation files they stay in English.
    QTranslator qtTranslator;
    if (qtTranslator.load(QStringLiteral("qtbase_zh_CN"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTranslator);

    norvessa::installFontSubstitutions();
    // The windows' own font is also the program's default (menus, dialogs), as
    // on a Chinese desktop. It spares every Chinese menu text a search for a
    // fallback font, which is a good part of the start-up time.
    QApplication::setFont(QFont(QStringLiteral("宋体"), 9));
    // The main window's first text box is Qt's first use of fontconfig. Were
    // the helper still loading, Qt would load the whole configuration a second
    // time alongside it rather than wait for the rest.
    fontconfigLoader.wait();
    norvessa::Form1 window;
    window.show();
    // `norvessa FILE` (a file manager's "Open with") opens the file as 打 开
    // would, once the window is up.
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() > 1 && !arguments.at(1).isEmpty()) {
        const QString path = QFileInfo(arguments.at(1)).absoluteFilePath();
        QMetaObject::invokeMethod(
            &window, [&window, path] { window.openWellFileAt(path); }, Qt::QueuedConnection);
    }
    return QApplication::exec();
}
