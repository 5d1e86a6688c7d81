#include "save_file_dialog.h"

#include <QFile>
#include <QFileInfo>
#include <QLineEdit>

#include "file_dialog_kind.h"
#include "file_list_formats.h"
#include "file_name_quote.h"
#include "fileio/atomic_file.h"
#include "program_dialogs.h"

namespace norvessa {

SaveFileDialog::SaveFileDialog(QWidget* owner, const QString& title, const QStringList& nameFilters,
                               const QString& startFolder)
    : QFileDialog(owner)
{
    setWindowTitle(title);
    // Qt's own dialog on Linux (the same on every desktop, driveable from
    // tests and scripted sessions), the system's on Windows.
    setOption(QFileDialog::DontUseNativeDialog, useQtFileDialogs());
    if (useQtFileDialogs())
        formatFileListInDefaultLocale(*this);
    setOption(QFileDialog::DontConfirmOverwrite);
    setAcceptMode(QFileDialog::AcceptSave);
    setFileMode(QFileDialog::AnyFile);
    setNameFilters(nameFilters);
    if (!nameFilters.isEmpty())
        selectNameFilter(nameFilters.constFirst());
    setDirectory(startFolder);
}

void SaveFileDialog::proposeFileName(const QString& name)
{
    selectFile(name);
    m_selectProposal = !name.isEmpty();
}

void SaveFileDialog::showEvent(QShowEvent* event)
{
    QFileDialog::showEvent(event);
    if (!m_selectProposal)
        return;
    m_selectProposal = false;
    if (auto* nameBox = findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        nameBox->selectAll();
}

void SaveFileDialog::accept()
{
    if (typedFileNameHasQuote(*this)) {
        showProgramMessage(this, fileNameQuoteMessage());
        return;
    }
    QFileDialog::accept();
}

QString runSaveFileDialog(SaveFileDialog& dialog,
                          const std::function<QString(const QString&)>& complete)
{
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    const QString path = complete(dialog.selectedFiles().constFirst());
    QWidget* owner = dialog.parentWidget();
    // What the writer would refuse (a folder, a FIFO, a read-only file) is
    // refused now, before a question whose Yes could not be carried out.
    const WriteRefusal refusal = writeRefusalOf(QFile::encodeName(path).toStdString());
    if (refusal != WriteRefusal::None) {
        showProgramMessage(owner,
                           saveFailedMessage(path, QString::fromUtf8(refusalReason(refusal))));
        return {};
    }
    // A link counts as there even when it points nowhere: writing replaces it.
    const QFileInfo target(path);
    if ((target.exists() || target.isSymLink()) && !askToReplace(owner, path))
        return {};
    return path;
}

} // namespace norvessa
