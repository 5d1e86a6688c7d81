// Printing on Windows: the chosen (or the default) Windows printer through Qt's print
// support. The page loop draws onto the QPrinter itself, A4 portrait, its
// origin the corner of the printable area as on the CUPS path, and every step
// that can fail is checked, so a print either went to the spooler or the
// caller has the reason.
#include "print_job.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <QtGlobal>

namespace norvessa {

namespace {

// Qt's Windows print engine tells of a failed EndPage or EndDoc at the end of
// the document, and of drawing calls that failed, only in its log:
// QPainter::end() still succeeds and the printer's state goes back to Idle,
// although the spooler took no job (a queue that refuses jobs, a printer gone
// meanwhile). While one of these is alive, the engine's warnings (its
// messages name QWin32PrintEngine, Win32PrintEngine or QWin32PaintEngine)
// are noted, and still logged as before.
class PrintEngineWarnings {
public:
    PrintEngineWarnings() : m_previous(qInstallMessageHandler(&PrintEngineWarnings::note))
    {
        s_current = this;
    }
    ~PrintEngineWarnings()
    {
        s_current = nullptr;
        qInstallMessageHandler(m_previous);
    }
    PrintEngineWarnings(const PrintEngineWarnings&) = delete;
    PrintEngineWarnings& operator=(const PrintEngineWarnings&) = delete;

    bool any() const { return m_seen; }

private:
    static void note(QtMsgType type, const QMessageLogContext& context, const QString& text)
    {
        PrintEngineWarnings* current = s_current;
        if (current && type != QtDebugMsg && type != QtInfoMsg &&
            (text.contains(QLatin1String("Win32PrintEngine")) ||
             text.contains(QLatin1String("Win32PaintEngine"))))
            current->m_seen = true;
        if (current && current->m_previous)
            current->m_previous(type, context, text);
    }

    static inline PrintEngineWarnings* s_current = nullptr;
    QtMessageHandler m_previous;
    bool m_seen = false;
};

// The printer `name` (the default one when empty), set to A4 portrait with
// its own smallest margins (the printable area); false with the reason when
// there is none.
bool openPrinter(QPrinter& printer, const QString& name, QString* reason)
{
    const QPrinterInfo info =
        name.isEmpty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(name);
    if (info.isNull()) {
        if (reason)
            *reason = name.isEmpty() ? QStringLiteral("没有默认打印机")
                                     : QStringLiteral("打印机 %1：没有这台打印机").arg(name);
        return false;
    }
    printer.setPrinterName(info.printerName());
    if (!printer.isValid()) {
        if (reason)
            *reason = QStringLiteral("打印机 %1：无法打开").arg(info.printerName());
        return false;
    }
    printer.setFullPage(false);
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setPageSize(QPageSize(QPageSize::A4));
    return true;
}

} // namespace

bool defaultPrinterMetrics(PageMetrics* metrics, QString* printerName)
{
    QPrinter printer(QPrinter::HighResolution);
    if (!openPrinter(printer, QString(), nullptr))
        return false;
    if (metrics)
        *metrics = pageMetricsOf(printer.pageLayout());
    if (printerName)
        *printerName = printer.printerName();
    return true;
}

void askDefaultPrinterInBackground()
{
    // The system answers each preview at once.
}

bool printOnDefaultPrinter(const QString& title, const RenderPages& render, QString* failure)
{
    return printReport(title, PrintChoice(), render, failure);
}

bool printReport(const QString& title, const PrintChoice& choice, const RenderPages& render,
                 QString* failure)
{
    const auto fail = [failure](const QString& reason) {
        if (failure)
            *failure = reason;
        return false;
    };
    QPrinter printer(QPrinter::HighResolution);
    QString reason;
    if (!openPrinter(printer, choice.printer, &reason))
        return fail(reason);
    // The driver prints the copies, collated.
    printer.setCopyCount(choice.copies > 1 ? choice.copies : 1);
    printer.setCollateCopies(true);
    printer.setDocName(title);
    printer.setCreator(QStringLiteral("Norvessa"));
    const QString name = printer.printerName();
    PrintEngineWarnings engineWarnings;
    {
        ReportSurface surface(&printer, pageMetricsOf(printer.pageLayout()));
        // The spooler gets the chosen pages only.
        surface.setPrintedPages(choice.firstPage, choice.lastPage);
        QString error;
        if (!render(surface, &error)) {
            printer.abort();
            return fail(QStringLiteral("打印机 %1：%2").arg(name, error));
        }
    }
    if (printer.printerState() == QPrinter::Error || engineWarnings.any())
        return fail(QStringLiteral("打印机 %1：打印作业未能送出").arg(name));
    if (printer.printerState() == QPrinter::Aborted)
        return fail(QStringLiteral("打印机 %1：打印作业被取消").arg(name));
    return true;
}

} // namespace norvessa
