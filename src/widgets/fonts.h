#pragma once

#include <QString>

namespace norvessa {

// Maps the program's font names "宋体" (windows, buttons) and "标楷体" (reports)
// onto the AR PL UMing and AR PL UKai fonts, so Chinese text renders on any
// Linux machine. Call once after the application object exists.
void installFontSubstitutions();

// The family to name for the windows' "宋体": on Linux the first of its
// substitutes the system has (AR PL UMing CN), so that a font of it finds its
// face at once, where a font named "宋体" would first have fontconfig sort
// every installed font for a family of that name (the same face in the end);
// "宋体" itself where none is installed, and on Windows. Call after
// installFontSubstitutions.
QString windowFontFamily();

} // namespace norvessa
