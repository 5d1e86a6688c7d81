#pragma once

// The desktop's own style (Fusion where the desktop names none), drawing
// exactly as it does, but without making the program load Qt's image format
// plugins (GIF, ICO, JPEG and the libraries behind them) at start-up for
// pictures it never needs them for. The style reaches two of its built-in
// PNG pictures by file name only, which makes Qt ask every image plugin
// whether it reads the file before its own PNG reader does:
//   - the menu bar's overflow button icon, built when the menu bar is (it only
//     shows when the menus do not fit); here it is built on first use;
//   - Fusion's group box frame, read when the first group box is drawn; here
//     it is put into the pixmap cache first, read as the PNG it is, under the
//     key Qt looks it up by. Should a Qt version look it up differently, Qt
//     simply reads the file itself as before.

#include <QProxyStyle>

namespace norvessa {

class ProgramStyle final : public QProxyStyle {
public:
    // `base`: the name of the style to draw as, QApplication::style()->name()
    // for the one the desktop, -style or QT_STYLE_OVERRIDE chose.
    explicit ProgramStyle(const QString& base);

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
};

} // namespace norvessa
