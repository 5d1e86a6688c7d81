// Minimum curvature, balanced tangential and average angle; the formulas are
// listed in the header.
#include "survey_methods.h"

#include "roc_calculation.h"

#include <algorithm>
#include <cmath>

namespace norvessa {
namespace {

double rad(double degrees)
{
    return degrees * Pi / 180;
}

struct Increment {
    double tvd = 0;
    double north = 0;
    double east = 0;
};

// The tangential sums L/2 (t1 + t2) of the two stations' unit directions.
Increment halfSums(double i1, double a1, double i2, double a2, double l)
{
    const double s1 = std::sin(rad(i1));
    const double s2 = std::sin(rad(i2));
    Increment d;
    d.north = l / 2 * (s1 * std::cos(rad(a1)) + s2 * std::cos(rad(a2)));
    d.east = l / 2 * (s1 * std::sin(rad(a1)) + s2 * std::sin(rad(a2)));
    d.tvd = l / 2 * (std::cos(rad(i1)) + std::cos(rad(i2)));
    return d;
}

Increment minimumCurvature(double i1, double a1, double i2, double a2, double l, double beta)
{
    Increment d = halfSums(i1, a1, i2, a2, l);
    const double rf = ratioFactor(beta);
    d.north *= rf;
    d.east *= rf;
    d.tvd *= rf;
    return d;
}

Increment balancedTangential(double i1, double a1, double i2, double a2, double l, double)
{
    return halfSums(i1, a1, i2, a2, l);
}

Increment averageAngle(double i1, double a1, double i2, double a2, double l, double)
{
    const double im = rad((i1 + i2) / 2);
    const double am = rad(a1 + shortTurn(a1, a2) / 2);
    Increment d;
    d.north = l * std::sin(im) * std::cos(am);
    d.east = l * std::sin(im) * std::sin(am);
    d.tvd = l * std::cos(im);
    return d;
}

template <typename Segment> std::int32_t computeEach(WellData& data, Segment segment)
{
    for (std::int32_t j = 0; j < data.stationCount; ++j) {
        if (j >= MaxStations) {
            return j; // the result arrays hold stations 0 to 200
        }
        const auto k = static_cast<std::size_t>(j);
        const double i2 = data.incl[k];
        const double a2 = data.azi[k];
        // The wellhead: a vertical station at md 0 with station 0's azimuth.
        const double i1 = j == 0 ? 0 : data.incl[k - 1];
        const double a1 = j == 0 ? a2 : data.azi[k - 1];
        const double l = j == 0 ? data.md[0] : data.md[k] - data.md[k - 1];
        const double beta = doglegAngle(i1, a1, i2, a2);
        const Increment d = segment(i1, a1, i2, a2, l, beta);
        const double tvd = (j == 0 ? 0 : data.tvd[k - 1]) + d.tvd;
        const double north = (j == 0 ? 0 : data.north[k - 1]) + d.north;
        const double east = (j == 0 ? 0 : data.east[k - 1]) + d.east;
        const double dogleg = l > 0 ? beta * 180 / Pi * 100 / l : 0;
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
        if (j > 0) {
            data.segLength[k] = l;
            data.avgInclRad[k] = (i2 + i1) * (P / 180) / 2;
        }
        jjj(data, j);
        data.projDisplacement[k] = displacement * std::cos((0 - data.closureAzi[k]) * P / 180);
    }
    return -1;
}

} // namespace

double doglegAngle(double i1, double a1, double i2, double a2)
{
    const double c = std::cos(rad(i2 - i1)) -
                     std::sin(rad(i1)) * std::sin(rad(i2)) * (1 - std::cos(rad(a2 - a1)));
    return std::acos(std::clamp(c, -1.0, 1.0));
}

double ratioFactor(double beta)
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
    return computeEach(data, minimumCurvature);
}

std::int32_t computeStationsBalancedTangential(WellData& data)
{
    return computeEach(data, balancedTangential);
}

std::int32_t computeStationsAverageAngle(WellData& data)
{
    return computeEach(data, averageAngle);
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
