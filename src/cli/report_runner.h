#pragma once

// The --report mode runs the report writer norvessa-report, a program of its
// own, so that norvessa-compute itself loads no Qt: the writer is installed in
// the program's libexec folder (beside norvessa-compute in a build tree) and
// started directly, without a shell, with the request on its standard input.

#include <chrono>
#include <cstddef>
#include <string>

#include "report_request.h"

namespace norvessa::cli {

// The longest a report writer may run, from its start to its end: this time,
// and as much again for every ReportWriterPagesPerSecond pages of the report.
// Writing a report of a few pages takes well under a second, and the data
// table of 100,000 stations (2,500 pages) some ten seconds on a busy
// machine; a writer still running after the limit hangs (waiting for a
// display, say) and is killed.
constexpr std::chrono::seconds ReportWriterTimeLimit{60};
constexpr std::size_t ReportWriterPagesPerSecond = 10;

// The time limit in force for `request`: ReportWriterTimeLimit with its time
// for the pages, or the whole number of seconds (1 to 3600) in the
// environment variable NORVESSA_REPORT_WRITER_TIME_LIMIT. The tests set it
// small, so that a writer that hangs does not keep them waiting a minute.
std::chrono::seconds reportWriterTimeLimit(const ReportRequest& request);

// Runs the report writer on `request`. Returns the exit status for
// norvessa-compute: 0 written; 2 not written, with the reason on standard
// error (from the writer itself, or `error` set when the writer could not be
// run, ended abnormally or was killed after reportWriterTimeLimit()).
int runReportWriter(const ReportRequest& request, std::string& error);

} // namespace norvessa::cli
