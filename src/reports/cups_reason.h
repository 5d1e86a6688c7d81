#pragma once

// What a failed libcups call means, in the program's words. The common
// causes get a Chinese reason (the server is not running, the printer does
// not exist, it refuses jobs, printing is not allowed); any other keeps the
// server's own words (with the system's common reasons in Chinese, see
// widgets/system_reasons.h), the only ones that can say what went wrong.

#include <cups/ipp.h>

#include <string>

namespace norvessa {

// `status` is cupsLastError(), `words` cupsLastErrorString() (may be null).
std::string cupsReason(ipp_status_t status, const char* words);

} // namespace norvessa
