#pragma once

// The printers the print dialog offers: on Linux the queues of the CUPS
// server (libcups, loaded on demand, every wait bounded as for printing), on
// Windows the printers the system knows. Each with its state and whether it
// takes jobs, in the order the system lists them.

#include <QString>

#include <vector>

namespace norvessa {

enum class PrinterState { Idle, Printing, Stopped };

struct PrinterEntry {
    QString name;        // the queue's name, which printing goes to
    QString description; // what the system calls it for people; may be empty
    PrinterState state = PrinterState::Idle;
    bool accepting = true;
    bool isDefault = false;
};

// The printers; false with the reason (in the words of the printing
// messages) when the print service cannot be asked. An empty list with true
// means that the service has no printer.
bool listPrinters(std::vector<PrinterEntry>* printers, QString* failure);

// "空闲，接受作业", "正在打印，接受作业", "已停止，不接受作业", ...
QString printerStateText(const PrinterEntry& printer);

} // namespace norvessa
