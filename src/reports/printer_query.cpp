/*
 * Asks a separate helper process for the default printer and turns its exit status and three
 * output lines into a PrinterQueryResult. A caller that can block uses queryDefaultPrinter; one
 * with an event loop calls startPrinterQuery and, once the process has ended or run out of time,
 * printerQueryOutcome. Nothing is kept between calls, and the QProcess stays the caller's.
 */
#include "printer_query.h"

#include <sstream>

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>

namespace norvessa {

namespace {

constexpr const char* HelperName = "norvessa-printer-query";

} // namespace

std::string printerQueryHelper()
{
    // applicationDirPath() needs the application object; without one the path is empty, which
    // queryDefaultPrinter answers with Unavailable.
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
    // Seven integers in the helper's order: "1 21000 29700 300 300 400 400" gives given = 1, width
    // 21000 and bottom 400.
    if (!(numbers >> given >> media.width >> media.length >> media.left >> media.right >>
          media.top >> media.bottom) ||
        (given != 0 && given != 1))
        return false;
    // Only trailing blanks may follow; an eighth figure is refused.
    numbers >> std::ws;
    if (!numbers.eof())
        return false;
    // Written only after every check, so refused output leaves the caller's result untouched.
    result->answer = PrinterQueryAnswer::Printer;
    result->name = name;
    result->mediaGiven = given == 1;
    if (result->mediaGiven)
        result->media = media;
    return true;
}

PrinterQueryResult printerQueryOutcome(QProcess& process, bool finishedInTime)
{
    PrinterQueryResult result;
    if (!finishedInTime) {
        // A server that keeps the helper waiting beyond every step's
        // timeout: no printer, as the same wait here would have said.
        process.kill();
        // Gives the killed helper time to end before the QProcess can be destroyed.
        process.waitForFinished(CupsPrinter::DefaultTimeoutMs);
        result.answer = PrinterQueryAnswer::NoPrinter;
        return result;
    }
    // A crashed helper leaves the default answer, Unavailable, rather than NoPrinter.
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

void startPrinterQuery(QProcess& process, const std::string& helper)
{
    process.setProgram(QString::fromStdString(helper));
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(QIODevice::ReadOnly);
}

PrinterQueryResult queryDefaultPrinter(const std::string& helper)
{
    if (helper.empty())
        return {};
    QProcess process;
    startPrinterQuery(process, helper);
    if (!process.waitForStarted(PrinterQueryWaitMs))
        return {};
    return printerQueryOutcome(process, process.waitForFinished(PrinterQueryWaitMs));
}

} // namespace norvessa
