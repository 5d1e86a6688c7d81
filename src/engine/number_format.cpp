// Placeholder implementation; replaced by the engine's real number formats.
#include "number_format.h"

#include <cmath>
#include <cstdio>

namespace norvessa {

std::string formatFixed2(double value)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f", value);
    return buf;
}

std::string formatReport(double value) { return formatFixed2(value); }

double roundTo2(double value) { return std::round(value * 100) / 100; }

std::string formatPlain(double value)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15g", value);
    return buf;
}

std::string formatPrinted(double value)
{
    return (value >= 0 ? " " : "") + formatPlain(value) + " ";
}

std::string formatRoundTrip(double value)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.17g", value);
    return buf;
}

} // namespace norvessa
