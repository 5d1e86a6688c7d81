/*
 * Packs a completed computation into one text of named, length-prefixed fields and reads such a
 * text back, so that a separate report writer can compute the same survey again. reportRequest
 * gathers the inputs, encodeReportRequest writes them after a header line, and decodeReportRequest
 * takes them apart in the same order. The field order is part of the format: the encoder and the
 * decoder have to change together. Results are not carried, only what is needed to recompute them,
 * with numbers in round-trip form.
 */
#include "report_request.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "engine/number_format.h"

namespace norvessa::cli {
namespace {

// Compared byte for byte, number and LF included, so a request under another number is refused
// before a field is read.
constexpr std::string_view Magic = "norvessa-report-request 2\n";

// Writes name, space, byte count, LF, value, LF: "wellno" with "A-1" becomes "wellno 3", then
// "A-1". As the count marks the end, a value may hold line breaks or commas without escaping.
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
    // The space must follow at once, or a longer name beginning the same way would match. The size
    // test comes first so that in[name.size()] exists.
    if (in.size() <= name.size() || in.compare(0, name.size(), name) != 0 ||
        in[name.size()] != ' ') {
        return std::nullopt;
    }
    // From here on a failure leaves `in` partly consumed, so a caller has to give up rather than
    // try another name.
    in.remove_prefix(name.size() + 1);
    std::size_t length = 0;
    const auto [end, ec] = std::from_chars(in.data(), in.data() + in.size(), length);
    // The length is unsigned, so from_chars refuses a minus sign, and it reports a number too
    // large for size_t. `end` is compared with the end of the text before it is dereferenced.
    if (ec != std::errc() || end == in.data() || end == in.data() + in.size() || *end != '\n') {
        return std::nullopt;
    }
    in.remove_prefix(static_cast<std::size_t>(end - in.data()) + 1);
    // The value and its LF must be there; `length` may be anything up to
    // SIZE_MAX, so it is compared, never added to.
    if (length >= in.size() || in[length] != '\n') {
        return std::nullopt;
    }
    // A view into the caller's buffer, not a copy.
    const std::string_view value = in.substr(0, length);
    in.remove_prefix(length + 1);
    return value;
}

// A number field of the facts: the shortest round-trip text, or empty for
// none where a fact may be absent.
std::string numberText(std::optional<double> value)
{
    return value ? formatRoundTrip(*value) : std::string();
}

// Whether the field at the front of `in` is called `name`.
bool startsField(std::string_view in, std::string_view name)
{
    return in.size() > name.size() && in.compare(0, name.size(), name) == 0 &&
           in[name.size()] == ' ';
}

// Accepts a number only if it fills the whole text: "12x" fails, though `value` is 12 by then. For
// a double, from_chars also takes "inf" and "nan", so range checks are left to the caller.
template <typename T> bool parseWhole(std::string_view text, T& value)
{
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

} // namespace

ReportRequest reportRequest(const WellData& data, std::int32_t reportMode, double sectionAzimuth,
                            const std::string& pdfPath, const WellDesign& design)
{
    ReportRequest r;
    r.reportMode = reportMode;
    r.method = data.method;
    // The writer's computation brings a well in feet to its 100 ft itself.
    r.doglegBase = data.doglegBase == DoglegBase::Per100ft ? DefaultDoglegBase : data.doglegBase;
    r.facts = data.facts;
    r.sectionAzimuth = sectionAzimuth;
    r.pdfPath = pdfPath;
    r.wellNo = data.wellNo;
    r.surveyDate = data.surveyDate;
    r.operatorName = data.operatorName;
    // The survey text is rebuilt from the stations, one "MD,inclination,azimuth" line each. The
    // writer hands it to computeWithFacts together with the same facts.
    for (std::size_t k = 0; k < static_cast<std::size_t>(data.stationCount); ++k) {
        r.surveyText += formatRoundTrip(data.md[k]);
        r.surveyText += ',';
        r.surveyText += formatRoundTrip(data.incl[k]);
        r.surveyText += ',';
        r.surveyText += formatRoundTrip(typedAzimuth(data, k));
        r.surveyText += "\r\n";
    }
    if (r.surveyText.empty()) {
        // No stations: a survey of blanks, which completes with none (an
        // empty text would not be computed at all).
        r.surveyText = " ";
    }
    // Only the plan's text travels, not design.plan: the writer reads it again from the corrected
    // tie-on.
    r.planText = design.planText;
    r.targets = design.targets;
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
    const WellFacts& f = request.facts;
    if (anyFactSet(f)) {
        putField(out, "tieon", f.tieOn ? tieOnText(*f.tieOn) : std::string());
        putField(out, "azref", azimuthReferenceKey(f.north.survey));
        putField(out, "declination", formatRoundTrip(f.north.declination));
        putField(out, "convergence", formatRoundTrip(f.north.convergence));
        putField(out, "tonorth", outputNorthKey(f.north.output));
        putField(out, "unit", depthUnitSymbol(f.unit));
        putField(out, "elevation", numberText(f.elevation));
    }
    // An empty plan must be left out, since the decoder refuses a plan field without content.
    if (!request.planText.empty())
        putField(out, "plan", request.planText);
    for (const Target& t : request.targets) {
        putField(out, "target",
                 formatRoundTrip(t.tvd) + ',' + formatRoundTrip(t.north) + ',' +
                     formatRoundTrip(t.east) + ',' + formatRoundTrip(t.radius) + ',' + t.name);
    }
    return out;
}

// Works in three steps: cut the text into views, check the structure, then convert and copy into
// the result. A fault at any step returns nothing, not a half-filled request.
std::optional<ReportRequest> decodeReportRequest(std::string_view in)
{
    if (in.compare(0, Magic.size(), Magic) != 0) {
        return std::nullopt;
    }
    in.remove_prefix(Magic.size());
    ReportRequest r;
    const std::optional<std::string_view> mode = takeField(in, "mode");
    // Each field is taken only if the one before it was, so operatorName alone tells whether all
    // nine were read.
    const std::optional<std::string_view> method = mode ? takeField(in, "method") : std::nullopt;
    const std::optional<std::string_view> base = method ? takeField(in, "base") : std::nullopt;
    const std::optional<std::string_view> azimuth = base ? takeField(in, "azimuth") : std::nullopt;
    const std::optional<std::string_view> pdf = azimuth ? takeField(in, "pdf") : std::nullopt;
    const std::optional<std::string_view> wellNo = pdf ? takeField(in, "wellno") : std::nullopt;
    const std::optional<std::string_view> survey = wellNo ? takeField(in, "survey") : std::nullopt;
    const std::optional<std::string_view> date = survey ? takeField(in, "date") : std::nullopt;
    const std::optional<std::string_view> operatorName =
        date ? takeField(in, "operator") : std::nullopt;
    // The facts' fields follow all together, or none of them.
    const bool withFacts = operatorName && startsField(in, "tieon");
    // Empty but present means no tie-on; nullopt means a failed read. After a failure among the
    // first nine fields this is also "", which is why operatorName is tested separately below.
    const std::optional<std::string_view> tieOn =
        withFacts ? takeField(in, "tieon") : std::optional<std::string_view>("");
    // `none` is written as the encoder would write it, so absent and present facts go through the
    // same parsing below. Each call consumes from `in`, so the calls must stay in the encoder's
    // order.
    const auto factField = [&](const std::optional<std::string_view>& before, std::string_view name,
                               std::string_view none) -> std::optional<std::string_view> {
        if (!before)
            return std::nullopt;
        return withFacts ? takeField(in, name) : std::optional<std::string_view>(none);
    };
    const std::optional<std::string_view> azRef = factField(tieOn, "azref", "true");
    const std::optional<std::string_view> declination = factField(azRef, "declination", "0");
    const std::optional<std::string_view> convergence = factField(declination, "convergence", "0");
    const std::optional<std::string_view> toNorth = factField(convergence, "tonorth", "true");
    const std::optional<std::string_view> unit = factField(toNorth, "unit", "m");
    const std::optional<std::string_view> elevation = factField(unit, "elevation", "");
    // The plan and the targets, each only where set.
    std::optional<std::string_view> plan;
    std::vector<std::string_view> targets;
    bool designRead = elevation.has_value();
    if (designRead && startsField(in, "plan")) {
        plan = takeField(in, "plan");
        designRead = plan && !plan->empty();
    }
    while (designRead && startsField(in, "target")) {
        const std::optional<std::string_view> target = takeField(in, "target");
        designRead = target.has_value();
        if (target)
            targets.push_back(*target);
    }
    // The first two tests must stay in front: they guarantee that mode, azimuth and pdf hold
    // values to dereference. Bytes left in `in` mean an unknown or misplaced field, such as a plan
    // after a target. The negated comparisons also refuse a NaN azimuth.
    if (!operatorName || !elevation || !designRead || !in.empty() ||
        !parseWhole(*mode, r.reportMode) || !parseWhole(*azimuth, r.sectionAzimuth) ||
        !(r.sectionAzimuth >= 0) || !(r.sectionAzimuth <= 360) || r.reportMode < 0 ||
        r.reportMode > 2 || pdf->empty() || pdf->find('\0') != std::string_view::npos) {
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

    WellFacts& f = r.facts;
    if (!tieOn->empty()) {
        // Six round-trip numbers, which may carry an exponent.
        double v[6] = {};
        std::string_view rest = *tieOn;
        for (int n = 0; n < 6; ++n) {
            const std::size_t comma = rest.find(',');
            // A comma must follow each of the first five numbers and not the sixth: five numbers
            // fail at n = 4, seven at n = 5.
            if ((comma == std::string_view::npos) != (n == 5) ||
                !parseWhole(rest.substr(0, comma), v[n]))
                return std::nullopt;
            rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
        }
        f.tieOn = TieOn{v[0], v[1], v[2], v[3], v[4], v[5]};
    }
    const std::optional<AzimuthReference> reference = azimuthReferenceFromKey(*azRef);
    const std::optional<OutputNorth> output = outputNorthFromKey(*toNorth);
    const std::optional<DepthUnit> depthUnit = depthUnitFromKey(*unit);
    if (!reference || !output || !depthUnit || !parseWhole(*declination, f.north.declination) ||
        !parseWhole(*convergence, f.north.convergence))
        return std::nullopt;
    f.north.survey = *reference;
    f.north.output = *output;
    f.unit = *depthUnit;
    // Empty means not given, whereas "0" is a given elevation of zero.
    if (!elevation->empty()) {
        double e = 0;
        if (!parseWhole(*elevation, e))
            return std::nullopt;
        f.elevation = e;
    }
    // Needs the facts complete, so it comes after the last of them is stored.
    if (wellFactsFault(f))
        return std::nullopt;
    if (plan)
        r.planText = std::string(*plan);
    for (std::string_view text : targets) {
        // Four round-trip numbers, then the name, which may hold commas.
        double v[4] = {};
        // "1500,10,-20,30,A,B" leaves 1500, 10, -20 and 30 in v and "A,B" in text, as only four
        // commas are consumed.
        for (double& value : v) {
            const std::size_t comma = text.find(',');
            if (comma == std::string_view::npos || !parseWhole(text.substr(0, comma), value) ||
                !std::isfinite(value))
                return std::nullopt;
            text.remove_prefix(comma + 1);
        }
        if (text.empty() || !(v[3] > 0))
            return std::nullopt;
        // The name comes last in the text but first in Target.
        r.targets.push_back(Target{std::string(text), v[0], v[1], v[2], v[3]});
    }
    return r;
}

} // namespace norvessa::cli
