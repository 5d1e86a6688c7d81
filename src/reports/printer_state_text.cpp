/*
 * Joins a printer's state and whether it accepts jobs into one Chinese phrase.
 */
#include "printer_list.h"

namespace norvessa {

QString printerStateText(const PrinterEntry& printer)
{
    QString state;
    switch (printer.state) {
    case PrinterState::Idle:
        state = QStringLiteral("空闲");
        break;
    case PrinterState::Printing:
        state = QStringLiteral("正在打印");
        break;
    case PrinterState::Stopped:
        state = QStringLiteral("已停止");
        break;
    }
    // The two are independent: a stopped printer that still accepts jobs reads "已停止，接受作业".
    return state +
           (printer.accepting ? QStringLiteral("，接受作业") : QStringLiteral("，不接受作业"));
}

} // namespace norvessa
