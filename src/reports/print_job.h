#pragma once

// Printing a report on the default printer. The pages are drawn by the page
// loop onto a PDF of the printer's A4 sheet whose origin is the corner of the
// printable area (as on the printer itself), and the PDF goes to CUPS as one
// job whose every step is checked. Waits on the server are bounded.

#include "report_surface.h"

#include <QString>

#include <functional>

namespace norvessa {

// The default printer's page metrics (A4, portrait) and its name; false
// when there is no default printer or no server answers.
bool defaultPrinterMetrics(PageMetrics* metrics, QString* printerName = nullptr);

// Draws the pages onto `surface` (a paged device); false with the reason.
using RenderPages = std::function<bool(ReportSurface& surface, QString* error)>;

// Checks that the default printer exists and accepts jobs, renders the pages
// and sends them as the job `title`. False with the reason (the printer's
// name and the server's words) when nothing was printed.
bool printOnDefaultPrinter(const QString& title, const RenderPages& render, QString* failure);

} // namespace norvessa
