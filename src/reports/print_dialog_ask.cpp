// Linux: the program's print dialog over the CUPS printers.
#include "print_dialog.h"

namespace norvessa {

void useProgramPrintDialog(bool) {}

PrintAsk askPrintChoice(QWidget* owner, std::int32_t pageCount, PrintChoice* choice,
                        QString* failure)
{
    std::vector<PrinterEntry> printers;
    if (!printersToOffer(&printers, failure))
        return PrintAsk::Failed;
    return askInProgramDialog(owner, printers, pageCount, choice);
}

} // namespace norvessa
