#include "input.h"

#include <cstring>
#include <utility>

#include <unistd.h>

#include "engine/format_characters.h"
#include "engine/survey_text.h"
#include "engine/well_file_format.h"
#include "engine/well_file_kind.h"
#include "fileio/file_reading.h"
#include "fileio/text_decoding.h"

namespace norvessa::cli {

std::optional<std::string> readInput(const std::string& path, std::string& error)
{
    const bool useStdin = path.empty() || path == "-";
    const std::string name = useStdin ? std::string("standard input") : path;
    // Any kind of file is read, FIFOs and devices too (as cat reads them); the
    // bound keeps an endless one from taking all memory.
    FileReadResult r =
        useStdin ? readBounded(STDIN_FILENO, MaxInputBytes) : readFileBounded(path, MaxInputBytes);
    switch (r.failure) {
    case ReadFailure::None:
        return std::move(r.bytes);
    case ReadFailure::CannotOpen:
        error = "cannot open " + name + ": " + std::strerror(r.errorNumber);
        break;
    case ReadFailure::TooLarge:
        error = name + " is larger than " + std::to_string(MaxInputBytes >> 20) +
                " MiB, the largest input accepted";
        break;
    case ReadFailure::NotRegularFile:
        error = "cannot read " + name + ": not a regular file";
        break;
    case ReadFailure::ReadError:
        error = "cannot read " + name + ": " + std::strerror(r.errorNumber);
        break;
    }
    return std::nullopt;
}

std::optional<SurveyInput> surveyFromBytes(std::string&& bytes, bool well, std::string& error)
{
    // Decoded in place where no conversion is needed: the input may be 64 MiB.
    DecodedText decoded = decodeText(std::move(bytes));
    std::string().swap(bytes); // the bytes are done with: free them before the next copy
    switch (decoded.failure) {
    case DecodeFailure::None:
        break;
    case DecodeFailure::Unrecognised:
        error = "the input's text encoding is not recognised (UTF-16 without a byte-order "
                "mark, or NUL characters)";
        return std::nullopt;
    }
    std::string& text = decoded.text;
    removeFormatCharacters(text);
    SurveyInput input;
    if (!well) {
        input.surveyText = std::move(text);
        toSurveyBoxText(input.surveyText);
        return input;
    }
    bool badFacts = false;
    bool badDesign = false;
    std::optional<WellFileContent> content = readWellOrSurveyFile(text, &badFacts, &badDesign);
    if (!content) {
        if (badFacts)
            error = "not a well file: the well's facts after its header cannot be read";
        else if (badDesign)
            error = "not a well file: the well's plan or targets cannot be read";
        else
            error = "not a well file: the text ends inside a record";
        return std::nullopt;
    }
    input.facts = content->facts;
    input.planText = std::move(content->planText);
    input.targets = std::move(content->targets);
    input.wellNo = std::move(content->header.wellNo);
    input.surveyDate = std::move(content->header.date);
    input.operatorName = std::move(content->header.operatorName);
    input.surveyText = std::move(content->surveyText);
    input.surveyFileLines = std::move(content->surveyFileLines);
    // A quoted station field may hold line ends; the box shows them as breaks.
    toSurveyBoxText(input.surveyText);
    return input;
}

} // namespace norvessa::cli
