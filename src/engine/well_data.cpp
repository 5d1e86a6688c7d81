/*
 * Keeps loops over stations inside the arrays: one function grows the results before a computation
 * fills them, the other tells readers how many leading stations every array covers.
 */
#include "well_data.h"

#include <algorithm>

namespace norvessa {

void sizeResults(WellData& data)
{
    // A negative count becomes 0, which keeps the cast from wrapping to a huge size.
    const auto count = static_cast<std::size_t>(std::clamp(data.stationCount, 0, MaxStations));
    for (StationArray* result :
         {&data.segLength, &data.tvd, &data.east, &data.north, &data.displacement, &data.closureAzi,
          &data.projDisplacement, &data.dogleg, &data.avgInclRad}) {
        if (result->size() < count)
            result->resize(count);
    }
}

std::size_t stationsWithAllResults(const WellData& data)
{
    std::size_t count = static_cast<std::size_t>(std::clamp(data.stationCount, 0, MaxStations));
    // The shortest array decides: a count of 10 with only 8 dogleg values gives 8.
    for (std::size_t size :
         {data.md.size(), data.incl.size(), data.azi.size(), data.segLength.size(), data.tvd.size(),
          data.east.size(), data.north.size(), data.displacement.size(), data.closureAzi.size(),
          data.projDisplacement.size(), data.dogleg.size()})
        count = std::min(count, size);
    return count;
}

} // namespace norvessa
