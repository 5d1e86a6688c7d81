// Radius-of-curvature calculation; the formulas are listed in the header.
#include "roc_calculation.h"

#include <cmath>
#include <optional>

namespace norvessa {
namespace {

constexpr double R = ApproximatePi / 180; // radians per degree

double sinD(double x)
{
    return std::sin(x * ApproximatePi / 180);
}
double cosD(double x)
{
    return std::cos(x * ApproximatePi / 180);
}

// Whether every value is finite: x * 0 is a zero exactly when x is finite
// (NaN for an infinity or a NaN), and a sum of zeros is zero. One test for
// the station, where a loop over the values would take one each.
bool allFinite(double a, double b, double c, double d, double e, double f, double g)
{
    return a * 0 + b * 0 + c * 0 + d * 0 + e * 0 + f * 0 + g * 0 == 0;
}

struct StationResult {
    double tvd = 0;
    double north = 0;
    double east = 0;
    double dogleg = 0;
};

// sinD and cosD of a station's inclination and azimuth, each worked out once
// and used by both segments that meet at the station.
struct StationTrig {
    double sinI = 0;
    double cosI = 0;
    double sinA = 0;
    double cosA = 0;
};

StationTrig stationTrig(double incl, double azi)
{
    return {sinD(incl), cosD(incl), sinD(azi), cosD(azi)};
}

// The dogleg of a segment whose azimuth does not count: one end is vertical, or
// both ends point the same way. Degrees per 100 m.
double inclinationDogleg(double i1, double i2, double l)
{
    const double dIncl = i2 * R - i1 * R;
    return std::sqrt(dIncl * dIncl) * 180 * 100 / l / ApproximatePi;
}

StationResult firstStation(double md, double i0, const StationTrig& t)
{
    StationResult s;
    // The segment from the vertical wellhead at depth 0 builds to I0 over md.
    s.dogleg = md > 0 ? inclinationDogleg(0, i0, md) : 0;
    if (i0 == 0) {
        s.tvd = md;
        return s;
    }
    s.tvd = md * 180 * t.sinI / ApproximatePi / i0;
    s.north = t.cosA * 180 * md * (1 - t.cosI) / ApproximatePi / i0;
    s.east = t.sinA * 180 * md * (1 - t.cosI) / ApproximatePi / i0;
    return s;
}

// sinD and cosD of north, typed 360: not 0 and 1, since P is not pi.
const StationTrig North360 = stationTrig(0, 360);

// The changes sinD(A2) - sinD(A1) and cosD(A1) - cosD(A2) of a turning
// segment. One that crosses north the short way turns to north and on from
// north: 360 on the side above it, 0 on the side below, so the sines match
// the turn and a station at north splits the segment without a trace.
struct AzimuthSines {
    double dSin = 0;
    double dCos = 0;
};

AzimuthSines azimuthSines(const StationTrig& t1, const StationTrig& t2, NorthCrossing crossing)
{
    const StationTrig zero{0, 1, 0, 1}; // sinD(0) and cosD(0)
    switch (crossing) {
    case NorthCrossing::Upwards: // A1 to 360, then 0 to A2
        return {(North360.sinA - t1.sinA) + (t2.sinA - zero.sinA),
                (t1.cosA - North360.cosA) + (zero.cosA - t2.cosA)};
    case NorthCrossing::Downwards: // A1 to 0, then 360 to A2
        return {(zero.sinA - t1.sinA) + (t2.sinA - North360.sinA),
                (t1.cosA - zero.cosA) + (North360.cosA - t2.cosA)};
    case NorthCrossing::None:
    case NorthCrossing::SameDirection:
        break;
    }
    return {t2.sinA - t1.sinA, t1.cosA - t2.cosA};
}

} // namespace

NorthCrossing northCrossing(double i1, double a1, double i2, double a2)
{
    if (i1 == 0 || i2 == 0) {
        return NorthCrossing::None; // a vertical end: no turn, the azimuths as typed
    }
    const double d = a2 - a1;
    if (d == 360 || d == -360) {
        return NorthCrossing::SameDirection;
    }
    if (d < -180) {
        return NorthCrossing::Upwards;
    }
    if (d > 180) {
        return NorthCrossing::Downwards;
    }
    return NorthCrossing::None;
}

double azimuthAsTurnedTo(double i1, double a1, double i2, double a2)
{
    return northCrossing(i1, a1, i2, a2) == NorthCrossing::SameDirection ? a1 : a2;
}

SegmentCase segmentCase(double i1, double a1, double i2, double a2)
{
    // Nearly every segment of a survey is the general one: asked first, it
    // takes one test where the list below takes six (none of them holds).
    if (i2 != i1 && a2 != a1 && i2 != 0 && i1 != 0) {
        return SegmentCase::F;
    }
    if (i2 == i1 && a2 != a1) {
        return SegmentCase::A;
    }
    if (a2 == a1 && i2 != i1) {
        return SegmentCase::B;
    }
    if (a2 == a1 && i2 == i1) {
        return SegmentCase::C;
    }
    if (i2 == 0) {
        return SegmentCase::D;
    }
    if (i1 == 0) {
        return SegmentCase::E;
    }
    return SegmentCase::F;
}

double azimuthChange(double a1, double a2, double previous)
{
    const double d = a2 - a1;
    if (d > 0 && d <= 180) {
        return d;
    }
    if (d > 180) {
        return -(360 - a2 + a1);
    }
    if (d >= -180 && d < 0) {
        return d;
    }
    if (d < -180) {
        return 360 - a1 + a2;
    }
    return previous;
}

double closureAzimuth(double north, double east)
{
    const double n = north;
    const double e = east;
    if (n > 0 && e > 0) {
        return std::atan(e / n) * 180 / ApproximatePi;
    }
    if (n > 0 && e < 0) {
        // Just west of north the sum rounds to 360 itself, which is north: 0.
        const double azimuth = std::atan(e / n) * 180 / ApproximatePi + 360;
        return azimuth < 360 ? azimuth : 0;
    }
    if (n < 0 && e < 0) {
        return std::atan(e / n) * 180 / ApproximatePi + 180;
    }
    if (n < 0 && e > 0) {
        return std::atan(e / n) * 180 / ApproximatePi + 180;
    }
    if (n == 0 && e > 0) {
        return 90;
    }
    if (n == 0 && e < 0) {
        return 270;
    }
    if (n > 0 && e == 0) {
        return 0;
    }
    if (n < 0 && e == 0) {
        return 180;
    }
    return 0;
}

void zzz(const WellData& data, CalculationState& state, const std::int32_t& j)
{
    const auto k = static_cast<std::size_t>(j);
    state.aziDelta = azimuthChange(data.azi[k - 1], data.azi[k], state.aziDelta);
}

void jjj(WellData& data, std::int32_t j)
{
    const auto k = static_cast<std::size_t>(j);
    data.closureAzi[k] = closureAzimuth(data.north[k], data.east[k]);
}

namespace {

// Every station's position, dogleg and displacement, up to the first that
// fails (returned; -1 when none does).
std::int32_t computePositions(WellData& data, CalculationState& state)
{
    // A tie-on starts the first segment as a station before station 0 would.
    const std::optional<TieOn> tie = correctedTieOn(data.facts);
    StationTrig prev = tie ? stationTrig(tie->incl, tie->azi) : StationTrig{};
    for (std::int32_t j = 0; j < data.stationCount; ++j) {
        if (j >= MaxStations) {
            return j; // more stations than a survey may have
        }
        const auto k = static_cast<std::size_t>(j);
        StationResult s;
        double segLength = 0;
        double avgInclRad = 0;
        const StationTrig t = stationTrig(data.incl[k], data.azi[k]);
        if (j == 0 && !tie) {
            s = firstStation(data.md[0], data.incl[0], t);
        } else {
            const bool fromTie = j == 0;
            if (fromTie) {
                state.aziDelta = azimuthChange(tie->azi, data.azi[0], state.aziDelta);
            } else {
                zzz(data, state, j);
            }
            const double dA = state.aziDelta;
            const double i1 = fromTie ? tie->incl : data.incl[k - 1];
            const double i2 = data.incl[k];
            const double a1 = fromTie ? tie->azi : data.azi[k - 1];
            const NorthCrossing crossing = northCrossing(i1, a1, i2, data.azi[k]);
            // 0 and 360 typed for one direction: the segment does not turn.
            const bool sameDirection = crossing == NorthCrossing::SameDirection;
            const double a2 = sameDirection ? a1 : data.azi[k];
            const StationTrig& at2 = sameDirection ? prev : t; // the trig of a2
            avgInclRad = (i2 + i1) * R / 2;
            segLength = data.md[k] - (fromTie ? tie->md : data.md[k - 1]);
            const double l = segLength;
            const SegmentCase c = segmentCase(i1, a1, i2, a2);
            // Two vertical stations: their azimuths mean nothing, the hole runs straight down.
            const bool vertical = i1 == 0 && i2 == 0;
            if ((c == SegmentCase::A || c == SegmentCase::F) && dA == 0 && !vertical) {
                return j; // no turn to divide by (azimuths 720 apart, never read from a survey)
            }
            const AzimuthSines turn = azimuthSines(prev, t, crossing);
            double dTvd = 0;
            double dNorth = 0;
            double dEast = 0;
            switch (c) {
            case SegmentCase::A:
                dTvd = l * t.cosI;
                if (vertical) {
                    break;
                }
                dNorth = l * t.sinI * turn.dSin * 180 / ApproximatePi / dA;
                dEast = l * t.sinI * turn.dCos * 180 / ApproximatePi / dA;
                break;
            case SegmentCase::B:
            case SegmentCase::D:
            case SegmentCase::E: {
                // The segment runs along the azimuth of its inclined end: a
                // vertical station's azimuth reading means nothing.
                const StationTrig& along = c == SegmentCase::D ? prev : at2;
                dTvd = 180 * l * (t.sinI - prev.sinI) / ApproximatePi / (i2 - i1);
                dNorth = l * along.cosA * 180 * (prev.cosI - t.cosI) / ApproximatePi / (i2 - i1);
                dEast = l * along.sinA * 180 * (prev.cosI - t.cosI) / ApproximatePi / (i2 - i1);
                break;
            }
            case SegmentCase::C:
                dTvd = l * t.cosI;
                if (vertical) {
                    break;
                }
                dNorth = l * at2.cosA * t.sinI;
                dEast = l * at2.sinA * t.sinI;
                break;
            case SegmentCase::F:
                dTvd = 180 * l * (t.sinI - prev.sinI) / ApproximatePi / (i2 - i1);
                dNorth = l * 32400 * turn.dSin * (prev.cosI - t.cosI) /
                         (ApproximatePi * ApproximatePi) / (i2 - i1) / dA;
                dEast = l * 32400 * turn.dCos * (prev.cosI - t.cosI) /
                        (ApproximatePi * ApproximatePi) / (i2 - i1) / dA;
                break;
            }
            const double dIncl = i2 * R - i1 * R;
            if (c == SegmentCase::B || c == SegmentCase::D || c == SegmentCase::E) {
                s.dogleg = inclinationDogleg(i1, i2, l);
            } else if (c == SegmentCase::C) {
                s.dogleg = 0;
            } else {
                const double sinAvg = std::sin(avgInclRad);
                const double dAzi = dA * R;
                s.dogleg = std::sqrt(dIncl * dIncl + sinAvg * sinAvg * (dAzi * dAzi)) * 180 * 100 /
                           l / ApproximatePi;
            }
            s.tvd = (fromTie ? tie->tvd : data.tvd[k - 1]) + dTvd;
            s.north = (fromTie ? tie->north : data.north[k - 1]) + dNorth;
            s.east = (fromTie ? tie->east : data.east[k - 1]) + dEast;
        }
        const double displacement = std::sqrt(s.north * s.north + s.east * s.east);
        if (!allFinite(s.tvd, s.north, s.east, s.dogleg, displacement, segLength, avgInclRad)) {
            return j; // an overflow or an invalid operation in this station
        }
        data.tvd[k] = s.tvd;
        data.north[k] = s.north;
        data.east[k] = s.east;
        data.dogleg[k] = s.dogleg;
        data.displacement[k] = displacement;
        if (j > 0 || tie) {
            data.segLength[k] = segLength;
            data.avgInclRad[k] = avgInclRad;
        }
        prev = t;
    }
    return -1;
}

} // namespace

void closeStations(WellData& data, std::int32_t count)
{
    for (std::int32_t j = 0; j < count; ++j) {
        const auto k = static_cast<std::size_t>(j);
        jjj(data, j);
        data.projDisplacement[k] =
            data.displacement[k] * std::cos((0 - data.closureAzi[k]) * ApproximatePi / 180);
    }
}

std::int32_t computeStations(WellData& data, CalculationState& state)
{
    sizeResults(data);
    const std::int32_t failing = computePositions(data, state);
    closeStations(data, failing >= 0 ? failing : data.stationCount);
    return failing;
}

} // namespace norvessa
