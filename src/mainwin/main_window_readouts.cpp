// The computation `js` and what shows its outcome: the four key-figure
// readouts, the caret indicators, and the labels that name the chosen method
// and dogleg base.

#include "main_window.h"

#include <QLabel>
#include <QLineEdit>

#include "caret_indicator.h"
#include "engine/depth_unit.h"
#include "engine/facts_computation.h"
#include "engine/survey_method.h"
#include "options_menu.h"
#include "survey_text_edit.h"

namespace norvessa {

void Form1::js()
{
    inputError = true;
    const std::string survey = toCrLfUtf8(Text1->toPlainText());
    const std::string wellNo = Text2->text().toStdString();
    // The reports print the header's date and operator as they stand now.
    m_wellData.surveyDate = Text3->text().toStdString();
    m_wellData.operatorName = Text4->text().toStdString();
    // The base the well shows: the one chosen in 选项, per 100 ft in feet
    // (set each time, so the store never keeps another well's).
    m_wellData.doglegBase = doglegBaseFor(m_facts.unit, m_chosenBase);
    const ComputeResult result =
        computeWithFacts(m_wellData, m_calculation, survey, wellNo, m_facts);
    // The reading's vectors now hold the former survey. The window computes
    // at a user's word, not in a loop, so they are given back rather than kept
    // for the next reading: a long survey is then held once, not twice.
    m_calculation.reading = SurveyStations{};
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
    m_chosenBase = options.doglegBase;
    m_wellData.doglegBase = doglegBaseFor(m_facts.unit, options.doglegBase);
    m_options->show(options);
    showFactsLabels();
    Label1_5->setText(QStringLiteral("Norvessa 定向井轨迹计算\n") +
                      QString::fromStdString(methodName(options.method)));
    if (!changedWhileRunning)
        return;
    // Readouts on show were computed by the former choice: they are computed
    // again from the same text. Empty ones stay empty.
    recomputeReadouts();
}

void Form1::recomputeReadouts()
{
    if (!inputError && !Text6->text().isEmpty())
        js();
    else
        clearReadouts();
}

} // namespace norvessa
