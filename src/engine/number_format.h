#pragma once

// Number texts shared by every window, report and file. Rounding to two
// decimals is half away from zero, decided on the value's 15-significant-digit
// decimal form (so 1.005 gives 1.01), and never yields "-0.00". No format
// writes an exponent or digit grouping, and none depends on the locale. The
// store never holds NaN or infinity; should one reach a format anyway, the
// text is "NaN", "Infinity" or "-Infinity".

#include <optional>
#include <string>
#include <string_view>

namespace norvessa {

// Pattern "0.00": at least one integer digit, exactly two decimals, no grouping.
std::string formatFixed2(double value);

// "0.00" with the minus sign U+2212 for a negative value, as the texts that
// name the well's facts print it ("−4.00").
std::string formatFixed2Minus(double value);

// Pattern "####0.00" of the data table report (same digits as "0.00").
std::string formatReport(double value);

// The value formatted with "0.00" and read back.
double roundTo2(double value);

// Shortest plain decimal text, no exponent, no trailing zeros: 123.99, 12.3, 124, 0.
std::string formatPlain(double value);

// A number as drawn on a picture or page: one blank where a minus sign would
// stand for values of zero or more, the digits, one trailing blank (" 12 ", "-3 ").
std::string formatPrinted(double value);

// Shortest text that reads back to the same double (for --precise output);
// std::to_chars' shortest form, so very large or small magnitudes use an
// exponent ("1e+300"). Zero, also -0, is "0".
std::string formatRoundTrip(double value);

// A number typed into a box or given on the command line: blanks (space,
// tab) around it are ignored; the rest must be a plain decimal (optional sign,
// digits, at most one "." with digits on at least one side). No exponent, no
// "inf" or "nan", nothing after the number: anything else, an empty text
// included, gives nothing. "-0" reads 0.
std::optional<double> parsePlainDecimal(std::string_view text);

} // namespace norvessa
