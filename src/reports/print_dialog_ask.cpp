// Linux: the program's print dialog over the CUPS printers.
#include "print_dialog.h"

namespace norvessa {

void useProgramPrintDialog(bool) {}

PrintAsk askPrintChoice(QWidget* owner, std::int32_t pageCount, PrintChoice* choice,
                        QString* failure)
{
    std::vector<PrinterEntry> printers;
    QString reason;
    if (!listPrinters(&printers, &reason) || printers.empty()) {
        if (failure)
            *failure =
                printers.empty() && reason.isEmpty() ? QStringLiteral("没有安装打印机") : reason;
        return PrintAsk::Failed;
    }
    PrintChoiceDialog dialog(printers, pageCount, owner);
    if (dialog.exec() != QDialog::Accepted)
        return PrintAsk::Cancelled;
    if (choice)
        *choice = dialog.choice();
    return PrintAsk::Chosen;
}

} // namespace norvessa
