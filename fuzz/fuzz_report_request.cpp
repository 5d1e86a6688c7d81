// The request norvessa-compute sends its report writer, from both ends:
//
// - arbitrary bytes through decodeReportRequest: it either refuses them or
//   gives a request within the rules (mode 0 to 2, a PDF name without NUL,
//   an azimuth from 0 to 360),
//   and encoding that request and decoding it again gives the same request;
// - a request made from the bytes (any well number, survey and PDF name, any
//   finite azimuth, any mode, any plan text and a target of any name)
//   through encodeReportRequest and back: the same request, field for field,
//   when it is within the rules, and a refusal when it is not.
//
// Any breach aborts.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "cli/report_request.h"

namespace {

using norvessa::cli::ReportRequest;

void check(bool ok)
{
    if (!ok) {
        std::abort();
    }
}

bool sameTargets(const ReportRequest& a, const ReportRequest& b)
{
    if (a.targets.size() != b.targets.size())
        return false;
    for (std::size_t k = 0; k < a.targets.size(); ++k) {
        const norvessa::Target& x = a.targets[k];
        const norvessa::Target& y = b.targets[k];
        if (x.name != y.name || x.tvd != y.tvd || x.north != y.north || x.east != y.east ||
            x.radius != y.radius)
            return false;
    }
    return true;
}

bool same(const ReportRequest& a, const ReportRequest& b)
{
    return a.planText == b.planText && sameTargets(a, b) && a.reportMode == b.reportMode &&
           a.sectionAzimuth == b.sectionAzimuth && a.pdfPath == b.pdfPath && a.wellNo == b.wellNo &&
           a.surveyText == b.surveyText && a.surveyDate == b.surveyDate &&
           a.operatorName == b.operatorName && a.method == b.method && a.doglegBase == b.doglegBase;
}

bool withinRules(const ReportRequest& r)
{
    return r.reportMode >= 0 && r.reportMode <= 2 && !r.pdfPath.empty() &&
           r.pdfPath.find('\0') == std::string::npos && r.sectionAzimuth >= 0 &&
           r.sectionAzimuth <= 360;
}

// Takes the next field from `in`: a length byte, then that many bytes.
std::string take(std::string_view& in)
{
    if (in.empty()) {
        return {};
    }
    const std::size_t n = std::min<std::size_t>(static_cast<unsigned char>(in[0]), in.size() - 1);
    std::string field(in.substr(1, n));
    in.remove_prefix(n + 1);
    return field;
}

ReportRequest requestFrom(std::string_view in)
{
    ReportRequest r;
    std::uint64_t bits = 0;
    std::int32_t mode = 0;
    if (in.size() >= sizeof bits + sizeof mode) {
        std::memcpy(&bits, in.data(), sizeof bits);
        std::memcpy(&mode, in.data() + sizeof bits, sizeof mode);
        in.remove_prefix(sizeof bits + sizeof mode);
    }
    double azimuth = 0;
    std::memcpy(&azimuth, &bits, sizeof azimuth);
    r.sectionAzimuth = std::isfinite(azimuth) ? azimuth : 0; // the tool sends only finite ones
    r.reportMode = mode;
    r.pdfPath = take(in);
    r.wellNo = take(in);
    r.surveyDate = take(in);
    r.operatorName = take(in);
    r.planText = take(in);
    // A target of any name; one without a name is none.
    if (std::string name = take(in); !name.empty())
        r.targets.push_back({std::move(name), 1000.5, -3, 4, 5});
    r.surveyText = std::string(in);
    return r;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    const std::string_view in(reinterpret_cast<const char*>(bytes), size);

    if (const auto decoded = norvessa::cli::decodeReportRequest(in)) {
        check(withinRules(*decoded));
        const auto again = norvessa::cli::decodeReportRequest(encodeReportRequest(*decoded));
        check(again && same(*again, *decoded));
    }

    const ReportRequest made = requestFrom(in);
    const std::string encoded = encodeReportRequest(made);
    const auto back = norvessa::cli::decodeReportRequest(encoded);
    check(back.has_value() == withinRules(made));
    if (back) {
        check(same(*back, made));
        // One byte less is never a request: every length is checked.
        check(!norvessa::cli::decodeReportRequest(
            std::string_view(encoded).substr(0, encoded.size() - 1)));
    }
    return 0;
}
