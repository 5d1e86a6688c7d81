// The well's facts dialog, in the style of the program's other small
// windows: its title bar, 宋体 9 pt, the query window's colours, its buttons.
#include "well_facts_dialog.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <utility>

#include "engine/depth_unit.h"
#include "widgets/assets.h"
#include "widgets/dialog_frame.h"
#include "widgets/my_button.h"
#include "widgets/program_dialogs.h"
#include "widgets/twips.h"

namespace norvessa {

namespace {

// The form's size, in the same twips as the rectangles below. The wide groups start at 240 and are
// 5520 wide, ending at 5760, which leaves a margin of 240 on the right as well.
constexpr int WidthTwips = 6000;
constexpr int HeightTwips = 5640;

// What each number box is, as its label names it before the unit.
struct BoxPlace {
    // Becomes the box's Qt object name, and with "Label" added its caption's, so it must stay
    // ASCII and unique.
    const char* objectName;
    const char* name;
    bool length; // named with the depth unit, else in degrees
};
// Indexed by the value of FactsBox, so the rows must stand in the enumerators' order. A row out of
// place would give a box another fact's name and unit.
const BoxPlace BoxPlaces[FactsBoxCount] = {
    {"tieOnMd", "井深", true},        {"tieOnIncl", "井斜", false},
    {"tieOnAzi", "方位", false},      {"tieOnTvd", "垂深", true},
    {"tieOnNorth", "北坐标", true},   {"tieOnEast", "东坐标", true},
    {"declination", "磁偏角", false}, {"convergence", "子午线收敛角", false},
    {"elevation", "补心海拔", true},
};

// Only lengths depend on the unit: Declination gives 磁偏角(度) in metres and feet alike, while
// TieOnMd gets its heading from lengthHeading.
QString boxCaption(FactsBox which, DepthUnit unit)
{
    const BoxPlace& place = BoxPlaces[static_cast<std::size_t>(which)];
    if (place.length)
        return QString::fromStdString(lengthHeading(place.name, unit));
    return QString::fromUtf8(place.name) + QStringLiteral("(度)");
}

QLabel* label(QWidget* parent, const QString& text, const QRect& geometry)
{
    auto* l = new QLabel(text, parent);
    l->setGeometry(geometry);
    return l;
}

// Qt makes radio buttons with the same parent exclusive by default. Putting each choice in its own
// group box is thus what keeps the three choices independent, with no button group needed.
QRadioButton* radio(QWidget* parent, const char* objectName, const char* text,
                    const QRect& geometry)
{
    auto* r = new QRadioButton(QString::fromUtf8(text), parent);
    r->setObjectName(QString::fromLatin1(objectName));
    r->setGeometry(geometry);
    return r;
}

QGroupBox* group(QWidget* parent, const char* objectName, const char* title, const QRect& geometry)
{
    auto* g = new QGroupBox(QString::fromUtf8(title), parent);
    g->setObjectName(QString::fromLatin1(objectName));
    g->setGeometry(geometry);
    return g;
}

} // namespace

WellFactsDialog::WellFactsDialog(const WellFacts& facts, QWidget* parent)
    : QDialog(parent), m_facts(facts)
{
    setObjectName(QStringLiteral("frmWellFacts"));
    setFont(QFont(QStringLiteral("宋体"), 9));
    setUpDialogFrame(this, QStringLiteral("井信息"), listWindowIcon(), WidthTwips, HeightTwips,
                     QColor(192, 255, 255));

    // Makes one caption and box and files both under the FactsBox index. It must run for every
    // FactsBox value before the accessible-name loop and fill(), which dereference all the
    // entries. The caption starts empty because its text depends on the unit and is set by
    // followChoices().
    const auto numberBox = [this](QWidget* holder, FactsBox which, const QRect& labelAt,
                                  const QRect& boxAt) {
        const std::size_t n = static_cast<std::size_t>(which);
        QLabel* caption = label(holder, QString(), labelAt);
        caption->setObjectName(QString::fromLatin1(BoxPlaces[n].objectName) +
                               QStringLiteral("Label"));
        auto* box = new QLineEdit(holder);
        box->setObjectName(QString::fromLatin1(BoxPlaces[n].objectName));
        box->setGeometry(boxAt);
        caption->setBuddy(box);
        // Full-width digits, point and minus signs typed in a Chinese input
        // method's full-width mode become ASCII as they are typed, as in the
        // query box.
        connect(box, &QLineEdit::textEdited, box, [box](const QString& typed) {
            const QString ascii = QString::fromStdString(typedNumberText(typed.toStdString()));
            // Returning here spares ordinary typing a setText(), which would clear the box's undo
            // history.
            if (ascii == typed)
                return;
            // Read before setText(), which moves the caret to the end; otherwise a digit typed in
            // the middle would send the next one to the end. setText() does not emit textEdited,
            // so this handler does not call itself.
            const int caret = box->cursorPosition(); // each sign is replaced by one
            box->setText(ascii);
            box->setCursorPosition(caret);
        });
        boxes[n] = box;
        m_labels[n] = caption;
    };

    QGroupBox* tieOn = group(this, "tieOnGroup", "连接点", twipsRect(240, 480, 5520, 1530));
    tieOn->setToolTip(QStringLiteral("六项都不填为无连接点"));
    const FactsBox tieOnBoxes[2][3] = {
        {FactsBox::TieOnMd, FactsBox::TieOnIncl, FactsBox::TieOnAzi},
        {FactsBox::TieOnTvd, FactsBox::TieOnNorth, FactsBox::TieOnEast}};
    // The outer loop is the column, and Qt's default tab order follows creation, so Tab goes down
    // 井深, 井斜, 方位 before the right-hand column.
    for (int column = 0; column < 2; ++column) {
        for (int row = 0; row < 3; ++row) {
            // The last row's top is 330 + 2 * 390 = 1110 and its box ends at 1410, inside the
            // group's 1530. The second column starts at 2820 and its boxes end at 5340, inside
            // 5520.
            const int top = 330 + row * 390;
            const int left = 120 + column * 2700;
            numberBox(tieOn, tieOnBoxes[column][row], twipsRect(left, top + 30, 1260, 255),
                      twipsRect(left + 1260, top, 1260, 300));
        }
    }

    QGroupBox* north = group(this, "northGroup", "方位基准", twipsRect(240, 2130, 5520, 1410));
    surveyMagnetic = radio(north, "surveyMagnetic", "磁北", twipsRect(240, 300, 1000, 315));
    surveyTrue = radio(north, "surveyTrue", "真北", twipsRect(1380, 300, 1000, 315));
    surveyGrid = radio(north, "surveyGrid", "网格北", twipsRect(2520, 300, 1100, 315));
    numberBox(north, FactsBox::Declination, twipsRect(240, 720, 1800, 255),
              twipsRect(2040, 690, 1260, 300));
    label(north, QStringLiteral("东偏为正"), twipsRect(3420, 720, 1980, 255));
    numberBox(north, FactsBox::Convergence, twipsRect(240, 1080, 1800, 255),
              twipsRect(2040, 1050, 1260, 300));
    label(north, QStringLiteral("网格北偏东为正"), twipsRect(3420, 1080, 1980, 255));

    QGroupBox* output = group(this, "outputGroup", "计算到", twipsRect(240, 3660, 2640, 660));
    toTrue = radio(output, "toTrue", "真北", twipsRect(240, 270, 1000, 315));
    toGrid = radio(output, "toGrid", "网格北", twipsRect(1320, 270, 1100, 315));

    QGroupBox* unit = group(this, "unitGroup", "深度单位", twipsRect(3120, 3660, 2640, 660));
    metres = radio(unit, "metres", "米", twipsRect(240, 270, 1000, 315));
    feet = radio(unit, "feet", "英尺", twipsRect(1320, 270, 1100, 315));

    numberBox(this, FactsBox::Elevation, twipsRect(480, 4530, 1680, 255),
              twipsRect(2280, 4500, 1260, 300));
    label(this, QStringLiteral("不填为无"), twipsRect(3660, 4530, 1980, 255));

    // The accessible name is the plain name without a unit, so it need not change when the
    // captions do.
    for (std::size_t n = 0; n < FactsBoxCount; ++n)
        boxes[n]->setAccessibleName(QString::fromUtf8(BoxPlaces[n].name));

    MyButton3 = makeCommandButton(this, QStringLiteral("MyButton3"), QStringLiteral("清除"),
                                  twipsRect(240, 5040, 1095, 375), QColor(0, 0, 255));
    MyButton1 = makeCommandButton(this, QStringLiteral("MyButton1"), QStringLiteral("确定"),
                                  twipsRect(3450, 5040, 1095, 375), QColor(255, 0, 0));
    MyButton2 = makeCommandButton(this, QStringLiteral("MyButton2"), QStringLiteral("取消"),
                                  twipsRect(4665, 5040, 1095, 375), QColor(0, 0, 255));
    createDefaultSkinPicture(this, twipsRect(0, 0, 2250, 315));

    // Filled before the buttons are connected, so followChoices() runs once, from fill(), and not
    // for each button set.
    fill(wellFactsEntry(m_facts));
    for (QRadioButton* choice :
         {surveyMagnetic, surveyTrue, surveyGrid, toTrue, toGrid, metres, feet})
        connect(choice, &QRadioButton::toggled, this, &WellFactsDialog::followChoices);
    connect(MyButton1, &MyButton::Click, this, &WellFactsDialog::accept);
    // Bypasses accept(), so the boxes are not read and facts() keeps its value.
    connect(MyButton2, &MyButton::Click, this, &QDialog::reject);
    connect(MyButton3, &MyButton::Click, this, &WellFactsDialog::clearBoxes);
    box(FactsBox::TieOnMd)->setFocus();
}

void WellFactsDialog::fill(const WellFactsEntry& e)
{
    for (std::size_t n = 0; n < FactsBoxCount; ++n)
        boxes[n]->setText(QString::fromStdString(e.numbers[n]));
    // The order of these calls does not matter. Qt ignores setChecked(false) on the checked button
    // of an exclusive set, and checking another one releases it. Going from Magnetic to Grid, the
    // first call does nothing and the third moves the choice.
    surveyMagnetic->setChecked(e.survey == AzimuthReference::Magnetic);
    surveyTrue->setChecked(e.survey == AzimuthReference::True);
    surveyGrid->setChecked(e.survey == AzimuthReference::Grid);
    toTrue->setChecked(e.output == OutputNorth::True);
    toGrid->setChecked(e.output == OutputNorth::Grid);
    metres->setChecked(e.unit == DepthUnit::Metres);
    feet->setChecked(e.unit == DepthUnit::Feet);
    // Called outright because toggled is not emitted when the choices stay the same, and is not
    // connected yet during construction.
    followChoices();
}

// Copies the widgets without judging them: text in a disabled correction box is included, and
// readWellFactsEntry decides what counts. The last branch of each choice gives true north, true
// north and metres.
WellFactsEntry WellFactsDialog::entry() const
{
    WellFactsEntry e;
    for (std::size_t n = 0; n < FactsBoxCount; ++n)
        e.numbers[n] = boxes[n]->text().toStdString();
    e.survey = surveyMagnetic->isChecked() ? AzimuthReference::Magnetic
               : surveyGrid->isChecked()   ? AzimuthReference::Grid
                                           : AzimuthReference::True;
    e.output = toGrid->isChecked() ? OutputNorth::Grid : OutputNorth::True;
    e.unit = feet->isChecked() ? DepthUnit::Feet : DepthUnit::Metres;
    return e;
}

// Works from the current state alone, so it may run any number of times; one change of choice
// toggles two buttons and runs it twice. A disabled box keeps its text, which is there again when
// the choice is reversed. Changing the unit renames the captions but does not convert the numbers
// typed.
void WellFactsDialog::followChoices()
{
    const WellFactsEntry e = entry();
    const bool declination = declinationApplies(e.survey);
    const bool convergence = convergenceApplies(e.survey, e.output);
    for (const auto& [which, applies] : {std::pair{FactsBox::Declination, declination},
                                         std::pair{FactsBox::Convergence, convergence}}) {
        box(which)->setEnabled(applies);
        m_labels[static_cast<std::size_t>(which)]->setEnabled(applies);
    }
    for (std::size_t n = 0; n < FactsBoxCount; ++n)
        m_labels[n]->setText(boxCaption(static_cast<FactsBox>(n), e.unit));
}

// Resets the widgets only. m_facts stays until accept() reads the cleared boxes, so cancelling
// afterwards still keeps the old facts.
void WellFactsDialog::clearBoxes()
{
    fill(WellFactsEntry{});
    box(FactsBox::TieOnMd)->setFocus();
}

void WellFactsDialog::accept()
{
    // The facts held so far go in beside the typed entry. m_facts is replaced only when the result
    // has a value.
    const WellFactsEntryResult read = readWellFactsEntry(entry(), m_facts);
    if (!read.facts) {
        showProgramMessage(this, QString::fromStdString(read.fault));
        // Selecting the whole text lets the next key typed replace the wrong number.
        QLineEdit* wrong = box(read.box);
        wrong->setFocus();
        wrong->selectAll();
        return;
    }
    // Set before the base class closes the dialog, so facts() is already current when the accepted
    // signal is emitted.
    m_facts = *read.facts;
    QDialog::accept();
}

// A line edit lets Return pass on to the dialog, so it confirms from any number box. It calls
// accept() directly rather than relying on QDialog, whose own handling looks for a default
// QPushButton. Other keys go to the base class, where Escape rejects.
void WellFactsDialog::keyPressEvent(QKeyEvent* event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        event->modifiers() == Qt::NoModifier) {
        accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace norvessa
