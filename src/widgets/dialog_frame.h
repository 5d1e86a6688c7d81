#pragma once

// The chrome of the program's own windows: a borderless dialog kept out of
// the task bar, sized in twips, centred on its opener's screen, with a solid
// background and the custom title bar at 0,0 showing its caption and icon.

#include <QColor>
#include <QDialog>
#include <QIcon>
#include <QString>

namespace norvessa {

// `titleButtons` adds window hints such as Qt::WindowMinimizeButtonHint,
// which give the title bar its minimise and maximise buttons. Set the
// window's font first: the title bar takes it on creation.
void setUpDialogFrame(QDialog* window, const QString& caption, const QIcon& icon, int widthTwips,
                      int heightTwips, const QColor& background, Qt::WindowFlags titleButtons = {});

} // namespace norvessa
