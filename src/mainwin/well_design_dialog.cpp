/*
 * Edits a copy of a well's design and hands it back only when all of it is valid. The constructor
 * fills the plan box and the targets table from the design, and the buttons for reading a file,
 * adding, removing and clearing change those widgets alone. apply() reads both widgets into a new
 * WellDesign, runs the checks in turn, and replaces m_design just before accepting. Until then
 * design() returns what the dialog was opened with.
 */
#include "well_design_dialog.h"

#include <QLabel>
#include <QTextBlock>
#include <QTextCursor>

#include "engine/design_texts.h"
#include "engine/number_format.h"
#include "survey_text_edit.h"
#include "target_table.h"
#include "views/view_window.h"
#include "well_file.h"
#include "widgets/assets.h"
#include "widgets/my_button.h"
#include "widgets/program_dialogs.h"
#include "widgets/twips.h"

namespace norvessa {

namespace {

// Whether the box holds nothing but blanks and line ends: no plan.
bool holdsNoPlan(const QString& text)
{
    // U+2028 and U+2029 are Unicode's line and paragraph separators. Other white space, such as
    // the full-width space U+3000, counts as text, so a box holding it goes to readPlan as typed.
    for (const QChar c : text) {
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('\r') &&
            c != QLatin1Char('\n') && c != QChar(0x2028) && c != QChar(0x2029))
            return false;
    }
    return true;
}

QLabel* makeLabel(QWidget* parent, const QString& text, const QRect& geometry)
{
    auto* label = new QLabel(text, parent);
    label->setGeometry(geometry);
    return label;
}

} // namespace

// The design is copied, so the caller's own is never touched. wellData is passed on to the table,
// which keeps a reference to it.
WellDesignDialog::WellDesignDialog(const WellData& wellData, const WellDesign& design,
                                   const TieOn& planTieOn, QWidget* parent)
    : QDialog(parent), m_tieOn(planTieOn), m_design(design)
{
    setObjectName(QStringLiteral("frmDesign"));
    setFont(QFont(QStringLiteral("宋体"), 9));
    setUpViewWindow(this, QStringLiteral("设计轨道"), listWindowIcon(), 10560, 6240,
                    QColor(192, 255, 255));

    auto* planLabel = makeLabel(this, QStringLiteral("设计轨道（井深,井斜,方位）："),
                                twipsRect(240, 480, 3255, 255));
    planBox = new SurveyTextEdit(this);
    planBox->setObjectName(QStringLiteral("planBox"));
    planBox->setAccessibleName(QStringLiteral("设计轨道"));
    planBox->setGeometry(twipsRect(240, 780, 3255, 4035));
    planBox->setFont(QFont(QStringLiteral("宋体"), 10));
    QPalette boxColours = planBox->palette();
    boxColours.setColor(QPalette::Base, QColor(255, 255, 192));
    planBox->setPalette(boxColours);
    planLabel->setBuddy(planBox);
    // A default-constructed TieOn stands for the wellhead; any other value is shown by its
    // measured depth.
    const bool atWellhead = planTieOn == TieOn{};
    tieOnLabel = makeLabel(this,
                           atWellhead ? QStringLiteral("从井口起算")
                                      : QStringLiteral("从连接点起算（井深 ") +
                                            QString::fromStdString(formatFixed2(planTieOn.md)) +
                                            QStringLiteral("）"),
                           twipsRect(240, 4875, 3255, 255));
    tieOnLabel->setObjectName(QStringLiteral("tieOnLabel"));
    readFileButton =
        makeCommandButton(this, QStringLiteral("readFile"), QStringLiteral("读入文件…"),
                          twipsRect(240, 5220, 1335, 330), QColor(0, 0, 255));

    auto* targetsLabel = makeLabel(this, QStringLiteral("靶点："), twipsRect(3720, 480, 1335, 255));
    targets = new TargetTable(wellData, this);
    targets->setGeometry(twipsRect(3720, 780, 6600, 4035));
    targetsLabel->setBuddy(targets);
    // This also computes each row's results, so the table is complete before the dialog is shown.
    targets->setTargets(design.targets);
    addButton = makeCommandButton(this, QStringLiteral("addTarget"), QStringLiteral("添加靶点"),
                                  twipsRect(3720, 4935, 1095, 330), QColor(0, 0, 255));
    removeButton =
        makeCommandButton(this, QStringLiteral("removeTarget"), QStringLiteral("删除靶点"),
                          twipsRect(4935, 4935, 1095, 330), QColor(0, 0, 255));

    clearButton = makeCommandButton(this, QStringLiteral("clear"), QStringLiteral("清除"),
                                    twipsRect(6360, 5580, 1095, 375), QColor(0, 0, 255));
    okButton = makeCommandButton(this, QStringLiteral("ok"), QStringLiteral("确定"),
                                 twipsRect(7800, 5580, 1095, 375), QColor(255, 0, 0));
    cancelButton = makeCommandButton(this, QStringLiteral("cancel"), QStringLiteral("取消"),
                                     twipsRect(9225, 5580, 1095, 375), QColor(0, 0, 255));
    createDefaultSkinPicture(this, twipsRect(0, 0, 2250, 315));

    QString plan = QString::fromStdString(design.planText);
    planBox->setSurveyText(plan);

    connect(readFileButton, &MyButton::Click, this, &WellDesignDialog::readFile);
    connect(addButton, &MyButton::Click, targets, &TargetTable::addRow);
    connect(removeButton, &MyButton::Click, targets, &TargetTable::removeCurrentRow);
    connect(clearButton, &MyButton::Click, this, &WellDesignDialog::clearAll);
    connect(okButton, &MyButton::Click, this, &WellDesignDialog::apply);
    // Goes straight to reject(), which leaves m_design alone.
    connect(cancelButton, &MyButton::Click, this, &QDialog::reject);
    planBox->setFocus();
}

// The order is targets, plan, then what a file can keep. Each failure returns before m_design is
// touched, with the dialog still open and the widgets as typed.
bool WellDesignDialog::apply()
{
    int badRow = 0;
    TargetEntryRead fault;
    const std::optional<std::vector<Target>> read = targets->readTargets(&badRow, &fault);
    if (!read) {
        // arg() is applied to the literal alone, before the reason is appended, so a percent sign
        // in the reason is not taken for a placeholder. With badRow 3 the message begins 靶点第3行：.
        showProgramMessage(this, QStringLiteral("靶点第%1行：").arg(badRow) +
                                     QString::fromStdString(fault.fault));
        // readTargets has already made the refused cell current, so giving the table the focus
        // puts the user on it.
        targets->setFocus();
        return false;
    }
    WellDesign next;
    const QString text = planBox->toPlainText();
    // A box with just spaces and line ends is stored as an empty string, so it equals a design
    // without a plan when designs are compared.
    next.planText = holdsNoPlan(text) ? std::string() : toCrLf(text).toStdString();
    next.targets = *read;
    // Reads the text that will be stored, not the box, so the kept text and the computed plan
    // belong together. The line number in a fault refers to this text.
    const PlanReadResult plan = readPlan(next.planText, m_tieOn, next.plan);
    if (!plan.ok) {
        showProgramMessage(this, QString::fromStdString(planFaultText(plan.lineNo, plan.fault)));
        moveCaretToLine(plan.lineNo);
        return false;
    }
    const QString problem = designSaveProblem(next);
    if (!problem.isEmpty()) {
        showProgramMessage(this, problem);
        return false;
    }
    // Stored before accept(), so a slot on the accepted signal already finds the new design in
    // design().
    m_design = std::move(next);
    accept();
    return true;
}

void WellDesignDialog::readFile()
{
    const QString path = askOpenWellFilePath(this);
    if (path.isEmpty())
        return;
    QString error;
    const std::optional<WellFileContent> content = readWellFile(path, &error);
    if (!content) {
        showProgramMessage(this, QStringLiteral("无法读取文件：") + pathForMessage(path) +
                                     QLatin1Char('\n') + error);
        return;
    }
    // Only the survey text is taken; the targets table stays as it is. One closing CR LF is cut,
    // since "a\r\nb\r\n" would otherwise put a third, empty line in the box. A file holding
    // nothing but that line end is therefore reported as having no stations.
    QString stations = QString::fromStdString(content->surveyText);
    if (stations.endsWith(QLatin1String("\r\n")))
        stations.chop(2);
    if (stations.isEmpty()) {
        showProgramMessage(this, QStringLiteral("文件中没有测点：") + pathForMessage(path));
        return;
    }
    // Replaces the whole plan, and is reached only after the checks above, so a failed read keeps
    // what was typed.
    planBox->setSurveyText(stations);
}

// Empties the widgets alone. The design itself changes when apply() later accepts the empty
// entries.
void WellDesignDialog::clearAll()
{
    planBox->clear();
    targets->setRowCount(0);
}

void WellDesignDialog::moveCaretToLine(int line)
{
    // Lines are counted as the survey box counts them: a block a line, the
    // blocks being the box's CR LF lines.
    const QTextBlock block = planBox->document()->findBlockByNumber(line - 1);
    if (!block.isValid())
        return;
    QTextCursor cursor(block);
    planBox->setTextCursor(cursor);
    planBox->setFocus();
}

} // namespace norvessa
