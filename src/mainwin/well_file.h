#pragma once

// The well file on disk: GB18030 text (as written; other encodings are read,
// see fileio/text_decoding.h) in the engine's record format
// (engine/well_file_format.h), written atomically and read all at once.
// The dialogs that pick the file live here too, so the main window's save and
// open commands stay short.

#include "engine/well_file_format.h"

#include <optional>

#include <QString>

class QWidget;

namespace norvessa {

// The ".txt" rule of the save command: a path whose last four characters are
// not exactly ".txt" (case-sensitive) gets ".txt" appended, so WELL.TXT
// becomes WELL.TXT.txt.
QString withTxtSuffix(const QString& path);

// Folder the open dialog starts in, and the save dialog before any well file
// was saved or opened: the user's documents folder, or the home folder when
// there is none.
QString wellFileStartFolder();

// The save dialog ("保存文件的路径及文件名...", a SaveFileDialog): the path to
// write, the chosen name with the ".txt" rule applied. A name holding a double
// quote is refused in the dialog, a target the writer would refuse (a folder,
// a FIFO, a read-only file) gets a message, and an existing file is replaced
// only when the user says so.
// It starts in `folder` with `proposedName` typed in as the file name.
// Empty when cancelled or refused.
QString askSaveWellFilePath(QWidget* owner, const QString& folder, const QString& proposedName);

// The open dialog ("打开文件"); only existing files. Empty when cancelled.
QString askOpenWellFilePath(QWidget* owner);

// The header record has no escape for a double quote: such a text would not
// read back. The message for the first header box holding one, e.g.
// "井号中不能含有双引号(\")"; for one holding a character the file's GB18030
// cannot store, "井号中含有文件无法保存的字符"; for a header line too long to be read back,
// "井号、时间和操作员合计不能超过992个字符"; an empty text when the header can be
// saved.
QString headerQuoteProblem(const WellFileHeader& header);

// Why the well's design cannot be saved: wellDesignFileFault()'s reason, or
// "靶点名称中含有文件无法保存的字符" for a target name holding a character the
// file's GB18030 cannot store; an empty text when it can be saved.
QString designSaveProblem(const WellDesign& design);

// Writes `text` (UTF-8) as GB18030 to `path` atomically: every write and the
// flush are checked, and on any failure the old file stays byte for byte and
// no temporary is left. On failure returns false and the reason in `error`.
bool writeWellFile(const QString& path, const std::string& text, QString* error);

// Reads and checks the whole file. Only regular files are read (a FIFO or a
// device is refused at once). The text is decoded by decodeText() and loses
// its format characters. Nothing when it cannot be read, is empty, is too
// large to be a well file, is UTF-16 without a mark or holds a NUL ("文件的编码
// 无法识别（UTF-16 或含有空字符）"), has a line of more than
// MaxSurveyLineChars characters ("第N行太长", N counted from 1 in the file),
// has a facts record that cannot be read ("文件的井信息一行…无法读取"),
// holds a design that cannot be read ("文件中的设计轨道或靶点无法读取"), or
// ends inside a triple; `error` then says why.
std::optional<WellFileContent> readWellFile(const QString& path, QString* error);

// Largest file readWellFile accepts (a survey of thousands of stations is a
// few hundred kilobytes; anything near this is not a well file).
constexpr qint64 MaxWellFileBytes = 16 * 1024 * 1024;

} // namespace norvessa
