#pragma once

// Form2: the station list window.

#include "engine/well_data.h"

#include <QDialog>

namespace norvessa {

class Form2 : public QDialog {
    Q_OBJECT
public:
    explicit Form2(WellData& wellData, QWidget* parent = nullptr);

private:
    WellData& m_data;
};

} // namespace norvessa
