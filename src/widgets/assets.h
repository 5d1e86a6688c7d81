#pragma once

// The program's icons, drawn into assets/ by tools/draw_assets and built into
// the widgets library as ":/assets/<file>".

#include <QIcon>

namespace norvessa {

QIcon programIcon();    // main window and desktop entry (16 to 256 px)
QIcon listWindowIcon(); // station list window
QIcon viewWindowIcon(); // horizontal projection view
QIcon helpWindowIcon(); // help window

} // namespace norvessa
