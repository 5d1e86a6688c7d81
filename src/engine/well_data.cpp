#include "well_data.h"

#include <algorithm>

namespace norvessa {

void sizeResults(WellData& data)
{
    const auto count = static_cast<std::size_t>(std::clamp(data.stationCount, 0, MaxStations));
    for (StationArray* result :
         {&data.segLength, &data.tvd, &data.east, &data.north, &data.displacement, &data.closureAzi,
          &data.projDisplacement, &data.dogleg, &data.avgInclRad}) {
        if (result->size() < count)
            result->resize(count);
    }
}

} // namespace norvessa
