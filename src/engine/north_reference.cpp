// Azimuth corrections between the north references; the table is in the header.
#include "north_reference.h"

#include <cmath>

namespace norvessa {

// Derives one azimuth offset from a pair of north references, applies it to single azimuths, and
// translates the references to and from their texts. A caller works the offset out once and passes
// it with every azimuth. Comparison of two references is exact, with no tolerance on the angles.
bool operator==(const NorthReference& a, const NorthReference& b)
{
    return a.survey == b.survey && a.declination == b.declination &&
           a.convergence == b.convergence && a.output == b.output;
}

bool operator!=(const NorthReference& a, const NorthReference& b)
{
    return !(a == b);
}

double azimuthCorrection(const NorthReference& north)
{
    const bool toGrid = north.output == OutputNorth::Grid;
    // With declination 5 and convergence 2, magnetic to grid gives 3 and grid to true gives 2. The
    // Grid case leaves the switch for the last return.
    switch (north.survey) {
    case AzimuthReference::Magnetic:
        return toGrid ? north.declination - north.convergence : north.declination;
    case AzimuthReference::True:
        return toGrid ? -north.convergence : 0.0;
    case AzimuthReference::Grid:
        break;
    }
    return toGrid ? 0.0 : north.convergence;
}

double correctedAzimuth(double azimuth, double correction)
{
    // This also catches the -0.0 that negating a zero convergence gives, so such azimuths are not
    // wrapped either.
    if (correction == 0)
        return azimuth;
    // fmod keeps the sign of the sum and stays within 360 of zero, so one addition is enough: 2
    // with -5 gives -3, then 357.
    double a = std::fmod(azimuth + correction, 360.0);
    if (a < 0)
        a += 360;
    return a < 360 ? a : 0.0; // a tiny negative sum plus 360 rounds to 360: north
}

std::string azimuthReferenceName(AzimuthReference reference)
{
    switch (reference) {
    case AzimuthReference::Magnetic:
        return "磁北";
    case AzimuthReference::Grid:
        return "网格北";
    case AzimuthReference::True:
        break;
    }
    return "真北";
}

std::string outputNorthName(OutputNorth output)
{
    return output == OutputNorth::Grid ? "网格北" : "真北";
}

std::string azimuthReferenceKey(AzimuthReference reference)
{
    switch (reference) {
    case AzimuthReference::Magnetic:
        return "magnetic";
    case AzimuthReference::Grid:
        return "grid";
    case AzimuthReference::True:
        break;
    }
    return "true";
}

std::optional<AzimuthReference> azimuthReferenceFromKey(std::string_view key)
{
    // Matching against azimuthReferenceKey keeps each spelling in one place; a new reference must
    // be added to this list to be readable. The match is exact, including case.
    for (AzimuthReference r :
         {AzimuthReference::Magnetic, AzimuthReference::True, AzimuthReference::Grid}) {
        if (key == azimuthReferenceKey(r))
            return r;
    }
    return std::nullopt;
}

std::string outputNorthKey(OutputNorth output)
{
    return output == OutputNorth::Grid ? "grid" : "true";
}

std::optional<OutputNorth> outputNorthFromKey(std::string_view key)
{
    // These literals must stay equal to the ones outputNorthKey writes.
    if (key == "true")
        return OutputNorth::True;
    if (key == "grid")
        return OutputNorth::Grid;
    return std::nullopt;
}

} // namespace norvessa
