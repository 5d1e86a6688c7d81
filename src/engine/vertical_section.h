#pragma once

// The vertical section: every station projected onto the vertical plane
// through the wellhead whose horizontal trace points along a projection
// azimuth theta (degrees clockwise from north), drawn against true vertical
// depth.
//
//   VS(k) = displacement(k) cos((theta - closureAzi(k)) P / 180)
//
// with P = 3.14159 as everywhere in the engine and the same order of
// operations as projDisplacement, so theta = 0 gives projDisplacement(k) to
// the last bit. The section window is the projection window rule applied to
// the points (VS, -tvd) with the wellhead included.

#include "projection_window.h"
#include "well_data.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace norvessa {

// Largest projection azimuth, degrees; the smallest is 0.
constexpr double MaxSectionAzimuth = 360.0;

// Stations that carry results: stationCount, kept within 0 .. MaxStations.
std::int32_t sectionStationCount(const WellData& data);

// VS of station k (0 <= k < stationCount) on the projection azimuth, m.
double verticalSection(const WellData& data, std::int32_t k, double azimuthDeg);

// Extents of the section, wellhead (0, 0) included, m.
struct SectionExtents {
    double minSection = 0; // smallest VS
    double maxSection = 0; // largest VS
    double minTvd = 0;     // smallest tvd (at most 0)
    double maxTvd = 0;     // largest tvd
};
SectionExtents sectionExtents(const WellData& data, double azimuthDeg);

// The square plot window of the section: "east" is VS, "north" is -tvd
// (up is shallower), so plotTop is -(smallest tvd) plus the margin.
ProjectionWindow sectionWindow(const WellData& data, double azimuthDeg);

// The projection azimuth a section starts with: the closure azimuth of the
// last station rounded to two decimals (0 without stations).
double defaultSectionAzimuth(const WellData& data);

// The largest inclination of the survey, degrees (0 without stations).
double maxInclination(const WellData& data);

// Reads a projection azimuth typed by the user or given on the command line:
// blanks around it are ignored; the rest must be a plain decimal number
// (optional sign, digits, optional "." and digits) from 0 to 360. Anything
// else, an empty text included, gives nothing.
std::optional<double> parseSectionAzimuth(std::string_view text);

} // namespace norvessa
