#pragma once

// The default printer's name and A4 media asked through norvessa-printer-query
// in a process of its own, so that a preview (which only needs the margins)
// does not load libcups into the program. Linux only.

#include "cups_printer.h"

#include <string>

class QProcess;

namespace norvessa {

// The helper's steps each wait at most CupsPrinter's timeout: connecting,
// the destination, its state, its media information and its A4 media.
constexpr int PrinterQueryWaitMs = 5 * CupsPrinter::DefaultTimeoutMs + 2000;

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

// Runs `helper` and waits for its answer (at most PrinterQueryWaitMs for each
// of starting and ending).
PrinterQueryResult queryDefaultPrinter(const std::string& helper);

// The two halves of queryDefaultPrinter for a question asked in the
// background: starts `helper` in `process`, and reads the answer of a process
// that has ended (`finishedInTime`) or is still waiting (it is then killed:
// no printer).
void startPrinterQuery(QProcess& process, const std::string& helper);
PrinterQueryResult printerQueryOutcome(QProcess& process, bool finishedInTime);

// Reads the helper's standard output; false when it is not in its form.
bool parsePrinterQueryOutput(const std::string& output, PrinterQueryResult* result);

} // namespace norvessa
