#include "input.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <QByteArray>
#include <QString>
#include <QStringDecoder>

#include "engine/well_file_format.h"

namespace norvessa::cli {

std::optional<std::string> readAll(const std::string& path, std::string& error)
{
    const bool useStdin = path.empty() || path == "-";
    std::FILE* f = useStdin ? stdin : std::fopen(path.c_str(), "rb");
    if (!f) {
        error = "cannot open " + path + ": " + std::strerror(errno);
        return std::nullopt;
    }
    std::string data;
    char buf[65536];
    std::size_t n = 0;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) {
        data.append(buf, n);
    }
    const bool failed = std::ferror(f) != 0;
    const int err = errno;
    if (!useStdin) {
        std::fclose(f);
    }
    if (failed) {
        error = "cannot read " + (useStdin ? std::string("standard input") : path) + ": " +
                std::strerror(err);
        return std::nullopt;
    }
    return data;
}

std::string toSurveyText(std::string_view input)
{
    std::string out;
    out.reserve(input.size() + input.size() / 16);
    for (std::size_t i = 0; i < input.size(); ++i) {
        if (input[i] == '\n' && (i == 0 || input[i - 1] != '\r')) {
            out.push_back('\r');
        }
        out.push_back(input[i]);
    }
    return out;
}

std::optional<WellInput> readWellInput(std::string_view bytes, std::string& error)
{
    QStringDecoder decoder("GB18030");
    if (!decoder.isValid()) {
        error = "the GB18030 text codec is not available";
        return std::nullopt;
    }
    const QString text = decoder(QByteArray(bytes.data(), qsizetype(bytes.size())));
    const std::optional<WellFileContent> content = parseWellFile(text.toStdString());
    if (!content) {
        error = "not a well file: the text ends inside a record";
        return std::nullopt;
    }
    return WellInput{content->header.wellNo, content->surveyText};
}

} // namespace norvessa::cli
