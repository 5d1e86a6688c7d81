// The well's facts in the main window: the facts becoming the window's.

#include "main_window.h"

#include "file_title.h"

namespace norvessa {

void Form1::setWellFacts(const WellFacts& facts, bool recompute)
{
    m_facts = facts;
    m_wellData.doglegBase = doglegBaseFor(m_facts.unit, m_chosenBase);
    if (m_title)
        m_title->refresh();
    if (recompute)
        recomputeReadouts();
    else
        clearReadouts();
}

} // namespace norvessa
