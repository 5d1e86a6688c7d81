// The well's facts in the main window: the 井信息 dialog, and the facts
// becoming the window's.

#include "main_window.h"

#include <QLabel>
#include <QLineEdit>
#include <QString>

#include "engine/depth_unit.h"
#include "file_title.h"
#include "options_menu.h"
#include "well_facts_dialog.h"
#include "window_foot.h"

namespace norvessa {

void Form1::setWellFacts(const WellFacts& facts, bool recompute)
{
    m_facts = facts;
    m_wellData.doglegBase = doglegBaseFor(m_facts.unit, m_chosenBase);
    showFactsLabels();
    if (m_title)
        m_title->refresh();
    if (recompute)
        recomputeReadouts();
    else
        clearReadouts();
}

void Form1::showFactsLabels()
{
    // The readouts' lengths in the well's unit, the dogleg per its base.
    const QString unit = QString::fromStdString(depthUnitName(m_facts.unit));
    for (QLabel* label : {Label6, Label8, Label9})
        label->setText(unit);
    // The readout names its unit, which its label no longer does:
    // "最大狗腿(°/25m)".
    const QString dogleg =
        QString::fromStdString(doglegUnit(doglegBaseFor(m_facts.unit, m_chosenBase)));
    Label7->setText(dogleg);
    Text6->setAccessibleName(QStringLiteral("最大狗腿(") + dogleg + QLatin1Char(')'));
    m_options->showUnit(m_facts.unit);
    m_foot->setLine(m_factsLine, QString::fromStdString(wellFactsSummary(m_facts)));
}

void Form1::showWellFacts()
{
    WellFactsDialog dialog(m_facts, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    setWellFacts(dialog.facts(), true);
}

} // namespace norvessa
