#pragma once

// Number texts shared by every window, report and file. Rounding to two
// decimals is half away from zero, decided on the value's 15-significant-digit
// decimal form (so 1.005 gives 1.01), and never yields "-0.00".

#include <string>

namespace norvessa {

// Pattern "0.00": at least one integer digit, exactly two decimals, no grouping.
std::string formatFixed2(double value);

// Pattern "####0.00" of the data table report (same digits as "0.00").
std::string formatReport(double value);

// The value formatted with "0.00" and read back.
double roundTo2(double value);

// Shortest plain decimal text, no exponent, no trailing zeros: 123.99, 12.3, 124, 0.
std::string formatPlain(double value);

// A number as drawn on a picture or page: one blank where a minus sign would
// stand for values of zero or more, the digits, one trailing blank (" 12 ", "-3 ").
std::string formatPrinted(double value);

// Shortest text that reads back to the same double (for --precise output).
std::string formatRoundTrip(double value);

} // namespace norvessa
