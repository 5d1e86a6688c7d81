// Windows: the system's print dialog (QPrintDialog over the printer Qt would
// print on), or the program's own when a test asks for it. The printer
// prints the copies; the page loop sends only the chosen pages.
#include "print_dialog.h"

#include <QPrintDialog>
#include <QPrinter>

#include <algorithm>

namespace norvessa {

namespace {

bool s_programDialog = false;

} // namespace

void useProgramPrintDialog(bool use)
{
    s_programDialog = use;
}

PrintAsk askPrintChoice(QWidget* owner, std::int32_t pageCount, PrintChoice* choice,
                        QString* failure)
{
    std::vector<PrinterEntry> printers;
    if (!printersToOffer(&printers, failure))
        return PrintAsk::Failed;
    if (s_programDialog)
        return askInProgramDialog(owner, printers, pageCount, choice);
    QPrinter printer(QPrinter::HighResolution);
    for (const PrinterEntry& entry : printers)
        if (entry.isDefault)
            printer.setPrinterName(entry.name);
    printer.setCopyCount(1);
    QPrintDialog dialog(&printer, owner);
    dialog.setWindowTitle(QStringLiteral("打印"));
    dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    const int pages = pageCount < 1 ? 1 : pageCount;
    dialog.setMinMax(1, pages);
    printer.setFromTo(1, pages);
    if (dialog.exec() != QDialog::Accepted)
        return PrintAsk::Cancelled;
    if (choice) {
        *choice = PrintChoice();
        choice->printer = printer.printerName();
        choice->copies = printer.copyCount();
        if (printer.printRange() == QPrinter::PageRange && printer.fromPage() >= 1 &&
            printer.toPage() >= printer.fromPage() &&
            !(printer.fromPage() == 1 && printer.toPage() >= pages)) {
            choice->firstPage = printer.fromPage();
            choice->lastPage = std::min(printer.toPage(), pages);
        }
    }
    return PrintAsk::Chosen;
}

} // namespace norvessa
