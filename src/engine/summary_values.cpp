#include "summary_values.h"

#include "number_format.h"

#include <cstddef>

namespace norvessa {

Readouts summarize(WellData& data)
{
    data.maxDisplacement = 0;
    data.maxDogleg = 0;
    std::size_t displacementStation = 0;
    std::size_t doglegStation = 0;
    const auto count = static_cast<std::size_t>(data.stationCount);
    for (std::size_t i = 0; i < count; ++i) {
        if (data.displacement[i] > data.maxDisplacement) {
            data.maxDisplacement = roundTo2(data.displacement[i]);
            displacementStation = i;
        }
        if (data.dogleg[i] > data.maxDogleg) {
            data.maxDogleg = roundTo2(data.dogleg[i]);
            doglegStation = i;
        }
        if (data.east[i] > data.maxEast) {
            data.maxEast = data.east[i];
        }
        if (data.north[i] < data.minNorth) {
            data.minNorth = data.north[i];
        }
        if (data.east[i] < data.minEast) {
            data.minEast = data.east[i];
        }
        if (data.north[i] > data.maxNorth) {
            data.maxNorth = data.north[i];
        }
    }
    Readouts r;
    r.maxDisplacement = formatPlain(data.maxDisplacement);
    r.maxDisplacementMd = formatFixed2(count > 0 ? data.md[displacementStation] : 0.0);
    r.maxDogleg25 = formatFixed2(data.maxDogleg / 4);
    r.maxDoglegMd = formatFixed2(count > 0 ? data.md[doglegStation] : 0.0);
    return r;
}

} // namespace norvessa
