#pragma once

namespace norvessa {

// Maps the program's font names "宋体" (windows, buttons) and "标楷体" (reports)
// onto the AR PL UMing and AR PL UKai fonts, so Chinese text renders on any
// Linux machine. Call once after the application object exists.
void installFontSubstitutions();

} // namespace norvessa
