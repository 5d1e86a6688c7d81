// Printing on Windows: the default Windows printer through Qt's print
// support. The page loop draws onto the QPrinter itself, A4 portrait, its
// origin the corner of the printable area as on the CUPS path, and every step
// that can fail is checked, so a print either went to the spooler or the
// caller has the reason.
#include "print_job.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>

namespace norvessa {

namespace {

// The default printer, set to A4 portrait with its own smallest margins
// (the printable area); false with the reason when there is none.
bool openDefault(QPrinter& printer, QString* reason)
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) {
        if (reason)
            *reason = QStringLiteral("没有默认打印机");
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
    if (!openDefault(printer, nullptr))
        return false;
    if (metrics)
        *metrics = pageMetricsOf(printer.pageLayout());
    if (printerName)
        *printerName = printer.printerName();
    return true;
}

bool printOnDefaultPrinter(const QString& title, const RenderPages& render, QString* failure)
{
    const auto fail = [failure](const QString& reason) {
        if (failure)
            *failure = reason;
        return false;
    };
    QPrinter printer(QPrinter::HighResolution);
    QString reason;
    if (!openDefault(printer, &reason))
        return fail(reason);
    printer.setDocName(title);
    printer.setCreator(QStringLiteral("Norvessa"));
    const QString name = printer.printerName();
    {
        ReportSurface surface(&printer, pageMetricsOf(printer.pageLayout()));
        QString error;
        if (!render(surface, &error)) {
            printer.abort();
            return fail(QStringLiteral("打印机 %1：%2").arg(name, error));
        }
    }
    if (printer.printerState() == QPrinter::Error)
        return fail(QStringLiteral("打印机 %1：打印作业未能送出").arg(name));
    if (printer.printerState() == QPrinter::Aborted)
        return fail(QStringLiteral("打印机 %1：打印作业被取消").arg(name));
    return true;
}

} // namespace norvessa
