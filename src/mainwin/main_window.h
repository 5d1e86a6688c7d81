#pragma once

// Form1: the main window.

#include "engine/computation.h"
#include "engine/well_data.h"

#include <QMainWindow>

namespace norvessa {

class Form1 : public QMainWindow {
    Q_OBJECT
public:
    explicit Form1(QWidget* parent = nullptr);

private:
    WellData m_wellData;
    CalculationState m_calculation;
};

} // namespace norvessa
