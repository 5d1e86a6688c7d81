// Placeholder; replaced by the real projection window rule.
#include "projection.h"

namespace norvessa {

ProjectionWindow projectionWindow(double, double, double, double) { return {}; }

ProjectionWindow projectionWindow(const WellData& data)
{
    return projectionWindow(data.maxNorth, data.minNorth, data.maxEast, data.minEast);
}

} // namespace norvessa
