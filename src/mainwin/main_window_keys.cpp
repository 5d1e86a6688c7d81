// The keys of the main window's commands: Ctrl+N 新 建, Ctrl+O 打 开,
// Ctrl+S 保 存 and F5 计 算, wherever the focus is in the window. They run
// the commands exactly as the buttons do; while a window opened from here
// shows, they are the main window's no longer.

#include "main_window.h"

#include <QShortcut>

namespace norvessa {

void Form1::buildShortcuts()
{
    const auto key = [this](const char* name, const QKeySequence& sequence, auto command) {
        auto* shortcut = new QShortcut(sequence, this);
        shortcut->setObjectName(QString::fromLatin1(name));
        connect(shortcut, &QShortcut::activated, this, command);
    };
    key("keyNew", QKeySequence(Qt::CTRL | Qt::Key_N), [this] { newWell(); });
    key("keyOpen", QKeySequence(Qt::CTRL | Qt::Key_O), [this] { openWellFile(); });
    key("keySave", QKeySequence(Qt::CTRL | Qt::Key_S), [this] { saveWellFile(); });
    key("keyCompute", QKeySequence(Qt::Key_F5), [this] { js(); });
}

} // namespace norvessa
