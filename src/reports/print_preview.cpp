// Placeholder; replaced by the real print preview.
#include "print_preview.h"

namespace norvessa {

yl::yl(WellData& wellData, QWidget* parent) : QDialog(parent), m_data(wellData)
{
    setObjectName(QStringLiteral("yl"));
}

} // namespace norvessa
