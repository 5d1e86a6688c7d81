// The projection window rule and the grid step derived from its span.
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

double plotGridStep(double plotSpan)
{
    if (!(plotSpan > 0) || !std::isfinite(plotSpan))
        return 1;
    // Start one decade below the estimate, so that a log10 rounded the wrong
    // way cannot skip the right step, and take the first that fits.
    int exponent = static_cast<int>(std::floor(std::log10(plotSpan / 10))) - 1;
    if (exponent < -2)
        exponent = -2;
    for (;; ++exponent) {
        for (const int mantissa : {1, 2, 5}) {
            // 10^-e is exact for the small decades, so m / 10^-e is the
            // nearest double to the decimal step.
            const double step = exponent < 0 ? mantissa / std::pow(10.0, -exponent)
                                             : mantissa * std::pow(10.0, exponent);
            if (step >= MinPlotGridStep && plotSpan / step <= 10)
                return step;
        }
        if (exponent > 400) // past every double: cannot happen for a finite span
            return plotSpan / 10;
    }
}

double plotGridValue(long long n, double step)
{
    if (step >= 1)
        return static_cast<double>(n) * step;
    // step is k / 100 with k a whole number (1, 2, 5, 10, 20, 50).
    const double hundredths = std::round(step * 100);
    return static_cast<double>(n) * hundredths / 100;
}

} // namespace norvessa
