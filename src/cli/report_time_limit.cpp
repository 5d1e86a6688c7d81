#include "report_runner.h"

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace norvessa::cli {

std::chrono::seconds reportWriterTimeLimit()
{
    const char* text = std::getenv("NORVESSA_REPORT_WRITER_TIME_LIMIT");
    if (text == nullptr) {
        return ReportWriterTimeLimit;
    }
    // Only a whole number in range counts; anything else leaves the default.
    const char* end = text + std::strlen(text);
    int seconds = 0;
    const auto [stop, error] = std::from_chars(text, end, seconds);
    if (error != std::errc() || stop != end || seconds < 1 || seconds > 3600) {
        return ReportWriterTimeLimit;
    }
    return std::chrono::seconds(seconds);
}

} // namespace norvessa::cli
