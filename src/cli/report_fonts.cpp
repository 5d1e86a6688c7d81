#include "report_fonts.h"

namespace norvessa::cli {

// fontconfig finds the desktop's fonts; nothing to prepare or check.
void prepareReportFonts() {}

bool reportFontsUsable(std::string&)
{
    return true;
}

} // namespace norvessa::cli
