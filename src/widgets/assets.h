#pragma once

// The program's bitmaps and icons, drawn into assets/ by tools/draw_assets and
// built into the widgets library as ":/assets/<file>".
//
// Every asset is a PNG and is decoded by Qt's built-in PNG reader, named as
// such: left to guess, an image reader would load every image-format plugin
// installed to ask whether it knows the format, which start-up does not need.
// Each image is decoded once, when it is first asked for.

#include <QIcon>
#include <QPixmap>

namespace norvessa {

// The bitmap ":/assets/<file>", decoded on first use and kept in the pixmap
// cache; a null pixmap when it cannot be read.
QPixmap assetPixmap(const QString& file);

QIcon programIcon();    // main window and desktop entry (16 to 256 px)
QIcon listWindowIcon(); // station list window
QIcon viewWindowIcon(); // horizontal projection view
QIcon helpWindowIcon(); // help window

} // namespace norvessa
