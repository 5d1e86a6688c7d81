// A well's design saved by the program and read back is the design that was
// saved, and no reader that knows nothing of it takes the file. The input is
// the plan box's text (decoded, then through the paste normaliser, with CR LF
// lines) up to a first NUL, then targets separated by NULs: each a name (as
// a box holds it) followed by the 32 bytes of its four doubles (depth,
// north, east, radius), any bits at all. When wellDesignFileFault() and the
// GB18030 encoder take the design, the file is written as 保 存 writes it and
// read back as 打 开 reads it: the plan's stations must read as they did,
// bit for bit, and every target come back, its name without format
// characters; and the same text with the plan record's marker changed (a
// reader without the design records) must be refused. Any breach aborts.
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
#include "engine/survey_parser.h"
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

std::string asBoxText(std::string_view part)
{
    norvessa::DecodedText decoded = norvessa::decodeText(std::string(part));
    return decoded.ok() ? std::move(decoded.text) : std::string();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    const std::string_view raw(reinterpret_cast<const char*>(bytes), size);
    std::size_t nul = raw.find('\0');
    norvessa::WellDesign design;
    design.planText =
        norvessa::surveyBoxText(norvessa::pastedSurveyText(asBoxText(raw.substr(0, nul))));
    while (nul != std::string_view::npos) {
        const std::size_t start = nul + 1;
        nul = raw.find('\0', start);
        const std::string_view chunk =
            raw.substr(start, nul == std::string_view::npos ? std::string_view::npos : nul - start);
        norvessa::Target target;
        double values[4] = {1, 0, 0, 1};
        const std::size_t valueBytes = sizeof values;
        const std::size_t nameBytes = chunk.size() > valueBytes ? chunk.size() - valueBytes : 0;
        std::memcpy(values, chunk.data() + nameBytes, std::min(valueBytes, chunk.size()));
        target.name = asBoxText(chunk.substr(0, nameBytes));
        target.tvd = values[0];
        target.north = values[1];
        target.east = values[2];
        target.radius = values[3];
        design.targets.push_back(std::move(target));
    }

    if (norvessa::wellDesignFileFault(design))
        return 0;
    for (const norvessa::Target& target : design.targets) {
        if (!norvessa::encodeWellFileText(target.name, nullptr))
            return 0; // 保 存 refuses the design
    }

    const norvessa::WellFileHeader header{"X-1", "2026-12-25", "Op"};
    const std::string survey = "1500,12.5,45\r\n1600,14,50.25\r\n";
    norvessa::WellData data;
    norvessa::CalculationState state;
    check(norvessa::js(data, state, survey, header.wellNo).outcome == norvessa::Outcome::Completed);
    const std::string written = norvessa::formatWellFile(header, data, design);
    const std::optional<std::string> file = norvessa::encodeWellFileText(written, nullptr);
    check(file.has_value());

    norvessa::DecodedText decoded = norvessa::decodeText(std::string(*file));
    check(decoded.ok());
    std::string text = std::move(decoded.text);
    norvessa::removeFormatCharacters(text);
    check(norvessa::firstOverlongLine(text) == 0);
    bool badDesign = false;
    const std::optional<norvessa::WellFileContent> content =
        norvessa::parseWellFile(text, nullptr, &badDesign);
    check(content.has_value() && !badDesign);
    check(content->surveyText == survey);

    norvessa::SurveyStations typed;
    norvessa::SurveyStations read;
    check(norvessa::readSurvey(design.planText, typed).ok);
    check(norvessa::readSurvey(content->planText, read).ok);
    check(typed.md.size() == read.md.size());
    for (std::size_t k = 0; k < typed.md.size(); ++k) {
        // -0 is written as 0: the same direction and position.
        check(typed.md[k] == read.md[k] && typed.incl[k] == read.incl[k] &&
              typed.azi[k] == read.azi[k]);
        check(typed.md[k] == 0 || sameBits(typed.md[k], read.md[k]));
    }
    check(content->targets.size() == design.targets.size());
    for (std::size_t k = 0; k < design.targets.size(); ++k) {
        const norvessa::Target& a = design.targets[k];
        const norvessa::Target& b = content->targets[k];
        check(b.name == norvessa::withoutFormatCharacters(a.name));
        check(a.tvd == b.tvd && a.north == b.north && a.east == b.east && a.radius == b.radius);
    }

    // Without a design record the fields are read as triples from the
    // header, as every earlier release reads them: they must not come out.
    if (typed.md.empty() && design.targets.empty()) {
        check(content->planText.empty());
        return 0;
    }
    const std::size_t marker = text.find("\"plan\",");
    check(marker != std::string::npos);
    std::string unknown = text;
    unknown.replace(marker, 6, "\"xplan\"");
    check(!norvessa::parseWellFile(unknown).has_value());
    return 0;
}
