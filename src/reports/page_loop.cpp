// The page loop shared by the preview, the printer and the PDF writer.
#include "page_loop.h"

#include <algorithm>
#include <cmath>

#include "data_table_report.h"
#include "plot_page.h"
#include "projection_report.h"
#include "section_report.h"

namespace norvessa {

namespace {

const QColor MarginFrameColour(0xC0, 0xC0, 0xC0); // &HC0C0C0

} // namespace

std::int32_t reportPageCount(const WellData& data)
{
    if (data.reportMode == 1 || data.reportMode == 2)
        return 1;
    // Enough pages for every station and no more: 40 stations fill one page.
    const std::int32_t count = data.stationCount > 0 ? data.stationCount : 0;
    return count == 0 ? 1 : (count + DataTableRowsPerPage - 1) / DataTableRowsPerPage;
}

QString reportDocumentTitle(const WellData& data)
{
    switch (data.reportMode) {
    case 1:
        return projectionReportTitle(data);
    case 2:
        return sectionReportTitle(data);
    default:
        return dataTableDocumentTitle(data);
    }
}

float previewScale(std::int32_t zoom)
{
    // zoom / 100 written with one decimal (halves away from zero) and read back.
    return static_cast<float>(std::round(zoom / 10.0) / 10.0);
}

namespace {

// Pages first to last of a run of pageCount pages onto `dest`.
bool runPages(ReportSurface& dest, float scale, const WellData& data, const PageMargins& margins,
              const PageMetrics& printerMetrics, std::int32_t pageCount, std::int32_t first,
              std::int32_t last, const PageSink& keepPage, QString* error,
              const PageProgress& progress, const WellDesign* design)
{
    const bool preview = !dest.isPrinter();
    double hj = static_cast<double>(scale) * 567;

    double left = margins.left;
    double top = margins.top;
    double printableWidth =
        std::round(printerMetrics.printableWidth - margins.left - margins.right);
    double printableHeight =
        std::round(printerMetrics.printableHeight - margins.top - margins.bottom);
    if (preview) {
        // The frame stands where the margins would fall on paper: moved by
        // half of the printer's unprintable border, then scaled.
        const double offsetY =
            roundHalfEven((printerMetrics.sheetHeight - printerMetrics.printableHeight) / 2);
        top = roundHalfEven(scale * (top + offsetY));
        const double offsetX =
            roundHalfEven((printerMetrics.sheetWidth - printerMetrics.printableWidth) / 2);
        left = roundHalfEven(scale * (left + offsetX));
        printableHeight = roundHalfEven(scale * printableHeight);
        printableWidth = roundHalfEven(scale * printableWidth);
    }

    for (std::int32_t i = first; i <= last; ++i) {
        if (preview) {
            // Each page is cleared once: a page handed over below leaves the
            // surface without a picture, and setSize makes a fresh white one;
            // a picture that was not handed over is cleared here.
            dest.clear();
            dest.setSize(scale * double(A4WidthTwips), scale * double(A4HeightTwips));
            // One pixel, whatever width the last report left on the surface
            // (the plot report leaves its path's width 2).
            dest.setLineWidth(1);
            dest.setLineStyle(LineStyle::Dotted);
            dest.rectangle(left, top, printableWidth, printableHeight, MarginFrameColour);
        }
        dest.setFontName(ReportFontName);
        dest.setFontSize(hj * 10 / 567);
        dest.setLineStyle(LineStyle::Solid);
        dest.setPrintedLineWidth(PrintedRuleWidth);

        std::int32_t page = i;
        std::int32_t count = pageCount;
        if (data.reportMode == 1)
            sp(dest, hj, page, data, design);
        else if (data.reportMode == 2)
            sv(dest, hj, page, data, design);
        else
            sj(dest, hj, page, data, count, design);
        // Both plots name the well's facts, plan and targets below their
        // frame alike (nothing for a well without them).
        if (data.reportMode == 1 || data.reportMode == 2)
            drawPlotSurveyFacts(dest, hj, data, design);

        if (preview) {
            if (keepPage)
                keepPage(i, pageCount, dest.takeImage());
            continue;
        }
        if (progress)
            progress(i, pageCount);
        if (i < last && !dest.newPage(error))
            return false;
    }
    return true;
}

} // namespace

bool PrintResult(ReportSurface& dest, std::int32_t& zoom, std::int32_t& ddd, const WellData& data,
                 const PageMargins& margins, const PageMetrics& printerMetrics,
                 const PageSink& keepPage, QString* error, const PageProgress& progress,
                 const WellDesign* design)
{
    const bool preview = !dest.isPrinter();
    const float scale = preview ? previewScale(zoom) : 1.0f;
    ddd = reportPageCount(data);
    const std::int32_t pageCount = ddd;

    if (!preview && !dest.beginDocument(error))
        return false;
    if (!runPages(dest, scale, data, margins, printerMetrics, pageCount, 1, pageCount, keepPage,
                  error, progress, design)) {
        dest.endDocument(nullptr);
        return false;
    }
    if (!preview)
        return dest.endDocument(error);
    return true;
}

void renderPreviewPages(ReportSurface& dest, std::int32_t zoom, const WellData& data,
                        const PageMargins& margins, const PageMetrics& printerMetrics,
                        std::int32_t first, std::int32_t last, const PageSink& keepPage,
                        const WellDesign* design)
{
    const std::int32_t pageCount = reportPageCount(data);
    first = std::max<std::int32_t>(first, 1);
    last = std::min(last, pageCount);
    if (dest.isPrinter() || first > last)
        return;
    runPages(dest, previewScale(zoom), data, margins, printerMetrics, pageCount, first, last,
             keepPage, nullptr, {}, design);
}

} // namespace norvessa
