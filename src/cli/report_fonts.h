#pragma once

// The fonts of the report writer, which paints on the offscreen platform. On
// Linux that platform asks fontconfig and finds what the desktop has. On
// Windows it reads font files from one folder only (QT_QPA_FONTDIR, else
// Qt's own lib/fonts): the writer points it at the system's Fonts folder,
// and refuses to write a report whose Chinese text would have no glyphs
// rather than write a PDF without text.

#include <string>

namespace norvessa::cli {

// Before the application object exists: where the fonts are.
void prepareReportFonts();

// After: true when the report's fonts have Chinese glyphs, else false with
// the reason in `why`.
bool reportFontsUsable(std::string& why);

} // namespace norvessa::cli
