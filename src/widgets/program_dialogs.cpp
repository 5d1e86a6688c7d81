#include "program_dialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QStandardPaths>

namespace norvessa {

namespace {

// Longest path shown in a message, in characters; longer ones keep their start
// and their file name.
constexpr int MaxShownPathLength = 120;

QString elidedPath(const QString& path)
{
    if (path.size() <= MaxShownPathLength)
        return path;
    const int keep = (MaxShownPathLength - 1) / 2;
    return path.left(keep) + QStringLiteral("…") + path.right(keep);
}

QString startFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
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
    box.exec();
}

bool askProgramQuestion(QWidget* owner, const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, programTitle(), text, QMessageBox::Yes | QMessageBox::No,
                    owner);
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

QString saveFailedMessage(const QString& path, const QString& reason)
{
    return QStringLiteral("无法保存文件：%1\n%2").arg(elidedPath(path), reason);
}

QString askSaveFilePath(QWidget* owner, const QString& title, const QStringList& nameFilters,
                        const QString& suffix)
{
    QFileDialog dialog(owner);
    dialog.setWindowTitle(title);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(nameFilters);
    dialog.setDirectory(startFolder());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    QString path = dialog.selectedFiles().constFirst();
    if (path.endsWith(suffix, Qt::CaseInsensitive))
        return path; // the dialog has asked about this very name
    path += suffix;
    if (QFileInfo::exists(path) &&
        !askProgramQuestion(
            owner, QStringLiteral("%1 已存在。\n要替换它吗？").arg(QFileInfo(path).fileName())))
        return {};
    return path;
}

} // namespace norvessa
