/*
 * Puts a proxy model over the file dialog's own model that rewrites the display text of the size
 * and date columns and passes everything else through.
 */
#include "file_list_formats.h"

#include <QDateTime>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLocale>

namespace norvessa {

namespace {

// Columns of QFileSystemModel.
constexpr int SizeColumn = 1;
constexpr int DateColumn = 3;

class DefaultLocaleFileList final : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override
    {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        // Sorting, icons and alignment use other roles or columns and keep the source's answers,
        // as does any source that is not a QFileSystemModel.
        if (!files || role != Qt::DisplayRole ||
            (index.column() != SizeColumn && index.column() != DateColumn))
            return QIdentityProxyModel::data(index, role);
        // The index belongs to this proxy, while fileInfo needs one of the source model's, hence
        // the mapping.
        const QFileInfo info = files->fileInfo(mapToSource(index));
        const QLocale locale; // the program's default
        if (index.column() == SizeColumn)
            return info.isDir() ? QIdentityProxyModel::data(index, role)
                                : QVariant(locale.formattedDataSize(info.size()));
        return locale.toString(info.lastModified(), QLocale::ShortFormat);
    }
};

} // namespace

void formatFileListInDefaultLocale(QFileDialog& dialog)
{
    // Parented to the dialog, so the proxy is deleted with it.
    dialog.setProxyModel(new DefaultLocaleFileList(&dialog));
}

} // namespace norvessa
