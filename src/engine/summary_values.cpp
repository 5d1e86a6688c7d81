#include "summary_values.h"

#include "number_format.h"

#include <cmath>
#include <cstddef>

namespace norvessa {
namespace {

// A running maximum held rounded to two decimals, as the comparisons need it.
// Rounding goes through the decimal text and costs more than the rest of the
// pass, so it is put off: while a station's value lies clearly above or below
// the unrounded candidate, the comparison with its rounded value cannot differ
// and the rounding is not needed. |roundTo2(x) - x| is at most 0.005 (the
// hundredths) plus the 15-digit rounding (5e-15 |x|) and the reading back
// (1.2e-16 |x|): the margin leaves 0.001 and 9e-14 |x| to spare, enough for
// the rounding of m_raw + margin itself. (Each rounding saved is a to_chars.)
class RoundedMaximum {
public:
    bool takesOver(double value)
    {
        if (m_pending) {
            const double margin = 0.006 + std::abs(m_raw) * 1e-13;
            if (value > m_raw + margin) {
                return true;
            }
            if (value < m_raw - margin) {
                return false;
            }
        }
        return value > rounded();
    }
    void take(double value)
    {
        m_raw = value;
        m_pending = true;
    }
    double rounded()
    {
        if (m_pending) {
            m_rounded = roundTo2(m_raw);
            m_pending = false;
        }
        return m_rounded;
    }

private:
    double m_raw = 0;
    double m_rounded = 0;
    bool m_pending = false;
};

} // namespace

Readouts summarize(WellData& data)
{
    RoundedMaximum maxDisplacement;
    RoundedMaximum maxDogleg;
    std::size_t displacementStation = 0;
    std::size_t doglegStation = 0;
    const auto count = static_cast<std::size_t>(data.stationCount);
    for (std::size_t i = 0; i < count; ++i) {
        if (maxDisplacement.takesOver(data.displacement[i])) {
            maxDisplacement.take(data.displacement[i]);
            displacementStation = i;
        }
        if (maxDogleg.takesOver(data.dogleg[i])) {
            maxDogleg.take(data.dogleg[i]);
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
    data.maxDisplacement = maxDisplacement.rounded();
    // The largest dogleg is shown as its station's row shows it: the station's
    // own value, rounded once where it is shown.
    data.maxDogleg = count > 0 ? data.dogleg[doglegStation] : 0.0;

    Readouts r;
    r.maxDisplacement = formatPlain(data.maxDisplacement);
    r.maxDisplacementMd = formatFixed2(count > 0 ? data.md[displacementStation] : 0.0);
    r.maxDogleg25 = formatFixed2(doglegPerBase(data.maxDogleg, data.doglegBase));
    r.maxDoglegMd = formatFixed2(count > 0 ? data.md[doglegStation] : 0.0);
    return r;
}

} // namespace norvessa
