// Windows: the printers the system knows, through Qt's print support.
#include "printer_list.h"

#include <QPrinterInfo>

namespace norvessa {

// Asks Qt for the printers and translates their states. The failure text is never set, because
// this variant always returns true, with an empty list when Qt reports no printer.
bool listPrinters(std::vector<PrinterEntry>* printers, QString*)
{
    std::vector<PrinterEntry> found;
    const QString defaultName = QPrinterInfo::defaultPrinterName();
    for (const QPrinterInfo& info : QPrinterInfo::availablePrinters()) {
        PrinterEntry entry;
        entry.name = info.printerName();
        entry.description = info.description();
        switch (info.state()) {
        case QPrinter::Active:
            entry.state = PrinterState::Printing;
            break;
        case QPrinter::Aborted:
        case QPrinter::Error:
            entry.state = PrinterState::Stopped;
            break;
        case QPrinter::Idle:
            entry.state = PrinterState::Idle;
            break;
        }
        // Judged from the state alone: a printer in Error is stopped and not accepting, one in
        // Aborted is stopped but still accepting.
        entry.accepting = info.state() != QPrinter::Error;
        entry.isDefault = entry.name == defaultName;
        found.push_back(entry);
    }
    if (printers)
        *printers = std::move(found);
    return true;
}

} // namespace norvessa
