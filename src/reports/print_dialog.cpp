// The program's print dialog: the printers with their state, the copies and
// the page range, in the style of the program's other small windows.
#include "print_dialog.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTreeWidget>

#include "widgets/assets.h"
#include "widgets/dialog_frame.h"
#include "widgets/my_button.h"
#include "widgets/program_dialogs.h"
#include "widgets/twips.h"

namespace norvessa {

namespace {

// Twips, like the twipsRect values below: the list and the right-hand button both end at 5400,
// which leaves the same 240 on the right as on the left.
constexpr int WidthTwips = 5640;
constexpr int HeightTwips = 4680;

// A page number as the page choice takes it: a whole number without "," or ".".
bool readPage(const QString& text, int* page)
{
    // An early return leaves *page untouched, while a failed toInt sets it to 0, so the value
    // counts only when the result is true. Signs pass: "-3" reads as -3, and the caller has to
    // check the range.
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || trimmed.contains(QLatin1Char(',')) ||
        trimmed.contains(QLatin1Char('.')))
        return false;
    bool ok = false;
    *page = trimmed.toInt(&ok);
    return ok;
}

// The parent owns the label, so a caller may drop the pointer, as those for "到" and "页" do.
QLabel* label(QWidget* parent, const QString& text, const QRect& geometry)
{
    auto* l = new QLabel(text, parent);
    l->setGeometry(geometry);
    return l;
}

} // namespace

// Builds the whole window and fills the list from the printers passed in. A page count below 1 is
// raised to 1, so the preset range from 1 to the page count is valid from the start.
PrintChoiceDialog::PrintChoiceDialog(const std::vector<PrinterEntry>& printers,
                                     std::int32_t pageCount, QWidget* parent)
    : QDialog(parent), m_printers(printers), m_pageCount(pageCount < 1 ? 1 : pageCount)
{
    setObjectName(QStringLiteral("frmPrint"));
    setFont(QFont(QStringLiteral("宋体"), 9));
    setUpDialogFrame(this, QStringLiteral("打印"), listWindowIcon(), WidthTwips, HeightTwips,
                     QColor(192, 255, 255));

    auto* printerLabel = label(this, QStringLiteral("打印机："), twipsRect(240, 480, 1335, 255));
    printerList = new QTreeWidget(this);
    printerList->setObjectName(QStringLiteral("List1"));
    printerList->setGeometry(twipsRect(240, 780, 5160, 1560));
    printerList->setRootIsDecorated(false);
    printerList->setAllColumnsShowFocus(true);
    printerList->setHeaderLabels({QStringLiteral("名称"), QStringLiteral("状态")});
    printerList->header()->setSectionsMovable(false);
    printerList->setColumnWidth(0, twipsToPixels(2280));
    printerLabel->setBuddy(printerList);
    printerList->setAccessibleName(QStringLiteral("打印机"));
    QTreeWidgetItem* chosen = nullptr;
    for (const PrinterEntry& printer : m_printers) {
        QString name = printer.name;
        if (printer.isDefault)
            name += QStringLiteral("（默认）");
        auto* item = new QTreeWidgetItem(printerList, {name, printerStateText(printer)});
        // The raw name is kept beside the shown one because the default printer's text carries a
        // suffix; accept() reads the name from here, not from the column text.
        item->setData(0, Qt::UserRole, printer.name);
        if (!printer.description.isEmpty() && printer.description != printer.name)
            item->setToolTip(0, printer.description);
        // The first printer is taken provisionally and a default one replaces it: with A, B
        // (default), C the choice goes A, B and stays B. An empty list leaves it null, and nothing
        // is selected.
        if (!chosen || printer.isDefault)
            chosen = item;
    }
    if (chosen)
        printerList->setCurrentItem(chosen);

    auto* copiesLabel = label(this, QStringLiteral("份数："), twipsRect(240, 2520, 735, 255));
    copiesBox = new QSpinBox(this);
    copiesBox->setObjectName(QStringLiteral("Text1"));
    copiesBox->setGeometry(twipsRect(1035, 2490, 975, 300));
    // The spin box itself keeps the number within these limits, so accept() takes it without a
    // check.
    copiesBox->setRange(1, MaxCopies);
    copiesBox->setValue(1);
    copiesLabel->setBuddy(copiesBox);
    copiesBox->setAccessibleName(QStringLiteral("份数"));

    auto* rangeLabel = label(this, QStringLiteral("页码范围："), twipsRect(240, 3000, 1335, 255));
    allPages = new QRadioButton(QStringLiteral("全部（共 %1 页）").arg(m_pageCount), this);
    allPages->setObjectName(QStringLiteral("Option1"));
    allPages->setGeometry(twipsRect(1320, 2970, 2400, 315));
    allPages->setChecked(true);
    // Radio buttons with the same parent exclude each other, so checking this one clears the one
    // for all pages.
    somePages = new QRadioButton(QStringLiteral("从"), this);
    somePages->setObjectName(QStringLiteral("Option2"));
    somePages->setGeometry(twipsRect(1320, 3390, 615, 315));
    fromPage = new QLineEdit(QStringLiteral("1"), this);
    fromPage->setObjectName(QStringLiteral("Text2"));
    fromPage->setGeometry(twipsRect(1980, 3390, 615, 300));
    fromPage->setAccessibleName(QStringLiteral("起始页"));
    label(this, QStringLiteral("到"), twipsRect(2700, 3420, 255, 255));
    toPage = new QLineEdit(QString::number(m_pageCount), this);
    toPage->setObjectName(QStringLiteral("Text3"));
    toPage->setGeometry(twipsRect(3000, 3390, 615, 300));
    toPage->setAccessibleName(QStringLiteral("终止页"));
    label(this, QStringLiteral("页"), twipsRect(3720, 3420, 255, 255));
    rangeLabel->setBuddy(allPages);
    // Typing a page number chooses the range.
    for (QLineEdit* box : {fromPage, toPage})
        connect(box, &QLineEdit::textEdited, this, [this] { somePages->setChecked(true); });

    MyButton1 = makeCommandButton(this, QStringLiteral("MyButton1"), QStringLiteral("打 印"),
                                  twipsRect(3000, 4050, 1095, 375), QColor(255, 0, 0));
    MyButton2 = makeCommandButton(this, QStringLiteral("MyButton2"), QStringLiteral("取 消"),
                                  twipsRect(4305, 4050, 1095, 375), QColor(0, 0, 255));
    createDefaultSkinPicture(this, twipsRect(0, 0, 2250, 315));
    // Goes to this class's accept(), which checks the input before the dialog may close;
    // cancelling needs no checks.
    connect(MyButton1, &MyButton::Click, this, &PrintChoiceDialog::accept);
    connect(MyButton2, &MyButton::Click, this, &QDialog::reject);
    printerList->setFocus();
}

// Returns the message to show, or an empty string when the page choice can be used.
QString PrintChoiceDialog::rangeProblem() const
{
    // With all pages chosen the two boxes are not read, so leftover text in them cannot block
    // printing.
    if (!somePages->isChecked())
        return {};
    int first = 0;
    int last = 0;
    const QString wholeNumber =
        QStringLiteral("请输入大于 0 并且不大于 %1 之整数").arg(m_pageCount);
    // Each box is parsed before its number is compared. For a report of 5 pages, "0", "6", "2.5"
    // and an empty box all end here.
    if (!readPage(fromPage->text(), &first) || first < 1 || first > m_pageCount ||
        !readPage(toPage->text(), &last) || last < 1 || last > m_pageCount)
        return QStringLiteral("页码范围：") + wholeNumber;
    // Equal numbers pass: 3 to 3 is a single page.
    if (first > last)
        return QStringLiteral("页码范围：起始页不能大于终止页");
    return {};
}

// Each failed check returns before QDialog::accept(), so the dialog stays open with the entries as
// they were and m_choice unchanged.
void PrintChoiceDialog::accept()
{
    const QTreeWidgetItem* item = printerList->currentItem();
    if (!item) {
        showProgramMessage(this, QStringLiteral("请选择打印机"));
        return;
    }
    const QString problem = rangeProblem();
    if (!problem.isEmpty()) {
        showProgramMessage(this, problem);
        return;
    }
    // Starting from a fresh value leaves the page fields at their defaults when all pages are
    // chosen.
    m_choice = PrintChoice();
    m_choice.printer = item->data(0, Qt::UserRole).toString();
    m_choice.copies = copiesBox->value();
    if (somePages->isChecked()) {
        // The results can be ignored, since rangeProblem() has just accepted the same texts.
        readPage(fromPage->text(), &m_choice.firstPage);
        readPage(toPage->text(), &m_choice.lastPage);
        // A range covering the whole report is stored as 0 and 0: of 5 pages, 1 to 5 becomes 0, 0,
        // while 1 to 4 stays.
        if (m_choice.firstPage == 1 && m_choice.lastPage == m_pageCount)
            m_choice.firstPage = m_choice.lastPage = 0; // every page
    }
    QDialog::accept();
}

void PrintChoiceDialog::keyPressEvent(QKeyEvent* event)
{
    // Plain Enter takes the same checked path as the print button, whichever button is the
    // default. Other keys, Escape among them, keep QDialog's handling.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        event->modifiers() == Qt::NoModifier) {
        accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// True only when the listing succeeded and found at least one printer. `printers` must not be
// null; `failure` may be, and is written only on a false result.
bool printersToOffer(std::vector<PrinterEntry>* printers, QString* failure)
{
    QString reason;
    if (listPrinters(printers, &reason) && !printers->empty())
        return true;
    // The fixed text stands in only when the list is empty and no reason was reported; a reported
    // reason is passed on as it is.
    if (failure)
        *failure =
            printers->empty() && reason.isEmpty() ? QStringLiteral("没有安装打印机") : reason;
    return false;
}

// Blocks until the dialog is closed. `choice` may be null and is left untouched on cancel; it is
// filled before the dialog, a local object, goes away.
PrintAsk askInProgramDialog(QWidget* owner, const std::vector<PrinterEntry>& printers,
                            std::int32_t pageCount, PrintChoice* choice)
{
    PrintChoiceDialog dialog(printers, pageCount, owner);
    if (dialog.exec() != QDialog::Accepted)
        return PrintAsk::Cancelled;
    if (choice)
        *choice = dialog.choice();
    return PrintAsk::Chosen;
}

} // namespace norvessa
