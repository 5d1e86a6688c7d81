#include "report_runner.h"

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace norvessa::cli {

namespace {

// The limit for the report's pages: the data table has a page for every 40
// stations, one line of the survey text each; the plots have one page.
std::chrono::seconds limitForPages(const ReportRequest& request)
{
    std::size_t pages = 1;
    if (request.reportMode == 0) {
        std::size_t lines = 0;
        for (std::size_t at = request.surveyText.find("\r\n"); at != std::string::npos;
             at = request.surveyText.find("\r\n", at + 2)) {
            ++lines;
        }
        pages = lines / 40 + 1;
    }
    return ReportWriterTimeLimit +
           std::chrono::seconds(static_cast<long long>(pages / ReportWriterPagesPerSecond));
}

} // namespace

std::chrono::seconds reportWriterTimeLimit(const ReportRequest& request)
{
    const char* text = std::getenv("NORVESSA_REPORT_WRITER_TIME_LIMIT");
    if (text == nullptr) {
        return limitForPages(request);
    }
    // Only a whole number in range counts; anything else leaves the default.
    const char* end = text + std::strlen(text);
    int seconds = 0;
    const auto [stop, error] = std::from_chars(text, end, seconds);
    if (error != std::errc() || stop != end || seconds < 1 || seconds > 3600) {
        return limitForPages(request);
    }
    return std::chrono::seconds(seconds);
}

} // namespace norvessa::cli
