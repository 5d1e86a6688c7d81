// The commands that compute and then open a window modally: the station
// list, the plan and section views, the report preview, the query, the help.

#include "main_window.h"

#include <QPointer>

#include "help_window.h"
#include "reports/print_preview.h"
#include "views/projection_view.h"
#include "views/query_window.h"
#include "views/section_view.h"
#include "views/station_list_window.h"

namespace norvessa {

namespace {

// Shows a window created for this one showing and destroys it afterwards,
// also when the window deletes itself on close.
void execOnce(QDialog* dialog)
{
    QPointer<QDialog> guard(dialog);
    dialog->exec();
    delete guard.data();
}

} // namespace

void Form1::showStations()
{
    js();
    if (inputError)
        return;
    execOnce(new Form2(m_wellData, m_design, this));
}

void Form1::showPlanView()
{
    js();
    if (inputError || m_wellData.stationCount == 0)
        return;
    execOnce(new frmZoom(m_wellData, &m_design, this));
}

void Form1::showSection()
{
    js();
    if (inputError || m_wellData.stationCount == 0)
        return;
    execOnce(new frmSection(m_wellData, &m_design, this));
}

void Form1::showReport(int mode)
{
    // Chosen before computing, so the choice stands even when the text is bad.
    m_wellData.reportMode = mode;
    js();
    if (inputError)
        return;
    execOnce(new yl(m_wellData, this, &m_design));
}

void Form1::showHelp()
{
    execOnce(new Form3(this));
}

void Form1::showQuery()
{
    js();
    if (inputError || m_wellData.stationCount == 0)
        return;
    execOnce(new frmQuery(m_wellData, m_design, this));
}

} // namespace norvessa
