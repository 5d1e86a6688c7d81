// VS per station, the extents and window of the section, and the projection
// azimuth's default and reading.
#include "vertical_section.h"

#include "number_format.h"
#include "roc_calculation.h"

#include <algorithm>
#include <cmath>

namespace norvessa {

std::int32_t sectionStationCount(const WellData& data)
{
    // A computation that stopped at the station limit leaves stationCount
    // above the slots that hold results.
    return data.stationCount < 0 ? 0 : std::min(data.stationCount, MaxStations);
}

double verticalSection(const WellData& data, std::int32_t k, double azimuthDeg)
{
    // k is not checked here: a negative one would turn into a huge index, so callers stay below
    // sectionStationCount.
    const auto i = static_cast<std::size_t>(k);
    // With a displacement of 100 and a closure azimuth of 90, azimuth 90 gives 100 and azimuth 270
    // about -100, so stations behind the wellhead come out negative.
    return data.displacement[i] * std::cos((azimuthDeg - data.closureAzi[i]) * ApproximatePi / 180);
}

SectionExtents sectionExtents(const WellData& data, double azimuthDeg)
{
    // All four extents start at 0, which is how the wellhead gets included: stations with VS 20
    // and 50 give 0 to 50, and a survey without stations gives zeros.
    SectionExtents e;
    for (std::int32_t k = 0; k < sectionStationCount(data); ++k) {
        const double vs = verticalSection(data, k, azimuthDeg);
        const double tvd = data.tvd[static_cast<std::size_t>(k)];
        e.minSection = std::min(e.minSection, vs);
        e.maxSection = std::max(e.maxSection, vs);
        e.minTvd = std::min(e.minTvd, tvd);
        e.maxTvd = std::max(e.maxTvd, tvd);
    }
    return e;
}

ProjectionWindow sectionWindow(const WellData& data, double azimuthDeg)
{
    const SectionExtents e = sectionExtents(data, azimuthDeg);
    // Negating the depths swaps their roles: tvd from 0 to 1500 passes 0 as the upper bound and
    // -1500 as the lower.
    return projectionWindow(-e.minTvd, -e.maxTvd, e.maxSection, e.minSection);
}

double defaultSectionAzimuth(const WellData& data)
{
    const std::int32_t count = sectionStationCount(data);
    if (count <= 0)
        return 0;
    return roundTo2(data.closureAzi[static_cast<std::size_t>(count - 1)]);
}

double maxInclination(const WellData& data)
{
    // incl is sized apart from the results, so the loop also stops at its own end.
    const auto count =
        std::min(static_cast<std::size_t>(sectionStationCount(data)), data.incl.size());
    double largest = 0;
    for (std::size_t k = 0; k < count; ++k)
        largest = std::max(largest, data.incl[k]);
    return largest;
}

std::optional<double> parseSectionAzimuth(std::string_view text)
{
    const std::optional<double> value = parsePlainDecimal(text);
    // Both ends are accepted, so 0 and 360 stay distinct values.
    if (!value || *value < 0 || *value > MaxSectionAzimuth)
        return std::nullopt;
    return value;
}

} // namespace norvessa
