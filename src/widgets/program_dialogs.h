#pragma once

// The program's own small dialogs, alike in every window: a message with an
// OK button only, no icon and the program's title; a Yes/No question in the
// same style; and the save dialog of the export commands.

#include <QString>
#include <QStringList>

class QWidget;

namespace norvessa {

// Title of the program's message boxes.
QString programTitle();

// Shows `text` modally over `owner` with an OK button only.
void showProgramMessage(QWidget* owner, const QString& text);

// Asks a Yes/No question; true for Yes. No is the default, so Enter keeps files.
bool askProgramQuestion(QWidget* owner, const QString& text);

// A path as messages show it: native separators, and a path too long for a
// message box shortened in the middle with "…", so both its start and the
// file name stay readable.
QString pathForMessage(const QString& path);

// Longest path (in characters) that pathForMessage shows whole.
constexpr int MaxMessagePathChars = 120;

// The message of a failed save: "无法保存文件：<path>" and the reason on a line
// of its own, in Chinese where it is a common one (reasonInChinese).
QString saveFailedMessage(const QString& path, const QString& reason);

// Asks "<file name> 已存在。\n要替换它吗？"; true for Yes.
bool askToReplace(QWidget* owner, const QString& path);

// A save dialog (SaveFileDialog, starting in the documents folder) for a file
// that must end in `suffix` (".pdf", ".csv"): the suffix is appended when the
// chosen name does not end in it (in any case), a target the writer would
// refuse (a folder, a FIFO, a read-only file) is turned down with a message,
// and an existing file of that name is replaced only when the user says so.
// Empty when cancelled or refused.
QString askSaveFilePath(QWidget* owner, const QString& title, const QStringList& nameFilters,
                        const QString& suffix);

} // namespace norvessa
