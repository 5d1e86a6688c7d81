#include "report_request.h"

#include <charconv>
#include <system_error>

#include "engine/number_format.h"

namespace norvessa::cli {
namespace {

constexpr std::string_view Magic = "norvessa-report-request 2\n";

void putField(std::string& out, std::string_view name, std::string_view value)
{
    out += name;
    out += ' ';
    out += std::to_string(value.size());
    out += '\n';
    out += value;
    out += '\n';
}

// Takes the field `name` from the front of `in`.
std::optional<std::string_view> takeField(std::string_view& in, std::string_view name)
{
    if (in.size() <= name.size() || in.compare(0, name.size(), name) != 0 ||
        in[name.size()] != ' ') {
        return std::nullopt;
    }
    in.remove_prefix(name.size() + 1);
    std::size_t length = 0;
    const auto [end, ec] = std::from_chars(in.data(), in.data() + in.size(), length);
    if (ec != std::errc() || end == in.data() || end == in.data() + in.size() || *end != '\n') {
        return std::nullopt;
    }
    in.remove_prefix(static_cast<std::size_t>(end - in.data()) + 1);
    // The value and its LF must be there; `length` may be anything up to
    // SIZE_MAX, so it is compared, never added to.
    if (length >= in.size() || in[length] != '\n') {
        return std::nullopt;
    }
    const std::string_view value = in.substr(0, length);
    in.remove_prefix(length + 1);
    return value;
}

template <typename T> bool parseWhole(std::string_view text, T& value)
{
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

} // namespace

ReportRequest reportRequest(const WellData& data, std::int32_t reportMode, double sectionAzimuth,
                            const std::string& pdfPath)
{
    ReportRequest r;
    r.reportMode = reportMode;
    r.method = data.method;
    r.doglegBase = data.doglegBase;
    r.sectionAzimuth = sectionAzimuth;
    r.pdfPath = pdfPath;
    r.wellNo = data.wellNo;
    r.surveyDate = data.surveyDate;
    r.operatorName = data.operatorName;
    for (std::size_t k = 0; k < static_cast<std::size_t>(data.stationCount); ++k) {
        r.surveyText += formatRoundTrip(data.md[k]);
        r.surveyText += ',';
        r.surveyText += formatRoundTrip(data.incl[k]);
        r.surveyText += ',';
        r.surveyText += formatRoundTrip(data.azi[k]);
        r.surveyText += "\r\n";
    }
    if (r.surveyText.empty()) {
        // No stations: a survey of blanks, which completes with none (an
        // empty text would not be computed at all).
        r.surveyText = " ";
    }
    return r;
}

std::string encodeReportRequest(const ReportRequest& request)
{
    std::string out(Magic);
    putField(out, "mode", std::to_string(request.reportMode));
    putField(out, "method", methodKey(request.method));
    putField(out, "base", std::to_string(doglegBaseMetres(request.doglegBase)));
    putField(out, "azimuth", formatRoundTrip(request.sectionAzimuth));
    putField(out, "pdf", request.pdfPath);
    putField(out, "wellno", request.wellNo);
    putField(out, "survey", request.surveyText);
    putField(out, "date", request.surveyDate);
    putField(out, "operator", request.operatorName);
    return out;
}

std::optional<ReportRequest> decodeReportRequest(std::string_view in)
{
    if (in.compare(0, Magic.size(), Magic) != 0) {
        return std::nullopt;
    }
    in.remove_prefix(Magic.size());
    ReportRequest r;
    const std::optional<std::string_view> mode = takeField(in, "mode");
    const std::optional<std::string_view> method = mode ? takeField(in, "method") : std::nullopt;
    const std::optional<std::string_view> base = method ? takeField(in, "base") : std::nullopt;
    const std::optional<std::string_view> azimuth = base ? takeField(in, "azimuth") : std::nullopt;
    const std::optional<std::string_view> pdf = azimuth ? takeField(in, "pdf") : std::nullopt;
    const std::optional<std::string_view> wellNo = pdf ? takeField(in, "wellno") : std::nullopt;
    const std::optional<std::string_view> survey = wellNo ? takeField(in, "survey") : std::nullopt;
    const std::optional<std::string_view> date = survey ? takeField(in, "date") : std::nullopt;
    const std::optional<std::string_view> operatorName =
        date ? takeField(in, "operator") : std::nullopt;
    if (!operatorName || !in.empty() || !parseWhole(*mode, r.reportMode) ||
        !parseWhole(*azimuth, r.sectionAzimuth) || !(r.sectionAzimuth >= 0) ||
        !(r.sectionAzimuth <= 360) || r.reportMode < 0 || r.reportMode > 2 || pdf->empty() ||
        pdf->find('\0') != std::string_view::npos) {
        return std::nullopt; // a NUL would end the name early: another file
    }
    const std::optional<SurveyMethod> chosenMethod = methodFromKey(*method);
    const std::optional<DoglegBase> chosenBase = doglegBaseFromKey(*base);
    if (!chosenMethod || !chosenBase) {
        return std::nullopt;
    }
    r.method = *chosenMethod;
    r.doglegBase = *chosenBase;
    r.pdfPath = std::string(*pdf);
    r.wellNo = std::string(*wellNo);
    r.surveyText = std::string(*survey);
    r.surveyDate = std::string(*date);
    r.operatorName = std::string(*operatorName);
    return r;
}

} // namespace norvessa::cli
