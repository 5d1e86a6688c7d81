#pragma once

// The program's message boxes wide enough for their title. Qt sizes a message
// box to its text and buttons and leaves only a little room for the caption,
// so a short message ("井号必须填") under a window manager with an icon and
// three caption buttons shows "Nor…ssa". The box is made at least as wide as
// the title in the caption font plus that room.

class QMessageBox;

namespace norvessa {

// Room in pixels the window manager takes beside the caption text: the
// window icon and the minimise, maximise and close buttons with their
// margins (on Windows 16 + 3 x 46 pixels at 96 dots per inch).
constexpr int CaptionDecorationPixels = 160;

// Smallest width (pixels) a box with this title gets.
int messageBoxWidthForTitle(const QMessageBox& box);

// Gives the box that width as a minimum; call before it is shown.
void fitProgramMessageBox(QMessageBox& box);

} // namespace norvessa
