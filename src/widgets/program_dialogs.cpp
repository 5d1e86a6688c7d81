/*
 * Builds the program's modal message boxes, the export commands' save prompt and the texts they
 * show. Both kinds of box are fitted after their text and buttons are set and before they run, and
 * each path put into a message here goes through pathForMessage. askSaveFilePath picks a start
 * folder and hands its dialog to runSaveFileDialog, which calls back into this code for the
 * refusal message and the replace question.
 */
#include "program_dialogs.h"

#include "system_reasons.h"

#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QStandardPaths>

#include "message_box_fit.h"
#include "save_file_dialog.h"

namespace norvessa {

namespace {

QString startFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // QDir takes an empty path as the current folder, which would pass exists(), so emptiness is
    // tested first.
    if (!documents.isEmpty() && QDir(documents).exists())
        return documents;
    return QDir::homePath();
}

} // namespace

QString programTitle()
{
    return QStringLiteral("Norvessa");
}

void showProgramMessage(QWidget* owner, const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, programTitle(), text, QMessageBox::Ok, owner);
    fitProgramMessageBox(box);
    box.exec();
}

bool askProgramQuestion(QWidget* owner, const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, programTitle(), text, QMessageBox::Yes | QMessageBox::No,
                    owner);
    box.setDefaultButton(QMessageBox::No);
    fitProgramMessageBox(box);
    // Anything but Yes counts as a refusal.
    return box.exec() == QMessageBox::Yes;
}

QString pathForMessage(const QString& path)
{
    const QString shown = QDir::toNativeSeparators(path);
    if (shown.size() <= MaxMessagePathChars)
        return shown;
    // Cut between whole characters: never inside a surrogate pair.
    const qsizetype keep = (MaxMessagePathChars - 1) / 2;
    // With the limit at 120, keep is 59: a 200-character path keeps 0 to 58 and 141 to 199, 119
    // characters with the ellipsis. Splitting a pair drops one more unit on that side.
    qsizetype headEnd = keep;
    if (shown.at(headEnd - 1).isHighSurrogate())
        --headEnd;
    qsizetype tailStart = shown.size() - keep;
    if (shown.at(tailStart).isLowSurrogate())
        ++tailStart;
    return shown.left(headEnd) + QChar(0x2026) + shown.mid(tailStart);
}

QString saveFailedMessage(const QString& path, const QString& reason)
{
    return QStringLiteral("无法保存文件：") + pathForMessage(path) + QLatin1Char('\n') +
           reasonInChinese(reason);
}

bool askToReplace(QWidget* owner, const QString& path)
{
    return askProgramQuestion(owner, pathForMessage(QFileInfo(path).fileName()) +
                                         QStringLiteral(" 已存在。\n要替换它吗？"));
}

QString askSaveFilePath(QWidget* owner, const QString& title, const QStringList& nameFilters,
                        const QString& suffix)
{
    SaveFileDialog dialog(owner, title, nameFilters, startFolder());
    return runSaveFileDialog(dialog, [&suffix](const QString& chosen) {
        // For ".pdf", "a.PDF" stays as it is and "a.txt" becomes "a.txt.pdf".
        return chosen.endsWith(suffix, Qt::CaseInsensitive) ? chosen : chosen + suffix;
    });
}

} // namespace norvessa
