// Arbitrary bytes as survey text through js, and as a well file's text through
// parseWellFile. After every completed computation the store must keep its
// invariants; any breach aborts.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/computation.h"
#include "engine/well_file_format.h"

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
        check(r.lineNo >= 1 && r.message == norvessa::inputErrorMessage(r.lineNo));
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
    return 0;
}
