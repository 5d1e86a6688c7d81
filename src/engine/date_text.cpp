// The program's date text.
#include "date_text.h"

namespace norvessa {

std::string formatDate(int year, int month, int day)
{
    return std::to_string(year) + '/' + std::to_string(month) + '/' + std::to_string(day);
}

} // namespace norvessa
