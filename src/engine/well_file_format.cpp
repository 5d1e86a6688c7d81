// Placeholder; replaced by the real well-file format.
#include "well_file_format.h"

namespace norvessa {

std::string formatWellFile(const WellFileHeader& header, const WellData&)
{
    return "\"" + header.wellNo + "\",\"" + header.date + "\",\"" + header.operatorName + "\"\r\n";
}

std::optional<WellFileContent> parseWellFile(std::string_view) { return std::nullopt; }

} // namespace norvessa
