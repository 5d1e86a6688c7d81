// Placeholder; replaced by the real main window.
#include "main_window.h"

namespace norvessa {

Form1::Form1(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Norvessa"));
}

} // namespace norvessa
