// Placeholder; replaced by the real projection view.
#include "projection_view.h"

namespace norvessa {

frmZoom::frmZoom(WellData& wellData, QWidget* parent) : QDialog(parent), m_data(wellData)
{
    setObjectName(QStringLiteral("frmZoom"));
}

} // namespace norvessa
