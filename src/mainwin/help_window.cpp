// Placeholder; replaced by the real help window.
#include "help_window.h"

namespace norvessa {

Form3::Form3(QWidget* parent) : QDialog(parent) { setObjectName(QStringLiteral("Form3")); }

} // namespace norvessa
