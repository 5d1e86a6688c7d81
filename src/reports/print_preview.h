#pragma once

// yl: the print preview window of the report chosen by WellData::reportMode.

#include "engine/well_data.h"

#include <QDialog>

namespace norvessa {

class yl : public QDialog {
    Q_OBJECT
public:
    explicit yl(WellData& wellData, QWidget* parent = nullptr);

private:
    WellData& m_data;
};

} // namespace norvessa
