#include "report_runner.h"

#include <cstdlib>
#include <string>

namespace norvessa::cli {

std::chrono::seconds reportWriterTimeLimit()
{
    const char* text = std::getenv("NORVESSA_REPORT_WRITER_TIME_LIMIT");
    if (text == nullptr) {
        return ReportWriterTimeLimit;
    }
    // Only a plain whole number counts; anything else leaves the default.
    const std::string digits(text);
    if (digits.empty() || digits.size() > 4 ||
        digits.find_first_not_of("0123456789") != std::string::npos) {
        return ReportWriterTimeLimit;
    }
    const int seconds = std::stoi(digits);
    if (seconds < 1 || seconds > 3600) {
        return ReportWriterTimeLimit;
    }
    return std::chrono::seconds(seconds);
}

} // namespace norvessa::cli
