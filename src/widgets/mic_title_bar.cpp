// Placeholder title bar; replaced by the full MicTitleBar.
#include "mic_title_bar.h"

namespace norvessa {

MicTitleBar::MicTitleBar(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("MicTitleBar1"));
    setGeometry(0, 0, parent ? parent->width() : 0, 24);
}

} // namespace norvessa
