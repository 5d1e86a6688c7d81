#include "cups_reason.h"

#include "widgets/system_reasons.h"

namespace norvessa {

std::string cupsReason(ipp_status_t status, const char* words)
{
    switch (status) {
    case IPP_STATUS_ERROR_SERVICE_UNAVAILABLE:
        // libcups's "Host is down" for a socket or host nobody listens on.
        return "打印服务没有运行";
    case IPP_STATUS_ERROR_NOT_FOUND:
        return "没有这台打印机";
    case IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS:
        return "打印机不接受打印作业";
    case IPP_STATUS_ERROR_FORBIDDEN:
    case IPP_STATUS_ERROR_NOT_AUTHORIZED:
    case IPP_STATUS_ERROR_CUPS_AUTHENTICATION_CANCELED:
        return "没有使用这台打印机的权限";
    default:
        break;
    }
    // The words of the common system reasons in Chinese too, others as given.
    return reasonInChinese(std::string(words && *words ? words : "unknown error"));
}

} // namespace norvessa
