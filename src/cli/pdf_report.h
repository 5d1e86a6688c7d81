#pragma once

// The --report mode: the chosen report of a completed computation as a PDF.

#include <string>

#include "engine/well_data.h"

namespace norvessa::cli {

// Creates the Qt application (offscreen platform unless QT_QPA_PLATFORM is
// set) and writes the report. Returns false and sets `error` on failure.
bool writePdf(int& argc, char** argv, const WellData& data, const std::string& path,
              std::string& error);

} // namespace norvessa::cli
