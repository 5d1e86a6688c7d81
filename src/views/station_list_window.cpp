// Placeholder; replaced by the real station list window.
#include "station_list_window.h"

namespace norvessa {

Form2::Form2(WellData& wellData, QWidget* parent) : QDialog(parent), m_data(wellData)
{
    setObjectName(QStringLiteral("Form2"));
}

} // namespace norvessa
