#include "open_file_dialog.h"

#include "file_dialog_kind.h"
#include "file_list_formats.h"
#include "file_name_quote.h"
#include "program_dialogs.h"

namespace norvessa {

OpenFileDialog::OpenFileDialog(QWidget* owner) : QFileDialog(owner)
{
    setAcceptMode(QFileDialog::AcceptOpen);
    setFileMode(QFileDialog::ExistingFile);
    setOption(QFileDialog::DontUseNativeDialog, useQtFileDialogs());
    if (useQtFileDialogs())
        formatFileListInDefaultLocale(*this);
}

void OpenFileDialog::accept()
{
    if (typedFileNameHasQuote(*this)) {
        showProgramMessage(this, fileNameQuoteMessage());
        return;
    }
    QFileDialog::accept();
}

} // namespace norvessa
