// A survey saved by the program and read back computes to the same stations.
// The input is text as the survey box would hold it (decoded, then through
// the paste normaliser, with CR LF lines); bytes before a first NUL, if any,
// are the well number. When the computation completes, the well file is
// written as 保 存 writes it (formatWellFile, GB18030) and read back as 打 开
// reads it (decoder, format characters dropped, line-length check,
// parseWellFile); computing the survey text read back must give the same
// stations, bit for bit, and every result alike; the header reads back as it
// was, without its format characters, also when its GB18030 bytes happen to
// be valid UTF-8 (the writer then marks the file as GB18030). Any breach
// aborts.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#include "engine/computation.h"
#include "engine/format_characters.h"
#include "engine/survey_line_rules.h"
#include "engine/survey_text.h"
#include "engine/survey_text_normalise.h"
#include "engine/well_file_format.h"
#include "fileio/text_decoding.h"

namespace {

void check(bool ok)
{
    if (!ok) {
        std::abort();
    }
}

bool sameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    const std::string_view raw(reinterpret_cast<const char*>(bytes), size);
    const std::size_t nul = raw.find('\0');
    const auto asBoxText = [](std::string_view part) -> std::string {
        norvessa::DecodedText decoded = norvessa::decodeText(std::string(part));
        return decoded.ok() ? std::move(decoded.text) : std::string();
    };
    const norvessa::WellFileHeader header{
        nul == std::string_view::npos ? std::string("X-1") : asBoxText(raw.substr(0, nul)),
        "2026-12-25", "Op"};
    const std::string survey = norvessa::surveyBoxText(norvessa::pastedSurveyText(
        asBoxText(nul == std::string_view::npos ? raw : raw.substr(nul + 1))));

    norvessa::WellData computed;
    norvessa::CalculationState state;
    if (norvessa::js(computed, state, survey, header.wellNo).outcome !=
        norvessa::Outcome::Completed) {
        return 0;
    }
    // 保 存 refuses a header with a double quote, a character GB18030 has no
    // code for, or a line too long to read back.
    std::string headerLine = norvessa::formatWellFile(header, norvessa::WellData{});
    if (header.wellNo.find('"') != std::string::npos ||
        !norvessa::encodeWellFileText(headerLine, nullptr)) {
        return 0;
    }
    norvessa::removeFormatCharacters(headerLine);
    if (norvessa::firstOverlongLine(headerLine) != 0) {
        return 0;
    }

    const std::optional<std::string> file =
        norvessa::encodeWellFileText(norvessa::formatWellFile(header, computed), nullptr);
    check(file.has_value());

    norvessa::DecodedText decoded = norvessa::decodeText(std::string(*file));
    check(decoded.ok());
    std::string text = std::move(decoded.text);
    norvessa::removeFormatCharacters(text);
    check(norvessa::firstOverlongLine(text) == 0);
    const std::optional<norvessa::WellFileContent> content = norvessa::parseWellFile(text);
    check(content.has_value());
    check(content->header.wellNo == norvessa::withoutFormatCharacters(header.wellNo));
    check(content->header.date == header.date && content->header.operatorName == "Op");

    norvessa::WellData reread;
    norvessa::CalculationState freshState;
    const norvessa::ComputeResult again =
        norvessa::js(reread, freshState, content->surveyText, content->header.wellNo);
    if (computed.stationCount == 0) {
        // A survey box of blanks only: the file is the header alone.
        check(content->surveyText.empty() && again.outcome == norvessa::Outcome::EmptySurvey);
        return 0;
    }
    check(again.outcome == norvessa::Outcome::Completed);
    check(reread.stationCount == computed.stationCount);
    norvessa::WellData first;
    norvessa::CalculationState firstState;
    norvessa::js(first, firstState, survey, header.wellNo); // from the same fresh state
    const auto n = static_cast<std::size_t>(computed.stationCount);
    for (std::size_t i = 0; i < n; ++i) {
        // The reader never yields -0, so the bits must agree.
        check(sameBits(reread.md[i], first.md[i]));
        check(sameBits(reread.incl[i], first.incl[i]));
        check(sameBits(reread.azi[i], first.azi[i]));
        for (const auto member :
             {&norvessa::WellData::tvd, &norvessa::WellData::north, &norvessa::WellData::east,
              &norvessa::WellData::displacement, &norvessa::WellData::closureAzi,
              &norvessa::WellData::projDisplacement, &norvessa::WellData::dogleg}) {
            check((reread.*member)[i] == (first.*member)[i]);
        }
    }
    check(reread.maxDisplacement == first.maxDisplacement && reread.maxDogleg == first.maxDogleg);
    return 0;
}
