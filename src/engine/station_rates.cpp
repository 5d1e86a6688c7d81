// Build and turn rates of a station; the formulas are in the header.
#include "station_rates.h"

#include "survey_methods.h"

#include <optional>

namespace norvessa {

// Works out how fast inclination and azimuth change over the segment ending at a station;
// pointRates maps a queried point to such a segment and reuses stationRates, unless the projection
// runs straight on.
StationRates stationRates(const WellData& data, std::size_t k)
{
    double md1 = 0;
    double i1 = 0;
    double a1 = data.azi[k];
    if (k > 0) {
        md1 = data.md[k - 1];
        i1 = data.incl[k - 1];
        a1 = data.azi[k - 1];
    } else if (const std::optional<TieOn> tie = correctedTieOn(data.facts)) {
        md1 = tie->md;
        i1 = tie->incl;
        a1 = tie->azi;
    }
    const double length = data.md[k] - md1;
    const double i2 = data.incl[k];
    StationRates r;
    // Written as a negation so that a NaN length also returns zero rates before the division.
    if (!(length > 0))
        return r;
    // From 10° to 13° over 50 m gives 3 * 100 / 50 = 6, shown as 1.5 per 25 m.
    r.build = doglegPerBase((i2 - i1) * 100 / length, data.doglegBase);
    if (i1 != 0 && i2 != 0)
        r.turn = doglegPerBase(shortTurn(a1, data.azi[k]) * 100 / length, data.doglegBase);
    return r;
}

StationRates pointRates(const WellData& data, const WellPoint& point)
{
    const bool straightOn = data.method == SurveyMethod::BalancedTangential ||
                            data.method == SurveyMethod::AverageAngle;
    if (point.kind == PointKind::Projected && straightOn)
        return {};
    return stationRates(data, static_cast<std::size_t>(point.station));
}

} // namespace norvessa
