#pragma once

// Work that the first picture of a window does not need, done once that
// picture is drawn: the window's first paint event posts it, so it runs after
// the frame has gone to the window system.

#include <functional>

class QWidget;

namespace norvessa {

void afterFirstFrame(QWidget* window, std::function<void()> work);

} // namespace norvessa
