// norvessa: the desktop program. One main window for the whole run; it ends
// with the exit command or when that window is closed.

#include "after_first_frame.h"
#include "command_line.h"
#include "font_preload.h"
#include "heap_blocks.h"
#include "mainwin/file_name_bytes.h"
#include "mainwin/main_window.h"
#include "reports/print_job.h"
#include "widgets/assets.h"
#include "widgets/fonts.h"
#include "widgets/menu_accessibility.h"
#include "widgets/program_style.h"
#include "widgets/qt_chinese.h"

#include <QApplication>
#include <QFont>

#include <cstdio>
#include <string>
#include <vector>

namespace {

void print(std::FILE* stream, const std::string& text)
{
    std::fputs(text.c_str(), stream);
    std::fflush(stream);
}

} // namespace

int main(int argc, char* argv[])
{
    // Before the first survey is read: its blocks of megabytes go back to the
    // system when freed.
    norvessa::keepLargeBlocksApart();
    // The command line is read before Qt connects to a display: --help and
    // --version print and end without one.
    const std::vector<std::string> args(argv + 1, argv + argc);
    const norvessa::ProgramCommandLine commandLine = norvessa::parseProgramCommandLine(args);
    switch (commandLine.action) {
    case norvessa::ProgramCommandLine::Action::Help:
        print(stdout, norvessa::programUsageText());
        return 0;
    case norvessa::ProgramCommandLine::Action::Version:
        print(stdout, norvessa::programVersionText(NORVESSA_VERSION));
        return 0;
    case norvessa::ProgramCommandLine::Action::UsageError:
        print(stderr, "norvessa: " + commandLine.error + "\n\n" + norvessa::programUsageText());
        return 2;
    case norvessa::ProgramCommandLine::Action::Run:
        break;
    }
    // Qt sees only its own options, never the file name.
    static std::vector<char*> qtArgv;
    qtArgv.push_back(argv[0]);
    for (const std::size_t index : commandLine.qtArguments)
        qtArgv.push_back(argv[index + 1]);
    qtArgv.push_back(nullptr);
    static int qtArgc = static_cast<int>(qtArgv.size()) - 1;

    // Every window shows Chinese text, so the first thing the windows need is
    // fontconfig's configuration and font cache (several milliseconds to
    // load). They load on a helper thread while Qt connects to the display.
    norvessa::FontPreload fontconfigLoader;

    // The menu bar is part of the main window's layout, under its caption, on
    // every desktop. Without this Qt would first ask the session bus whether a
    // desktop-wide menu service runs, and hand the menus to it if so.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    QApplication app(qtArgc, qtArgv.data());
    // No display name: Qt would add it to every window's title, and the main
    // window's title already begins with the program's name
    // ("Norvessa - 南堡-18.txt").
    QApplication::setApplicationName(QStringLiteral("norvessa"));
    QApplication::setStyle(new norvessa::ProgramStyle(QApplication::style()->name()));
    // Every menu shows its items to assistive technology each time it opens.
    norvessa::keepMenuItemsAccessible(&app);

    // The interface is Chinese whatever the desktop's language, so Qt's own
    // dialogs (file dialogs, message and input box buttons) are too, with
    // their sizes and dates. Without the translation files their labels stay
    // in English.
    norvessa::installQtChineseTexts();

    norvessa::installFontSubstitutions();
    // Finding the windows' font family is Qt's first use of fontconfig. Were
    // the helper still loading, Qt would load the whole configuration a second
    // time alongside it rather than wait for the rest.
    fontconfigLoader.wait();
    // The windows' own font is also the program's default (menus, dialogs), as
    // on a Chinese desktop. It spares every Chinese menu text a search for a
    // fallback font, which is a good part of the start-up time.
    QApplication::setFont(QFont(norvessa::windowFontFamily(), 9));
    norvessa::Form1 window;
    // The window icon is for the window manager's frame and task list, not
    // the window's picture: decoding its sizes and handing them to the window
    // system waits until the first frame is drawn.
    // So is the question for the default printer, whose answer the first
    // print preview would otherwise wait for.
    norvessa::afterFirstFrame(&window, [&window] {
        QApplication::setWindowIcon(norvessa::programIcon());
        window.setWindowIcon(norvessa::programIcon());
        norvessa::askDefaultPrinterInBackground();
    });
    window.show();
    // `norvessa FILE` (a file manager's "Open with") opens the file as 打 开
    // would, once the window is up, by the bytes the system gave.
    if (commandLine.file) {
        const QString path = norvessa::fileNameFromBytes(
            QByteArray::fromStdString(norvessa::absoluteFileArgument(*commandLine.file)));
        QMetaObject::invokeMethod(
            &window, [&window, path] { window.openWellFileAt(path); }, Qt::QueuedConnection);
    }
    return QApplication::exec();
}
