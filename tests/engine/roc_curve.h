#pragma once

// The radius-of-curvature curve worked out apart from the calculation: the
// direction along measured depth integrated numerically (Simpson's rule),
// with the inclination linear in measured depth and the azimuth linear in the
// horizontal length, turning the short way. Angles are converted with
// 3.14159 for pi, as the method converts them, and an azimuth is taken into
// [0, 360) before its sine: the curve of a segment across north turns to
// north and on from north. A segment with a vertical end runs along its
// inclined end's azimuth.

#include <algorithm>
#include <cmath>
#include <vector>

namespace norvessa::test {

struct CurvePosition {
    double tvd = 0;
    double north = 0;
    double east = 0;
};

struct CurveStation {
    double md = 0;
    double incl = 0;
    double azi = 0;
};

inline double sinP(double degrees)
{
    return std::sin(degrees * 3.14159 / 180);
}
inline double cosP(double degrees)
{
    return std::cos(degrees * 3.14159 / 180);
}

// The turn from a1 to a2 the short way, degrees in [-180, 180]; 0 and 360
// are one direction.
inline double shortWay(double a1, double a2)
{
    double d = a2 - a1;
    while (d > 180)
        d -= 360;
    while (d < -180)
        d += 360;
    return d;
}

// The offset of the point `s` metres into the segment of `length` metres from
// (i1, a1) to (i2, a2), with 2 * halfSteps Simpson intervals on each side of
// north (where the sine of an azimuth by 3.14159 jumps from 360 to 0).
inline CurvePosition rocCurveOffset(double i1, double a1, double i2, double a2, double length,
                                    double s, int halfSteps = 2000)
{
    if (i1 == 0)
        a1 = a2;
    if (i2 == 0)
        a2 = a1;
    const double turn = shortWay(a1, a2);
    const auto inclAt = [&](double m) { return i1 + (i2 - i1) * m / length; };
    // The horizontal length run at m, as a fraction of the whole segment's.
    const auto runAt = [&](double m) {
        if (i1 == i2)
            return m / length;
        return (cosP(i1) - cosP(inclAt(m))) / (cosP(i1) - cosP(i2));
    };
    // The depth at which a run fraction is reached.
    const auto depthOfRun = [&](double run) {
        if (i1 == i2)
            return run * length;
        const double c = cosP(i1) - run * (cosP(i1) - cosP(i2));
        return (std::acos(c) * 180 / 3.14159 - i1) / (i2 - i1) * length;
    };
    // Across north the turn goes on from the other side: 360 - 360 = 0.
    double wrap = 0;
    double crossing = s; // depth at which the azimuth reaches north
    if (a1 + turn > 360) {
        wrap = -360;
        crossing = std::min(s, depthOfRun((360 - a1) / turn));
    } else if (a1 + turn < 0) {
        wrap = 360;
        crossing = std::min(s, depthOfRun((0 - a1) / turn));
    }
    CurvePosition p;
    const auto integrate = [&](double from, double to, double shift) {
        const int n = 2 * halfSteps;
        const double h = (to - from) / n;
        CurvePosition piece;
        for (int k = 0; k <= n; ++k) {
            const double m = from + h * k;
            const double weight = (k == 0 || k == n) ? 1 : (k % 2 == 1 ? 4 : 2);
            const double incl = inclAt(m);
            const double azi = a1 + turn * runAt(m) + shift;
            piece.tvd += weight * cosP(incl);
            piece.north += weight * sinP(incl) * cosP(azi);
            piece.east += weight * sinP(incl) * sinP(azi);
        }
        p.tvd += piece.tvd * h / 3;
        p.north += piece.north * h / 3;
        p.east += piece.east * h / 3;
    };
    if (crossing > 0)
        integrate(0, crossing, 0);
    if (crossing < s)
        integrate(crossing, s, wrap);
    return p;
}

// Every station's position along the curve, from a vertical wellhead at
// depth 0 with the first station's azimuth.
inline std::vector<CurvePosition> rocCurveStations(const std::vector<CurveStation>& stations)
{
    std::vector<CurvePosition> out;
    CurvePosition at;
    CurveStation before{0, 0, stations.empty() ? 0 : stations.front().azi};
    for (const CurveStation& s : stations) {
        const double length = s.md - before.md;
        const CurvePosition d =
            rocCurveOffset(before.incl, before.azi, s.incl, s.azi, length, length);
        at = {at.tvd + d.tvd, at.north + d.north, at.east + d.east};
        out.push_back(at);
        before = s;
    }
    return out;
}

} // namespace norvessa::test
