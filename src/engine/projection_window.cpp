// The projection window rule and the grid steps derived from its span.
#include "projection_window.h"

#include <cmath>

namespace norvessa {

ProjectionWindow projectionWindow(double maxNorth, double minNorth, double maxEast, double minEast)
{
    const double northRange = maxNorth - minNorth;
    const double eastRange = maxEast - minEast;

    ProjectionWindow w;
    w.plotSpan = northRange < eastRange ? eastRange : northRange;
    // A path that never leaves the wellhead (a vertical well) has no extent:
    // a zero-size window gives no coordinate system, so it gets the nominal
    // span, centred on the wellhead like any shorter axis.
    if (!(w.plotSpan > 0))
        w.plotSpan = NominalPlotSpan;

    const double margin = 0.1 * w.plotSpan;
    // On the longer axis (plotSpan - range) is exactly 0, which leaves the
    // margin alone; the shorter axis is centred in the square.
    const double eastPad = (w.plotSpan - eastRange) / 2 + margin;
    const double northPad = (w.plotSpan - northRange) / 2 + margin;
    w.plotLeft = minEast - eastPad;
    w.plotRight = maxEast + eastPad;
    w.plotTop = maxNorth + northPad;
    w.plotBottom = minNorth - northPad;
    w.arrowLen = 0.02 * w.plotSpan;
    return w;
}

ProjectionWindow projectionWindow(const WellData& data)
{
    return projectionWindow(data.maxNorth, data.minNorth, data.maxEast, data.minEast);
}

double viewGridStep(double plotSpan)
{
    return std::floor(plotSpan / 10) + 1;
}

double reportTickStep(double plotSpan)
{
    const double step = std::floor(plotSpan / 10);
    return step >= 1 ? step : 1;
}

} // namespace norvessa
