#pragma once

// MicTitleBar: the title bar of the borderless windows.
// (Interface fixed for the windows; the full control is built in this folder.)

#include <QWidget>

namespace norvessa {

class MicTitleBar : public QWidget {
    Q_OBJECT
public:
    // Placed at the top-left corner of a frameless window; it reads the
    // window's caption, icon and min/max buttons itself.
    explicit MicTitleBar(QWidget* parent);
};

} // namespace norvessa
