// The report as a PDF file: the printer's page loop onto a QPdfWriter with no
// margins (the sheet corner is the origin), written through QSaveFile so a
// failed run leaves any earlier file in place.
#include "report_pdf.h"

#include <cmath>

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>

#include "page_loop.h"
#include "report_surface.h"

namespace norvessa {

bool writeReportPdf(const WellData& data, const QString& pdfPath, QString* errorMessage)
{
    const auto fail = [&](const QString& reason) {
        if (errorMessage)
            *errorMessage = QStringLiteral("无法写入 PDF 文件 %1：%2").arg(pdfPath, reason);
        return false;
    };
    if (pdfPath.isEmpty())
        return fail(QStringLiteral("no file name"));

    QSaveFile file(pdfPath);
    if (!file.open(QIODevice::WriteOnly))
        return fail(file.errorString());

    QString error;
    bool ok = false;
    {
        QPdfWriter writer(&file);
        writer.setResolution(1200);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(0, 0, 0, 0), QPageLayout::Point));
        writer.setCreator(QStringLiteral("Norvessa"));
        writer.setTitle(reportDocumentTitle(data));

        const QRectF sheet = writer.pageLayout().fullRectPoints();
        PageMetrics metrics;
        metrics.sheetWidth = metrics.printableWidth = std::round(sheet.width() * 20);
        metrics.sheetHeight = metrics.printableHeight = std::round(sheet.height() * 20);

        ReportSurface surface(&writer, metrics);
        std::int32_t zoom = 100;
        std::int32_t pages = 0;
        ok = PrintResult(surface, zoom, pages, data, PageMargins{}, metrics, {}, &error);
    }
    if (!ok) {
        file.cancelWriting();
        return fail(error);
    }
    if (!file.commit())
        return fail(file.errorString());
    return true;
}

} // namespace norvessa
