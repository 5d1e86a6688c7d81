// Arbitrary bytes as survey text through js, and as a well file's text through
// parseWellFile; and the same bytes as norvessa-compute takes a file: decoded
// (byte-order mark, UTF-8, GB18030), without format characters and with the
// survey box's line ends, into the computation. After every completed computation the store must
// keep its invariants; any breach aborts.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "cli/input.h"
#include "engine/computation.h"
#include "engine/format_characters.h"
#include "engine/survey_text.h"
#include "engine/well_file_format.h"
#include "engine/well_file_kind.h"
#include "fileio/text_decoding.h"

namespace {

void check(bool ok)
{
    if (!ok) {
        std::abort();
    }
}

void checkCompleted(const norvessa::WellData& d)
{
    check(d.stationCount >= 0 && d.stationCount <= norvessa::MaxStations);
    const auto n = static_cast<std::size_t>(d.stationCount);
    check(d.md.size() == n && d.incl.size() == n && d.azi.size() == n);
    for (std::size_t i = 0; i < n; ++i) {
        check(i == 0 || d.md[i] > d.md[i - 1]);
        check(d.azi[i] <= 360);
        check(d.incl[i] >= 0 && d.incl[i] <= 180);
        for (double v : {d.md[i], d.incl[i], d.azi[i], d.tvd[i], d.north[i], d.east[i],
                         d.displacement[i], d.closureAzi[i], d.projDisplacement[i], d.dogleg[i]}) {
            check(std::isfinite(v));
        }
        check(d.closureAzi[i] >= 0 && d.closureAzi[i] < 360);
        if (i > 0) {
            check(std::isfinite(d.segLength[i]) && std::isfinite(d.avgInclRad[i]));
        }
    }
    check(d.maxNorth >= 0 && d.minNorth <= 0 && d.maxEast >= 0 && d.minEast <= 0);
    check(std::isfinite(d.maxNorth) && std::isfinite(d.minNorth) && std::isfinite(d.maxEast) &&
          std::isfinite(d.minEast));
    check(d.maxDisplacement >= 0 && d.maxDogleg >= 0);
    check(std::isfinite(d.maxDisplacement) && std::isfinite(d.maxDogleg));
}

// Every line end is CR LF, and apart from line ends nothing changed.
void checkBoxText(std::string_view in, std::string_view out)
{
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (out[i] == '\r') {
            check(i + 1 < out.size() && out[i + 1] == '\n');
        } else if (out[i] == '\n') {
            check(i > 0 && out[i - 1] == '\r');
        }
    }
    std::string a;
    std::string b;
    for (char c : in) {
        if (c != '\r' && c != '\n') {
            a.push_back(c);
        }
    }
    for (char c : out) {
        if (c != '\r' && c != '\n') {
            b.push_back(c);
        }
    }
    check(a == b);
}

void checkOutcome(const norvessa::WellData& data, const norvessa::ComputeResult& r)
{
    if (r.outcome == norvessa::Outcome::Completed) {
        checkCompleted(data);
    } else if (r.outcome == norvessa::Outcome::Failed) {
        check(r.lineNo >= 1 && r.message == norvessa::inputErrorMessage(r.lineNo, r.fault));
    }
}

// The command-line tool's path from a file's bytes to the computation.
void fromFileBytes(std::string_view text, bool well)
{
    std::string error;
    std::optional<norvessa::cli::SurveyInput> input =
        norvessa::cli::surveyFromBytes(std::string(text), well, error);
    if (!well && input) {
        // Apart from the line ends, the text is the decoded bytes without
        // their format characters.
        std::optional<std::string> decoded = norvessa::decodeWellFileText(text, nullptr);
        check(decoded.has_value());
        norvessa::removeFormatCharacters(*decoded);
        checkBoxText(*decoded, input->surveyText);
    }
    if (!input) {
        check(!error.empty());
        return;
    }
    check(norvessa::isValidUtf8(input->wellNo) || !well);
    norvessa::WellData data;
    norvessa::CalculationState state;
    checkOutcome(data, norvessa::js(data, state, input->surveyText, input->wellNo));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(bytes), size);

    norvessa::WellData data;
    norvessa::CalculationState state;
    const norvessa::ComputeResult r = norvessa::js(data, state, text, "W");
    if (r.outcome == norvessa::Outcome::Completed) {
        checkCompleted(data);
    } else if (r.outcome == norvessa::Outcome::Failed) {
        check(r.lineNo >= 1 && r.message == norvessa::inputErrorMessage(r.lineNo, r.fault));
    } else {
        check(text.empty());
    }

    const std::optional<norvessa::WellFileContent> well = norvessa::parseWellFile(text);
    if (well) {
        // Its survey text is a run of complete "f1,f2,f3" CR LF lines.
        check(well->surveyText.empty() ||
              well->surveyText.compare(well->surveyText.size() - 2, 2, "\r\n") == 0);
        norvessa::WellData fromFile;
        norvessa::js(fromFile, state, well->surveyText, well->header.wellNo);
    }

    // An opened file: a bare survey keeps every line, each ending in CR LF,
    // under an empty header; anything else reads as a well file.
    const std::optional<norvessa::WellFileContent> opened = norvessa::readWellOrSurveyFile(text);
    if (norvessa::isBareSurveyText(text)) {
        check(opened.has_value() && opened->header.wellNo.empty() &&
              opened->surveyText.size() >= 2 &&
              opened->surveyText.compare(opened->surveyText.size() - 2, 2, "\r\n") == 0);
    } else {
        check(opened.has_value() == well.has_value());
    }

    // Decoding gives UTF-8 whatever the bytes, or refuses them: only bytes
    // with a NUL (or a UTF-16 mark) can be refused.
    const std::optional<std::string> decoded = norvessa::decodeWellFileText(text, nullptr);
    check(decoded ? norvessa::isValidUtf8(*decoded)
                  : text.find('\0') != std::string_view::npos || text.substr(0, 2) == "\xFF\xFE" ||
                        text.substr(0, 2) == "\xFE\xFF");
    fromFileBytes(text, false);
    fromFileBytes(text, true);
    return 0;
}
