#pragma once

// The well file's text (UTF-8 here; the file itself is GB18030, converted by
// the caller): a header record of three quoted texts, then one record
// "md,incl,azi" per station, every record ending in CR LF.

#include "well_data.h"

#include <optional>
#include <string>
#include <string_view>

namespace norvessa {

struct WellFileHeader {
    std::string wellNo;       // Text2
    std::string date;         // Text3
    std::string operatorName; // Text4
};

// The whole file text for a header and the stations of a completed computation;
// each value rounded to two decimals and written as plain decimal text.
std::string formatWellFile(const WellFileHeader& header, const WellData& data);

struct WellFileContent {
    WellFileHeader header;  // the first triple, whatever it holds
    std::string surveyText; // "f1,f2,f3" CR LF for every later triple
};

// Reads a well file's text by the field rules (commas and line ends separate
// fields alike, triples in file order, quoted fields, blanks before a field
// skipped). Empty lines at the very end hold no data and are ignored. Returns
// nothing when the text ends inside a triple: the file is then not read at all.
std::optional<WellFileContent> parseWellFile(std::string_view text);

} // namespace norvessa
