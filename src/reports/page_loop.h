#pragma once

// PrintResult: the one page loop of the reports. It prepares the surface,
// decides the page count and calls the page routine of the report chosen by
// WellData::reportMode once per page: sj, the data table (0), sp, the
// projection plot (1), or sv, the vertical section (2). On the preview
// picture each finished page is handed to `keepPage`; on a paged device pages
// are separated by new pages and the document is ended at the end, which
// sends it to the printer.
//
// Page routine contract: routine(dest, hj, i) with hj the length of one
// centimetre on the surface (567 twips times the scale) and i the page number
// from 1. On entry the surface measures twips, font "标楷体" at hj * 10 / 567
// points, line style solid; in the preview it has just been cleared, sized to
// the sheet at the scale and carries the margin frame. A routine never clears
// the surface, starts a page or ends the document, and leaves it in twips.

#include "report_surface.h"

#include "engine/well_data.h"
#include "engine/well_design.h"

#include <QImage>
#include <QString>

#include <cstdint>
#include <functional>

namespace norvessa {

// Page margins of the preview's margin frame, twips.
struct PageMargins {
    std::int32_t left = 567;
    std::int32_t top = 567;
    std::int32_t right = 567;
    std::int32_t bottom = 567;
};

// The report font, and the point size of its body text at the printed size.
inline const QString ReportFontName = QStringLiteral("标楷体");

// Page count of a report: 1 for the two plots; for the table one page per 40
// stations, rounded up, and at least 1 (an empty survey prints its title and
// heading band). The preview, its page choice, printing and the PDF all take
// their page count from here.
std::int32_t reportPageCount(const WellData& data);

// The name of the report chosen by data.reportMode, as its document is
// titled: the title of its first page.
QString reportDocumentTitle(const WellData& data);

// Drawing scale of the preview for a scale value (percent of the printed
// size), rounded to one decimal in single precision: 80 gives 0.8f.
float previewScale(std::int32_t zoom);

using PageSink =
    std::function<void(std::int32_t page, std::int32_t pageCount, const QImage& image)>;

// Told after each page drawn onto a paged device, so a long report can show
// how far it has come.
using PageProgress = std::function<void(std::int32_t page, std::int32_t pageCount)>;

// Runs the page loop onto `dest`. `zoom` is read only in the preview; `ddd`
// receives the page count before the first page is drawn, and is what the
// data table reads as the page count. `printerMetrics` are the page metrics
// of the printer (the preview offsets its margin frame by half the printer's
// unprintable border). Returns false with a reason when a paged device fails.
// `progress` hears of every page drawn onto a paged device. `design`, when
// given, is the well's plan and targets, which the pages' survey facts name
// and the two plot pages draw.
bool PrintResult(ReportSurface& dest, std::int32_t& zoom, std::int32_t& ddd, const WellData& data,
                 const PageMargins& margins, const PageMetrics& printerMetrics,
                 const PageSink& keepPage, QString* error = nullptr,
                 const PageProgress& progress = {}, const WellDesign* design = nullptr);

// The page loop onto the preview picture `dest` for pages `first` to `last`
// only (from 1, clamped to the report's pages), each drawn exactly as
// PrintResult draws it and handed to `keepPage`: the preview renders the
// pages it shows, not the whole report.
void renderPreviewPages(ReportSurface& dest, std::int32_t zoom, const WellData& data,
                        const PageMargins& margins, const PageMetrics& printerMetrics,
                        std::int32_t first, std::int32_t last, const PageSink& keepPage,
                        const WellDesign* design = nullptr);

} // namespace norvessa
