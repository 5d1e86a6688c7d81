#pragma once

// The print dialog of the preview's "打印": which printer, how many copies,
// which pages. On Linux it is the program's own window (PrintChoiceDialog:
// its title bar, 宋体, its buttons), listing the CUPS printers with their
// state; on Windows it is the system's print dialog, unless the program's
// own is asked for (useProgramPrintDialog, for tests: the system's dialog
// has an event loop of its own that a test cannot answer).
//
//     PrintChoice choice;
//     QString failure;
//     switch (askPrintChoice(this, pageCount, &choice, &failure)) { ... }

#include "print_job.h"
#include "printer_list.h"

#include <QDialog>
#include <QString>

#include <cstdint>
#include <vector>

class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class QTreeWidget;

namespace norvessa {

class MyButton;

enum class PrintAsk { Chosen, Cancelled, Failed };

// Asks for the choice; Failed with the reason (for "打印失败：") when no
// printer can be offered (no print service, none installed).
PrintAsk askPrintChoice(QWidget* owner, std::int32_t pageCount, PrintChoice* choice,
                        QString* failure);

// Windows: the program's dialog instead of the system's (no effect on Linux).
void useProgramPrintDialog(bool use);

// The steps both systems' askPrintChoice share: the printers to offer, or
// false with the reason there are none; and the program's own dialog over
// them.
bool printersToOffer(std::vector<PrinterEntry>* printers, QString* failure);
PrintAsk askInProgramDialog(QWidget* owner, const std::vector<PrinterEntry>& printers,
                            std::int32_t pageCount, PrintChoice* choice);

// The most copies the dialog takes.
constexpr int MaxCopies = 99;

// frmPrint: the program's print dialog. The printers in a list (名称, 状态),
// the default one chosen; 份数 (1 to MaxCopies); 页码范围 全部 or 从 … 到 …,
// checked against the page count when "打 印" is pressed (a wrong range is
// refused with a message and the dialog stays open). Enter prints, Escape
// and "取 消" cancel.
class PrintChoiceDialog : public QDialog {
    Q_OBJECT
public:
    PrintChoiceDialog(const std::vector<PrinterEntry>& printers, std::int32_t pageCount,
                      QWidget* parent = nullptr);

    PrintChoice choice() const { return m_choice; }

    // The message of a page range that is refused, or empty.
    QString rangeProblem() const;

    void accept() override;

    QTreeWidget* printerList = nullptr;
    QSpinBox* copiesBox = nullptr;
    QRadioButton* allPages = nullptr;
    QRadioButton* somePages = nullptr;
    QLineEdit* fromPage = nullptr;
    QLineEdit* toPage = nullptr;
    MyButton* MyButton1 = nullptr; // "打 印"
    MyButton* MyButton2 = nullptr; // "取 消"

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::vector<PrinterEntry> m_printers;
    std::int32_t m_pageCount;
    PrintChoice m_choice;
};

} // namespace norvessa
