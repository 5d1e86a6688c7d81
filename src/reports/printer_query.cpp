#include "printer_query.h"

#include <sstream>

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>

namespace norvessa {

namespace {

constexpr const char* HelperName = "norvessa-printer-query";

// The helper's steps each wait at most CupsPrinter's timeout: connecting,
// the destination, its state, its media information and its A4 media.
constexpr int HelperWaitMs = 5 * CupsPrinter::DefaultTimeoutMs + 2000;

} // namespace

std::string printerQueryHelper()
{
    if (!QCoreApplication::instance())
        return {};
    const QString folder = QCoreApplication::applicationDirPath();
    for (const QString& candidate :
         {folder + QStringLiteral("/" NORVESSA_LIBEXEC_FROM_BIN "/") + QLatin1String(HelperName),
          folder + QLatin1Char('/') + QLatin1String(HelperName)}) {
        const QFileInfo info(candidate);
        if (info.isFile() && info.isExecutable())
            return info.absoluteFilePath().toStdString();
    }
    return {};
}

bool parsePrinterQueryOutput(const std::string& output, PrinterQueryResult* result)
{
    std::istringstream in(output);
    std::string word, name, figures;
    if (!std::getline(in, word) || word != "printer" || !std::getline(in, name) ||
        !std::getline(in, figures))
        return false;
    std::istringstream numbers(figures);
    int given = 0;
    CupsMedia media;
    if (!(numbers >> given >> media.width >> media.length >> media.left >> media.right >>
          media.top >> media.bottom) ||
        (given != 0 && given != 1))
        return false;
    numbers >> std::ws;
    if (!numbers.eof())
        return false;
    result->answer = PrinterQueryAnswer::Printer;
    result->name = name;
    result->mediaGiven = given == 1;
    if (result->mediaGiven)
        result->media = media;
    return true;
}

PrinterQueryResult queryDefaultPrinter(const std::string& helper)
{
    PrinterQueryResult result;
    if (helper.empty())
        return result;
    QProcess process;
    process.setProgram(QString::fromStdString(helper));
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(QIODevice::ReadOnly);
    if (!process.waitForStarted(HelperWaitMs))
        return result;
    if (!process.waitForFinished(HelperWaitMs)) {
        // A server that keeps the helper waiting beyond every step's
        // timeout: no printer, as the same wait here would have said.
        process.kill();
        process.waitForFinished(CupsPrinter::DefaultTimeoutMs);
        result.answer = PrinterQueryAnswer::NoPrinter;
        return result;
    }
    if (process.exitStatus() != QProcess::NormalExit)
        return result;
    if (process.exitCode() == 3) {
        result.answer = PrinterQueryAnswer::NoPrinter;
        return result;
    }
    if (process.exitCode() != 0 ||
        !parsePrinterQueryOutput(process.readAllStandardOutput().toStdString(), &result))
        result = PrinterQueryResult();
    return result;
}

} // namespace norvessa
