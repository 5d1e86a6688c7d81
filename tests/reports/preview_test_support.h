#pragma once

// The preview window of the report tests, shown and exposed as a user opens
// it, and the answer to the print dialog that its "打印" opens.

#include <QTest>
#include <QTreeWidget>

#include <memory>

#include "engine/well_data.h"
#include "reports/print_dialog.h"
#include "reports/print_preview.h"
#include "widgets/my_button.h"

namespace norvessa::test {

inline std::unique_ptr<yl> openPreview(WellData& data)
{
    auto window = std::make_unique<yl>(data);
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
        qWarning("preview not exposed");
    return window;
}

// Presses "打 印" in the print dialog as it opened: the default printer, one
// copy, every page. `printer` (when given) receives the chosen printer.
inline void acceptPrintDialog(PrintChoiceDialog* dialog, QString* printer = nullptr)
{
    if (printer)
        *printer = dialog->printerList->currentItem()
                       ? dialog->printerList->currentItem()->data(0, Qt::UserRole).toString()
                       : QString();
    QTest::mouseClick(dialog->MyButton1, Qt::LeftButton);
}

} // namespace norvessa::test
