/*
 * Asks for the PDF's path in a modal dialog, completes the suffix, and only then looks for an
 * existing file, so the replace question names the file that would really be overwritten. Nothing
 * is created or written here; an empty result covers cancelling as well as declining.
 */
#include "pdf_save_dialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QStandardPaths>

namespace norvessa {

namespace {

QString startFolder()
{
    // The platform may name a documents folder that was never created, so it is used only if it
    // exists; otherwise the dialog opens in the home folder.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QDir(documents).exists())
        return documents;
    return QDir::homePath();
}

bool confirmReplace(QWidget* owner, const QString& path)
{
    QMessageBox box(
        QMessageBox::NoIcon, QGuiApplication::applicationDisplayName(),
        QStringLiteral("文件 %1 已存在，要替换它吗？").arg(QDir::toNativeSeparators(path)),
        QMessageBox::Yes | QMessageBox::No, owner);
    // Enter keeps the old file, and so does Escape, which picks No.
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

} // namespace

QString withPdfSuffix(const QString& path)
{
    // "a.PDF" passes unchanged, while "a.txt" becomes "a.txt.pdf": another extension is kept, not
    // replaced.
    if (path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        return path;
    return path + QStringLiteral(".pdf");
}

QString askReportPdfPath(QWidget* owner)
{
    QFileDialog dialog(owner);
    dialog.setWindowTitle(QStringLiteral("存为PDF"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // The dialog would ask about the name as typed; the question is asked
    // below about the name the file really gets.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters({QStringLiteral("PDF 文件 (*.pdf)"), QStringLiteral("所有文件 (*.*)")});
    dialog.setDirectory(startFolder());
    if (dialog.exec() != QDialog::Accepted)
        return {};
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty() || files.constFirst().isEmpty())
        return {};
    const QString path = withPdfSuffix(files.constFirst());
    if (QFileInfo::exists(path) && !confirmReplace(owner, path))
        return {};
    return path;
}

} // namespace norvessa
