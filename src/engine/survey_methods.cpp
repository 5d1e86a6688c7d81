// Minimum curvature, balanced tangential and average angle; the formulas are
// listed in the header.
#include "survey_methods.h"

#include "roc_calculation.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace norvessa {
namespace {

double rad(double degrees)
{
    return degrees * (Pi / 180); // one multiplication: no division on the way to each sine
}

struct Increment {
    double tvd = 0;
    double north = 0;
    double east = 0;
};

// Sines and cosines of a station's inclination and azimuth, each worked out
// once and used by both segments that meet at the station. The average-angle
// method needs only sinI (for the dogleg angle).
struct StationTrig {
    double sinI = 0;
    double cosI = 1;
    double sinA = 0;
    double cosA = 1;
};

StationTrig stationTrig(double incl, double azi, bool directions)
{
    if (!directions)
        return {std::sin(rad(incl)), 0, 0, 0};
    return {std::sin(rad(incl)), std::cos(rad(incl)), std::sin(rad(azi)), std::cos(rad(azi))};
}

// The lengths |u1 + u2| = 2 cos(b / 2) and |u1 - u2| = 2 sin(b / 2) of the
// sum and the difference of two stations' unit directions.
struct DirectionSums {
    double sum = 2;
    double difference = 0;
};

DirectionSums directionSums(double i1, double a1, double i2, double a2)
{
    const double s1 = std::sin(rad(i1));
    const double s2 = std::sin(rad(i2));
    const double n1 = s1 * std::cos(rad(a1)), n2 = s2 * std::cos(rad(a2));
    const double e1 = s1 * std::sin(rad(a1)), e2 = s2 * std::sin(rad(a2));
    const double d1 = std::cos(rad(i1)), d2 = std::cos(rad(i2));
    const auto length = [](double n, double e, double d) {
        return std::sqrt(n * n + e * e + d * d);
    };
    return {length(n1 + n2, e1 + e2, d1 + d2), length(n1 - n2, e1 - e2, d1 - d2)};
}

// Below this |u1 + u2| the angle is taken from the two lengths: acos loses
// digits as cos b nears -1 (at |u1 + u2| = 1e-2 it is still good to 1e-14).
constexpr double NearlyOppositeSum = 1e-2;

struct Segment {
    double i1, a1, i2, a2, l;
    StationTrig t1, t2;
    double beta;
    // Set only for nearly opposite directions (|u1 + u2| < NearlyOppositeSum).
    DirectionSums sums;
};

// The dogleg angle from the stations' sines of inclination.
double doglegAngleOf(double i1, double a1, double i2, double a2, double sinI1, double sinI2)
{
    const double c = std::cos(rad(i2 - i1)) - sinI1 * sinI2 * (1 - std::cos(rad(a2 - a1)));
    const double beta = std::acos(std::clamp(c, -1.0, 1.0));
    if (beta <= 3)
        return beta;
    // Near pi: b = 2 atan2(|u1 - u2|, |u1 + u2|), exact to rounding there.
    const DirectionSums sums = directionSums(i1, a1, i2, a2);
    return sums.sum < NearlyOppositeSum ? 2 * std::atan2(sums.difference, sums.sum) : beta;
}

inline double ratioFactorOf(double beta)
{
    if (beta < 1e-9) {
        return 1;
    }
    if (beta < 1e-3) {
        // tan(x)/x = 1 + x^2/3 + 2x^4/15 + ... with x = beta / 2; the next
        // term is below 1e-21 here.
        const double b2 = beta * beta;
        return 1 + b2 / 12 + b2 * b2 / 120;
    }
    return 2 / beta * std::tan(beta / 2);
}

// The tangential sums L/2 (t1 + t2) of the two stations' unit directions.
Increment halfSums(const Segment& s)
{
    Increment d;
    d.north = s.l / 2 * (s.t1.sinI * s.t1.cosA + s.t2.sinI * s.t2.cosA);
    d.east = s.l / 2 * (s.t1.sinI * s.t1.sinA + s.t2.sinI * s.t2.sinA);
    d.tvd = s.l / 2 * (s.t1.cosI + s.t2.cosI);
    return d;
}

Increment minimumCurvature(const Segment& s)
{
    Increment d = halfSums(s);
    // Nearly opposite directions: tan(b / 2) = |u1 - u2| / |u1 + u2| keeps the
    // increment (L / b) |u1 - u2| long, where tan of an angle a hair from
    // pi / 2 would multiply the rounding of the sums.
    const double rf = s.sums.sum < NearlyOppositeSum ? 2 / s.beta * (s.sums.difference / s.sums.sum)
                                                     : ratioFactorOf(s.beta);
    d.north *= rf;
    d.east *= rf;
    d.tvd *= rf;
    return d;
}

Increment averageAngle(const Segment& s)
{
    const double im = rad((s.i1 + s.i2) / 2);
    const double am = rad(averageAzimuth(s.i1, s.a1, s.i2, s.a2));
    Increment d;
    d.north = s.l * std::sin(im) * std::cos(am);
    d.east = s.l * std::sin(im) * std::sin(am);
    d.tvd = s.l * std::cos(im);
    return d;
}

template <typename Method> std::int32_t computeEach(WellData& data, Method method, bool directions)
{
    sizeResults(data);
    // A tie-on starts the first segment as a station before station 0 would.
    const std::optional<TieOn> tie = correctedTieOn(data.facts);
    StationTrig prev = tie ? stationTrig(tie->incl, tie->azi, directions) : StationTrig{};
    for (std::int32_t j = 0; j < data.stationCount; ++j) {
        if (j >= MaxStations) {
            return j; // more stations than a survey may have
        }
        const auto k = static_cast<std::size_t>(j);
        Segment s;
        s.i2 = data.incl[k];
        s.a2 = data.azi[k];
        s.t2 = stationTrig(s.i2, s.a2, directions);
        if (j == 0 && tie) {
            s.i1 = tie->incl;
            s.a1 = tie->azi;
            s.t1 = prev;
            s.l = data.md[0] - tie->md;
        } else if (j == 0) {
            // The wellhead: a vertical station at md 0 with station 0's azimuth.
            s.i1 = 0;
            s.a1 = s.a2;
            s.t1 = {0, 1, s.t2.sinA, s.t2.cosA};
            s.l = data.md[0];
        } else {
            s.i1 = data.incl[k - 1];
            s.a1 = data.azi[k - 1];
            s.t1 = prev;
            s.l = data.md[k] - data.md[k - 1];
        }
        s.beta = doglegAngleOf(s.i1, s.a1, s.i2, s.a2, s.t1.sinI, s.t2.sinI);
        if (s.beta > 3) {
            // Opposite directions have no arc and no mean direction.
            const DirectionSums sums = directionSums(s.i1, s.a1, s.i2, s.a2);
            if (sums.sum <= OppositeDirectionsWithin)
                return j;
            if (sums.sum < NearlyOppositeSum)
                s.sums = sums;
        }
        const Increment d = method(s);
        const double tvd = (j > 0 ? data.tvd[k - 1] : tie ? tie->tvd : 0) + d.tvd;
        const double north = (j > 0 ? data.north[k - 1] : tie ? tie->north : 0) + d.north;
        const double east = (j > 0 ? data.east[k - 1] : tie ? tie->east : 0) + d.east;
        const double dogleg = s.l > 0 ? s.beta * 180 / Pi * 100 / s.l : 0;
        const double displacement = std::sqrt(north * north + east * east);
        if (!std::isfinite(tvd) || !std::isfinite(north) || !std::isfinite(east) ||
            !std::isfinite(dogleg) || !std::isfinite(displacement)) {
            return j; // an overflow in this station
        }
        data.tvd[k] = tvd;
        data.north[k] = north;
        data.east[k] = east;
        data.dogleg[k] = dogleg;
        data.displacement[k] = displacement;
        if (j > 0 || tie) {
            data.segLength[k] = s.l;
            data.avgInclRad[k] = (s.i2 + s.i1) * (ApproximatePi / 180) / 2;
        }
        prev = s.t2;
    }
    return -1;
}

template <typename Method>
std::int32_t computeAndClose(WellData& data, Method method, bool directions)
{
    const std::int32_t failing = computeEach(data, method, directions);
    closeStations(data, failing >= 0 ? failing : data.stationCount);
    return failing;
}

} // namespace

double doglegAngle(double i1, double a1, double i2, double a2)
{
    return doglegAngleOf(i1, a1, i2, a2, std::sin(rad(i1)), std::sin(rad(i2)));
}

bool oppositeDirections(double i1, double a1, double i2, double a2)
{
    // |u1 + u2| = 2 cos(b / 2), which is pi - b to within (pi - b)^3 / 24.
    return directionSums(i1, a1, i2, a2).sum <= OppositeDirectionsWithin;
}

double averageAzimuth(double i1, double a1, double i2, double a2)
{
    if (i1 == 0 && i2 != 0) {
        return a2;
    }
    if (i2 == 0 && i1 != 0) {
        return a1;
    }
    return a1 + shortTurn(a1, a2) / 2;
}

double ratioFactor(double beta)
{
    return ratioFactorOf(beta);
}

double shortTurn(double a1, double a2)
{
    double t = std::fmod(a2 - a1, 360.0);
    if (t > 180) {
        t -= 360;
    } else if (t < -180) {
        t += 360;
    }
    return t;
}

std::int32_t computeStationsMinimumCurvature(WellData& data)
{
    return computeAndClose(
        data, [](const Segment& s) { return minimumCurvature(s); }, true);
}

std::int32_t computeStationsBalancedTangential(WellData& data)
{
    return computeAndClose(
        data, [](const Segment& s) { return halfSums(s); }, true);
}

std::int32_t computeStationsAverageAngle(WellData& data)
{
    return computeAndClose(
        data, [](const Segment& s) { return averageAngle(s); }, false);
}

std::int32_t computeStationsByMethod(WellData& data, CalculationState& state)
{
    switch (data.method) {
    case SurveyMethod::MinimumCurvature:
        return computeStationsMinimumCurvature(data);
    case SurveyMethod::BalancedTangential:
        return computeStationsBalancedTangential(data);
    case SurveyMethod::AverageAngle:
        return computeStationsAverageAngle(data);
    case SurveyMethod::RadiusOfCurvature:
        break;
    }
    return computeStations(data, state);
}

} // namespace norvessa
