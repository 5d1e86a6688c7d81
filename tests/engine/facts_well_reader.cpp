// A well file read and computed by the release that brought the facts record
// and read no design: built against that release's engine only (see
// CMakeLists.txt), never the current one. Reads the file named by its
// argument (UTF-8 text, as the engine takes it) as that release's --well did,
// computes it with the facts it holds, then prints
//   "refused"                   exit 3, when it is no well file
//   the input error             exit 4, when the survey is not computed
//   "md,north,east,tvd" lines   exit 0, the stations' positions, each number
//                               in its shortest round-trip form
#include "engine/facts_computation.h"
#include "engine/number_format.h"
#include "engine/well_file_kind.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

using namespace norvessa;

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    std::ifstream in(argv[1], std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.eof() && in.fail())
        return 2;
    const std::optional<WellFileContent> content = readWellOrSurveyFile(text);
    if (!content) {
        std::printf("refused\n");
        return 3;
    }
    WellData data;
    CalculationState state;
    const ComputeResult result =
        computeWithFacts(data, state, content->surveyText, content->header.wellNo, content->facts);
    if (result.outcome != Outcome::Completed) {
        std::printf("%s\n", result.message.c_str());
        return 4;
    }
    for (std::size_t k = 0; k < static_cast<std::size_t>(data.stationCount); ++k) {
        std::printf("%s,%s,%s,%s\n", formatRoundTrip(data.md[k]).c_str(),
                    formatRoundTrip(data.north[k]).c_str(), formatRoundTrip(data.east[k]).c_str(),
                    formatRoundTrip(data.tvd[k]).c_str());
    }
    return 0;
}
