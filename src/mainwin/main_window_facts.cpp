// The well's facts in the main window: the 井信息 dialog, and the facts
// becoming the window's.

#include "main_window.h"

#include <QString>

#include "file_title.h"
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
