/*
 * Measures the default printer's A4 sheet for the preview and sends a report to a CUPS printer as
 * one PDF job. Both tasks turn the media margins CUPS reports into a page layout through
 * jobLayout, so the preview and the print work from the same kind of metrics. Printing runs in a
 * fixed order: open the printer, read its margins, render the whole PDF into memory, then begin,
 * write and finish the job.
 */
#include "print_job.h"

#include <QBuffer>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>

#include <algorithm>
#include <string>

#include "cups_printer.h"
#include "printer_query.h"
#include "printer_query_cache.h"

namespace norvessa {

namespace {

// An inch is 2540 hundredths of a millimetre and 72 points, so a margin of 635 becomes 18 points.
constexpr double PointsPerHmm = 72.0 / 2540.0; // CUPS measures in 1/100 mm

// The A4 sheet with the printer's margins, in points.
QPageLayout jobLayout(const CupsMedia& media)
{
    const QMarginsF margins(media.left * PointsPerHmm, media.top * PointsPerHmm,
                            media.right * PointsPerHmm, media.bottom * PointsPerHmm);
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, margins,
                       QPageLayout::Point);
}

} // namespace

// Either pointer may be null. Both targets are written only on success, so a caller can preset
// fallback metrics and keep them when this returns false.
bool defaultPrinterMetrics(PageMetrics* metrics, QString* printerName)
{
    // Asked in the helper process where it is installed (in the background,
    // see printer_query_cache.h); here otherwise.
    const PrinterQueryResult asked = PrinterQueryCache::program().answerForOpening();
    // This answer is final; one that is neither NoPrinter nor Printer falls through to asking CUPS
    // directly below.
    if (asked.answer == PrinterQueryAnswer::NoPrinter)
        return false;
    if (asked.answer == PrinterQueryAnswer::Printer) {
        if (metrics)
            *metrics = pageMetricsOf(jobLayout(asked.media));
        if (printerName)
            *printerName = QString::fromStdString(asked.name);
        return true;
    }
    CupsPrinter printer;
    std::string reason;
    if (!printer.openDefault(&reason, false))
        return false;
    CupsMedia media;
    printer.a4Media(&media); // a printer that does not say prints to the edge
    if (metrics)
        *metrics = pageMetricsOf(jobLayout(media));
    if (printerName)
        *printerName = QString::fromStdString(printer.name());
    return true;
}

void askDefaultPrinterInBackground()
{
    PrinterQueryCache::program().refresh();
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
    CupsPrinter printer;
    std::string reason;
    // Opened before any page is drawn, so an unusable printer costs no rendering and no job is
    // begun.
    if (!printer.open(choice.printer.toStdString(), &reason))
        return fail(QString::fromStdString(reason));
    CupsMedia media;
    printer.a4Media(&media);
    const QPageLayout layout = jobLayout(media);

    // Filled inside the block below, whose end destroys surface, writer and buffer in that order;
    // the bytes are read only after that.
    QByteArray pdf;
    {
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(1200);
        writer.setPageLayout(layout);
        writer.setCreator(QStringLiteral("Norvessa"));
        writer.setTitle(title);
        ReportSurface surface(&writer, pageMetricsOf(layout));
        QString error;
        if (!render(surface, &error))
            return fail(
                QStringLiteral("打印机 %1：%2").arg(QString::fromStdString(printer.name()), error));
    }
    // Catches a render that reported success but left no output, before a job is begun.
    if (pdf.isEmpty())
        return fail(QStringLiteral("打印机 %1：没有可打印的页")
                        .arg(QString::fromStdString(printer.name())));

    // The server prints the copies and picks the pages: the document is the
    // whole report, as the preview shows it.
    const std::string pages = choice.allPages() ? std::string()
                                                : std::to_string(choice.firstPage) + "-" +
                                                      std::to_string(choice.lastPage);
    // Pages 2 to 5 go as "2-5", the whole report as an empty string; a copy count below 1 becomes
    // 1. The chain stops at the first step that fails, so reason is that step's.
    if (!printer.beginJob(title.toStdString(), &reason, std::max(choice.copies, 1), pages) ||
        !printer.write(std::string_view(pdf.constData(), std::size_t(pdf.size())), &reason) ||
        !printer.finishJob(&reason))
        return fail(QString::fromStdString(reason));
    return true;
}

} // namespace norvessa
