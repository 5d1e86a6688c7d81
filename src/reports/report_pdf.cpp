// The report as a PDF file: the printer's page loop onto a QPdfWriter with no
// margins (the sheet corner is the origin), rendered into memory and then
// written atomically, so a failed run (a full disk) leaves any earlier file
// byte for byte and leaves no temporary behind. QSaveFile is not used: in Qt
// 6.4 its commit renames even after a failed buffered write.
#include "report_pdf.h"

#include <string>
#include <string_view>

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>

#include "fileio/atomic_file.h"
#include "page_loop.h"
#include "report_surface.h"

namespace norvessa {

bool writeReportPdf(const WellData& data, const QString& pdfPath, QString* errorMessage,
                    const PageProgress& progress, const WellDesign* design)
{
    const auto fail = [&](const QString& reason) {
        if (errorMessage)
            *errorMessage = reason;
        return false;
    };
    if (pdfPath.isEmpty())
        return fail(QStringLiteral("no file name"));

    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly))
        return fail(buffer.errorString());

    QString error;
    bool ok = false;
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(1200);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(0, 0, 0, 0), QPageLayout::Point));
        writer.setCreator(QStringLiteral("Norvessa"));
        writer.setTitle(reportDocumentTitle(data));

        const PageMetrics metrics = pageMetricsOf(writer.pageLayout());

        ReportSurface surface(&writer, metrics);
        std::int32_t zoom = 100;
        std::int32_t pages = 0;
        ok = PrintResult(surface, zoom, pages, data, PageMargins{}, metrics, {}, &error, progress,
                         design);
    }
    buffer.close();
    if (!ok)
        return fail(error);
    if (bytes.isEmpty())
        return fail(QStringLiteral("empty document"));

    std::string reason;
    if (!writeFileAtomically(
            QFile::encodeName(pdfPath).toStdString(),
            std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), &reason))
        return fail(QString::fromLocal8Bit(reason.c_str()));
    return true;
}

} // namespace norvessa
