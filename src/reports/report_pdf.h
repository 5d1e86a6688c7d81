#pragma once

// Writes the report chosen by data.reportMode (0 data table, 1 projection
// plot, 2 vertical section on data.sectionAzimuth) to a PDF file: every page
// at the printed size on A4, sheet corner as origin.
// Needs a QGuiApplication (the offscreen platform will do).

#include "engine/well_data.h"
#include "page_loop.h"

#include <QString>

namespace norvessa {

// `progress` hears of every page drawn.
bool writeReportPdf(const WellData& data, const QString& pdfPath, QString* errorMessage,
                    const PageProgress& progress = {});

} // namespace norvessa
