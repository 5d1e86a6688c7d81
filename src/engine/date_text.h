#pragma once

// Dates as the program writes them: year/month/day with the month and day
// without leading zeros (2026/12/25, 2027/1/5), the way a Chinese interface
// writes a date, whatever the system's locale. Plain C++; the caller supplies
// the calendar date.

#include <string>

namespace norvessa {

// "yyyy/M/d": the year in four digits (fewer only for years below 1000, as
// the number is), month and day as plain numbers.
std::string formatDate(int year, int month, int day);

} // namespace norvessa
