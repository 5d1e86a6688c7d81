#pragma once

// Printing a report on the printer chosen in the print dialog (or the default
// printer), with its copies and page range. The pages are drawn by the page
// loop onto a PDF of the printer's A4 sheet whose origin is the corner of the
// printable area (as on the printer itself), and the PDF goes to CUPS as one
// job whose every step is checked. Waits on the server are bounded.

#include "report_surface.h"

#include <QString>

#include <functional>

namespace norvessa {

// The default printer's page metrics (A4, portrait) and its name; false
// when there is no default printer or no server answers.
// Where a helper process asks the print server, the answer is that of the
// newest question asked by askDefaultPrinterInBackground; the first call
// waits for one.
bool defaultPrinterMetrics(PageMetrics* metrics, QString* printerName = nullptr);

// Asks for the default printer in the background now, for the next preview
// (where asking takes a process of its own; nothing where the system answers
// at once).
void askDefaultPrinterInBackground();

// Draws the pages onto `surface` (a paged device); false with the reason.
using RenderPages = std::function<bool(ReportSurface& surface, QString* error)>;

// What the print dialog chose: the printer (empty: the default one), the
// number of copies and the pages, firstPage to lastPage from 1 (0 and 0:
// every page).
struct PrintChoice {
    QString printer;
    int copies = 1;
    int firstPage = 0;
    int lastPage = 0;
    bool allPages() const { return firstPage <= 0 || lastPage <= 0; }
};

// Checks that the chosen printer exists and accepts jobs, renders the pages
// and sends them as the job `title`, as many copies of the chosen pages as
// asked. False with the reason (the printer's name and the server's words)
// when nothing was printed.
bool printReport(const QString& title, const PrintChoice& choice, const RenderPages& render,
                 QString* failure);

// printReport on the default printer, one copy of every page.
bool printOnDefaultPrinter(const QString& title, const RenderPages& render, QString* failure);

} // namespace norvessa
