#pragma once

// frmZoom: the horizontal projection view.

#include "engine/well_data.h"

#include <QDialog>

namespace norvessa {

class frmZoom : public QDialog {
    Q_OBJECT
public:
    explicit frmZoom(WellData& wellData, QWidget* parent = nullptr);

private:
    WellData& m_data;
};

} // namespace norvessa
