// The computation `js` and what shows its outcome: the four key-figure
// readouts, the caret indicators, and the labels that name the chosen method
// and dogleg base.

#include "main_window.h"

#include <QLabel>
#include <QLineEdit>

#include "caret_indicator.h"
#include "engine/survey_method.h"
#include "options_menu.h"
#include "survey_text_edit.h"

namespace norvessa {

void Form1::js()
{
    inputError = true;
    const std::string survey = toCrLf(Text1->toPlainText()).toStdString();
    const std::string wellNo = Text2->text().toStdString();
    // The reports print the header's date and operator as they stand now.
    m_wellData.surveyDate = Text3->text().toStdString();
    m_wellData.operatorName = Text4->text().toStdString();
    const ComputeResult result = norvessa::js(m_wellData, m_calculation, survey, wellNo);
    computeDesign();
    switch (result.outcome) {
    case Outcome::Completed:
        Text5->setText(QString::fromStdString(result.readouts.maxDisplacement));
        Text6->setText(QString::fromStdString(result.readouts.maxDogleg25));
        Text7->setText(QString::fromStdString(result.readouts.maxDisplacementMd));
        Text8->setText(QString::fromStdString(result.readouts.maxDoglegMd));
        inputError = false;
        break;
    case Outcome::Failed:
        clearReadouts();
        showMessage(QString::fromStdString(result.message));
        break;
    case Outcome::EmptySurvey:
        clearReadouts();
        break; // an empty box is passed over in silence
    }
    showDesignFoot();
}

void Form1::ShowCaretPos()
{
    const CaretLineColumn at = Text1->caretLineAndColumn();
    Label2->setNumber(at.line);
    Label3->setNumber(at.column);
}

void Form1::clearReadouts()
{
    for (QLineEdit* readout : {Text5, Text6, Text7, Text8})
        readout->clear();
    // The distance to the plan belongs to the same computation.
    setDesignFootText(QString());
}

void Form1::applyOptions(const ProgramOptions& options, bool changedWhileRunning)
{
    m_wellData.method = options.method;
    m_wellData.doglegBase = options.doglegBase;
    m_options->show(options);
    // The readout names its unit, which its label no longer does:
    // "最大狗腿(°/25m)".
    const QString unit = QString::fromStdString(doglegUnit(options.doglegBase));
    Label7->setText(unit);
    Text6->setAccessibleName(QStringLiteral("最大狗腿(") + unit + QLatin1Char(')'));
    Label1_5->setText(QStringLiteral("Norvessa 定向井轨迹计算\n") +
                      QString::fromStdString(methodName(options.method)));
    if (!changedWhileRunning)
        return;
    // Readouts on show were computed by the former choice: they are computed
    // again from the same text. Empty ones stay empty.
    if (!inputError && !Text6->text().isEmpty())
        js();
    else
        clearReadouts();
}

} // namespace norvessa
