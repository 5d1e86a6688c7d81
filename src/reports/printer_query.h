#pragma once

// The default printer's name and A4 media asked through norvessa-printer-query
// in a process of its own, so that a preview (which only needs the margins)
// does not load libcups into the program. Linux only.

#include "cups_printer.h"

#include <string>

namespace norvessa {

enum class PrinterQueryAnswer {
    Printer,     // `name` and, when `mediaGiven`, `media` are the printer's
    NoPrinter,   // no default printer, no server, or no answer in time
    Unavailable, // no helper to ask (not installed, would not start): ask here
};

struct PrinterQueryResult {
    PrinterQueryAnswer answer = PrinterQueryAnswer::Unavailable;
    std::string name;
    bool mediaGiven = false;
    CupsMedia media;
};

// The helper installed in libexec/norvessa (relative to the program's bin
// folder), else the one beside the program (a build tree); empty when
// neither is there.
std::string printerQueryHelper();

PrinterQueryResult queryDefaultPrinter(const std::string& helper);

// Reads the helper's standard output; false when it is not in its form.
bool parsePrinterQueryOutput(const std::string& output, PrinterQueryResult* result);

} // namespace norvessa
