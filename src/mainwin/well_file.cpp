/*
 * Asks the user which well file to open or save, checks that a well can be written, and moves its
 * text between memory and disk. For saving, headerQuoteProblem and designSaveProblem return a
 * message, empty when nothing is wrong, while writeWellFile encodes the finished text and replaces
 * the file. Reading runs as a chain in readWellFile: bytes, decoded text, format characters
 * removed, line lengths, then the parser, with the first failing stage giving the message. The
 * header check repeats part of that chain, so the two have to change together.
 */
#include "well_file.h"

#include "engine/format_characters.h"
#include "engine/survey_line_rules.h"
#include "engine/well_file_kind.h"
#include "file_name_bytes.h"
#include "fileio/atomic_file.h"
#include "fileio/file_reading.h"
#include "fileio/text_decoding.h"
#include "widgets/file_dialog_kind.h"
#include "widgets/open_file_dialog.h"
#include "widgets/save_file_dialog.h"
#include "widgets/system_reasons.h"

#include <cstring>
#include <utility>

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QStandardPaths>

namespace norvessa {

namespace {

QStringList wellFileFilters()
{
    return {QStringLiteral("文本文件 (*.TXT)"), QStringLiteral("所有文件 (*.*)")};
}

// The open dialog is Qt's own widget dialog on Linux (the same on every
// desktop, driveable from tests and scripted sessions), the system's on
// Windows.
void prepareDialog(QFileDialog& dialog, const QString& title)
{
    dialog.setWindowTitle(title);
    dialog.setOption(QFileDialog::DontUseNativeDialog, useQtFileDialogs());
    dialog.setNameFilters(wellFileFilters());
    // Preselects the first filter, so the order of the list in wellFileFilters decides what the
    // dialog shows at first.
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
    // The empty test has to come first: QDir treats an empty path as the current folder, which
    // would pass exists().
    if (!documents.isEmpty() && QDir(documents).exists())
        return documents;
    return QDir::homePath();
}

QString askSaveWellFilePath(QWidget* owner, const QString& folder, const QString& proposedName)
{
    SaveFileDialog dialog(owner, QStringLiteral("保存文件的路径及文件名..."), wellFileFilters(),
                          folder);
    dialog.proposeFileName(proposedName);
    return runSaveFileDialog(dialog, withTxtSuffix);
}

QString askOpenWellFilePath(QWidget* owner)
{
    OpenFileDialog dialog(owner);
    prepareDialog(dialog, QStringLiteral("打开文件"));
    return chosenPath(dialog);
}

QString headerQuoteProblem(const WellFileHeader& header)
{
    // The rows hold references into `header`, and their order decides which box is named when
    // several have a problem.
    const struct {
        const std::string& text;
        const char* box;
    } boxes[] = {{header.wellNo, "井号"}, {header.date, "时间"}, {header.operatorName, "操作员"}};
    for (const auto& b : boxes) {
        if (b.text.find('"') != std::string::npos)
            return QString::fromUtf8(b.box) + QStringLiteral("中不能含有双引号(\")");
        // Only the yes or no of the conversion matters here; the encoded bytes are dropped and no
        // reason is asked for.
        if (!encodeWellFileText(b.text, nullptr))
            return QString::fromUtf8(b.box) + QStringLiteral("中含有文件无法保存的字符");
    }
    // The header record as the file will hold it, read as readWellFile reads
    // it: a line too long to be read back is not written.
    std::string line = formatWellFile(header, WellData{});
    // Removed before measuring because readWellFile does the same; otherwise characters that
    // vanish on reading would count towards the length.
    removeFormatCharacters(line);
    // The result is a line number counted from 1, so 0 means that no line is too long.
    if (firstOverlongLine(line) != 0)
        return QStringLiteral("井号、时间和操作员合计不能超过%1个字符").arg(MaxHeaderTextChars);
    return {};
}

QString designSaveProblem(const WellDesign& design)
{
    // The design's own fault is reported ahead of an unencodable target name, and only the first
    // problem found is returned.
    if (const std::optional<std::string> fault = wellDesignFileFault(design))
        return QString::fromStdString(*fault);
    for (const Target& target : design.targets) {
        if (!encodeWellFileText(target.name, nullptr))
            return QStringLiteral("靶点名称中含有文件无法保存的字符");
    }
    return {};
}

bool writeWellFile(const QString& path, const std::string& text, QString* error)
{
    std::string reason;
    const std::optional<std::string> bytes = encodeWellFileText(text, &reason);
    // The conversion is tested first, so text that cannot be encoded never reaches the disk.
    // Whichever step fails leaves its words in the same `reason`.
    if (!bytes || !writeFileAtomically(QFile::encodeName(path).toStdString(), *bytes, &reason)) {
        if (error)
            *error = QString::fromLocal8Bit(reason.c_str());
        return false;
    }
    return true;
}

std::optional<WellFileContent> readWellFile(const QString& path, QString* error)
{
    // Gives each failing stage a one-line return: it fills `error` when the caller passed one and
    // yields the empty result.
    const auto fail = [&](const QString& reason) -> std::optional<WellFileContent> {
        if (error)
            *error = reason;
        return std::nullopt;
    };

    // The name's own bytes: a name that is no UTF-8 still names its file.
    FileReadResult read = readRegularFile(fileNameBytes(path).toStdString(),
                                          static_cast<std::size_t>(MaxWellFileBytes));
    // Opening and reading failures carry a system error number that is put into words; the other
    // two are refusals by rule and have fixed messages.
    switch (read.failure) {
    case ReadFailure::None:
        break;
    case ReadFailure::CannotOpen:
    case ReadFailure::ReadError:
        return fail(reasonInChinese(QString::fromLocal8Bit(std::strerror(read.errorNumber))));
    case ReadFailure::NotRegularFile:
        return fail(QStringLiteral("不是普通文件（文件夹、管道或设备）"));
    case ReadFailure::TooLarge:
        return fail(QStringLiteral("文件太大，不是井数据文件"));
    }
    // A file of zero bytes gets its own message here instead of being judged by the decoder or the
    // parser.
    if (read.bytes.empty())
        return fail(QStringLiteral("文件是空的"));

    // The bytes are moved into the decoder, so `read.bytes` must not be used after this.
    DecodedText decoded = decodeText(std::move(read.bytes));
    switch (decoded.failure) {
    case DecodeFailure::None:
        break;
    case DecodeFailure::Unrecognised:
        return fail(QStringLiteral("文件的编码无法识别（UTF-16 或含有空字符）"));
    }
    // A reference into `decoded`: the text is edited in place, and `decoded` has to live until
    // parsing is done.
    std::string& text = decoded.text;
    removeFormatCharacters(text);
    // Zero ends the test as false; a result of 3 gives the message "第3行太长".
    if (const std::size_t tooLong = firstOverlongLine(text))
        return fail(QStringLiteral("第%1行太长").arg(tooLong));

    // The parser sets these to tell its failures apart. They are looked at only when no content
    // came back, facts before design; with neither set, the remaining cause reported is an
    // incomplete last triple.
    bool badFacts = false;
    bool badDesign = false;
    std::optional<WellFileContent> content = readWellOrSurveyFile(text, &badFacts, &badDesign);
    if (!content && badFacts)
        return fail(
            QStringLiteral("文件的井信息一行（连接点、方位基准、深度单位或补心海拔）无法读取"));
    if (!content && badDesign)
        return fail(QStringLiteral("文件中的设计轨道或靶点无法读取"));
    if (!content)
        return fail(QStringLiteral("文件不完整：最后一组数据不足三项（井深、井斜、方位）"));
    return content;
}

} // namespace norvessa
