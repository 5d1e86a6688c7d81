#include "file_name_quote.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QString>

namespace norvessa {

bool typedFileNameHasQuote(const QFileDialog& dialog)
{
    // The name box is the dialog's only line edit of that name.
    const QLineEdit* nameBox = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    return nameBox && nameBox->text().contains(QLatin1Char('"'));
}

QString fileNameQuoteMessage()
{
    return QStringLiteral("文件名中不能含有双引号(\")");
}

} // namespace norvessa
