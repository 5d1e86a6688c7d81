#pragma once

// A survey text computed by the engine as the main window computes its survey
// box: whatever line ends the test wrote, the engine gets CR LF, as the box
// hands its text over. The test run stops when the survey does not compute,
// since every check after it would read an empty well.

#include <QByteArray>
#include <QtGlobal>

#include <string>

#include "engine/computation.h"

namespace norvessa::test {

inline WellData computedWell(QByteArray survey, const std::string& wellNo, int reportMode = 0)
{
    survey.replace("\r\n", "\n").replace("\n", "\r\n");
    WellData data;
    CalculationState state;
    if (js(data, state, survey.toStdString(), wellNo).outcome != Outcome::Completed)
        qFatal("the survey did not compute");
    data.reportMode = reportMode;
    return data;
}

} // namespace norvessa::test
