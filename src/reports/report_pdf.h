#pragma once

// Writes the report chosen by data.reportMode (0 data table, 1 projection
// plot, 2 vertical section on data.sectionAzimuth) to a PDF file: every page
// at the printed size on A4, sheet corner as origin.
// Needs a QGuiApplication (the offscreen platform will do).

#include "engine/well_data.h"
#include "page_loop.h"

#include <QString>

namespace norvessa {

// False when it fails, with the reason in `errorMessage`: the system's words
// ("No space left on device") or the writer's refusal; the caller names the
// file in its own language. `progress` hears of every page drawn. `design`:
// the well's plan and targets, when it has them, which the pages' survey
// facts name and the plot reports draw (PrintResult).
bool writeReportPdf(const WellData& data, const QString& pdfPath, QString* errorMessage,
                    const PageProgress& progress = {}, const WellDesign* design = nullptr);

} // namespace norvessa
