// The well's design: the plan read and computed at each js from the well's
// tie-on, and the design kept with the well's other boxes.

#include "main_window.h"

#include "engine/design_texts.h"
#include "engine/well_facts.h"
#include "file_title.h"
#include "unsaved_changes.h"
#include "well_design_dialog.h"
#include "window_foot.h"

namespace norvessa {

TieOn Form1::planTieOn() const
{
    // The facts the last computation used: the plan goes on from the same
    // point as the survey, in the same north.
    return correctedTieOn(m_wellData.facts).value_or(TieOn{});
}

void Form1::computeDesign()
{
    WellPlan plan;
    const PlanReadResult read = readPlan(m_design.planText, planTieOn(), plan);
    if (read.ok) {
        m_design.plan = std::move(plan);
        m_planFault.clear();
    } else {
        // A plan that no longer fits the well (a tie-on moved below its first
        // station) is compared with nothing, and the foot says why.
        m_design.plan = WellPlan{};
        m_planFault = QString::fromStdString(planFaultText(read.lineNo, read.fault));
    }
}

void Form1::setDesignFromFile(std::string planText, std::vector<Target> targets)
{
    m_design = WellDesign{};
    m_design.planText = std::move(planText);
    m_design.targets = std::move(targets);
    m_planFault.clear();
}

void Form1::showDesignWindow()
{
    // The targets' results belong to the survey as it stands: it is computed
    // first, and a survey that does not compute has no stations to show.
    js();
    const WellData noStations;
    WellDesignDialog dialog(inputError ? noStations : m_wellData, m_design, planTieOn(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_design = dialog.design();
    if (!inputError) {
        js();
    } else {
        computeDesign();
        showDesignFoot();
    }
    m_title->refresh();
}

void Form1::showDesignFoot()
{
    QString text;
    if (!inputError && m_design.hasPlan())
        text = QString::fromStdString(largestDeviationText(m_wellData, m_design.plan));
    else if (!inputError)
        text = m_planFault;
    setDesignFootText(text);
}

void Form1::setDesignFootText(const QString& text)
{
    // A line of its own in the foot, below the facts' line; without a text
    // it is hidden, and the foot with it when no line has one.
    m_foot->setLine(m_designLine, text);
}

bool Form1::designChangedSinceSaved() const
{
    return !sameDesignEntries(m_design, m_savedDesign);
}

} // namespace norvessa
