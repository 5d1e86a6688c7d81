#include "well_file.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QStringEncoder>

namespace norvessa {

namespace {

const char* const WellFileEncoding = "GB18030";

QStringList wellFileFilters()
{
    return {QStringLiteral("文本文件 (*.TXT)"), QStringLiteral("所有文件 (*.*)")};
}

// Both dialogs are Qt's own widget dialogs: the same on every desktop, and
// driveable from tests and scripted sessions.
void prepareDialog(QFileDialog& dialog, const QString& title)
{
    dialog.setWindowTitle(title);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setNameFilters(wellFileFilters());
    dialog.selectNameFilter(wellFileFilters().constFirst());
    dialog.setDirectory(wellFileStartFolder());
}

QString chosenPath(QFileDialog& dialog)
{
    if (dialog.exec() != QDialog::Accepted)
        return {};
    const QStringList files = dialog.selectedFiles();
    return files.isEmpty() ? QString() : files.constFirst();
}

} // namespace

QString withTxtSuffix(const QString& path)
{
    if (path.endsWith(QStringLiteral(".txt"), Qt::CaseSensitive))
        return path;
    return path + QStringLiteral(".txt");
}

QString wellFileStartFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QDir(documents).exists())
        return documents;
    return QDir::homePath();
}

QString askSaveWellFilePath(QWidget* owner)
{
    QFileDialog dialog(owner);
    prepareDialog(dialog, QStringLiteral("保存文件的路径及文件名..."));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    return chosenPath(dialog);
}

QString askOpenWellFilePath(QWidget* owner)
{
    QFileDialog dialog(owner);
    prepareDialog(dialog, QStringLiteral("打开文件"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return chosenPath(dialog);
}

bool writeWellFile(const QString& path, const std::string& text, QString* error)
{
    QStringEncoder encoder(WellFileEncoding);
    if (!encoder.isValid()) {
        if (error)
            *error = QStringLiteral("系统不支持 GB18030 编码");
        return false;
    }
    const QByteArray bytes = encoder.encode(QString::fromStdString(text));

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    if (file.write(bytes) != bytes.size()) {
        if (error)
            *error = file.errorString();
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

std::optional<WellFileContent> readWellFile(const QString& path, QString* error)
{
    const auto fail = [&](const QString& reason) -> std::optional<WellFileContent> {
        if (error)
            *error = reason;
        return std::nullopt;
    };

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(file.errorString());
    if (file.size() > MaxWellFileBytes)
        return fail(QStringLiteral("文件太大，不是井数据文件"));
    const QByteArray bytes = file.read(MaxWellFileBytes + 1);
    const bool readFailed = file.error() != QFileDevice::NoError;
    const QString readError = file.errorString();
    file.close();
    if (readFailed)
        return fail(readError);
    if (bytes.size() > MaxWellFileBytes)
        return fail(QStringLiteral("文件太大，不是井数据文件"));

    QStringDecoder decoder(WellFileEncoding);
    if (!decoder.isValid())
        return fail(QStringLiteral("系统不支持 GB18030 编码"));
    QString text = decoder.decode(bytes);
    if (decoder.hasError()) {
        // Not GB18030. A file edited by hand on a UTF-8 desktop is still
        // taken as it was meant; anything else keeps GB18030's replacements.
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString asUtf8 = utf8.decode(bytes);
        if (!utf8.hasError())
            text = asUtf8;
    }

    std::optional<WellFileContent> content = parseWellFile(text.toStdString());
    if (!content)
        return fail(QStringLiteral("文件不完整：最后一组数据不足三项（井深、井斜、方位）"));
    return content;
}

} // namespace norvessa
