#pragma once

// North references. A survey's azimuths are read from magnetic north (磁北,
// an MWD tool), true north (真北, a gyro) or grid north (网格北, the map's);
// the well is computed and shown towards true or grid north. With the
// magnetic declination D (磁偏角, east positive: magnetic north lies D east
// of true north) and the grid convergence C (子午线收敛角, grid north lies C
// east of true north):
//
//   true = magnetic + D          grid = true - C
//
// so the correction c added to every typed azimuth is
//
//   from \ to     真北       网格北
//   磁北          D          D - C
//   真北          0          -C
//   网格北        C          0
//
// worked out first (D - C as one subtraction) and then added once: A = a + c,
// brought into [0, 360) (a sum of 360 or more less 360, a negative one plus
// 360; one that rounds to 360 is north, 0). A correction that takes a
// segment across north leaves its turn as it was: the calculation takes
// every turn the short way, so 359 and 1 still turn 2 degrees across north.
// Where c is exactly 0 the azimuths stay as typed, to the last bit (360 stays
// 360), and nothing is corrected.

#include <optional>
#include <string>
#include <string_view>

namespace norvessa {

enum class AzimuthReference {
    Magnetic, // 磁北
    True,     // 真北
    Grid,     // 网格北
};

enum class OutputNorth {
    True, // 真北
    Grid, // 网格北
};

struct NorthReference {
    AzimuthReference survey = AzimuthReference::True; // what the typed azimuths are read from
    double declination = 0;                           // D, degrees, east positive
    double convergence = 0;                           // C, degrees, east positive
    OutputNorth output = OutputNorth::True;           // what the well is computed towards
};

bool operator==(const NorthReference& a, const NorthReference& b);
bool operator!=(const NorthReference& a, const NorthReference& b);

// The correction c of the table above, degrees.
double azimuthCorrection(const NorthReference& north);

// a + c brought into [0, 360); `a` itself when c is 0.
double correctedAzimuth(double azimuth, double correction);

// "磁北", "真北", "网格北" (UTF-8).
std::string azimuthReferenceName(AzimuthReference reference);
std::string outputNorthName(OutputNorth output);

// The short names of the command line and the well file: "magnetic",
// "true", "grid"; anything else gives nothing.
std::string azimuthReferenceKey(AzimuthReference reference);
std::optional<AzimuthReference> azimuthReferenceFromKey(std::string_view key);
std::string outputNorthKey(OutputNorth output);
std::optional<OutputNorth> outputNorthFromKey(std::string_view key);

} // namespace norvessa
