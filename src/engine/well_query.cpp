// Points between the stations, ahead of the last one, and at a vertical
// depth; the curves are described in the header.
#include "well_query.h"

#include "number_format.h"
#include "roc_calculation.h"
#include "survey_methods.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace norvessa {
namespace {

struct Position {
    double tvd = 0;
    double north = 0;
    double east = 0;
};

struct SurveyPoint {
    double md = 0;
    double incl = 0;
    double azi = 0;
};

// A unit direction in (north, east, down), from degrees with pi itself.
struct Direction {
    double n = 0;
    double e = 0;
    double d = 1;
};

double rad(double degrees)
{
    return degrees * (Pi / 180);
}
double deg(double radians)
{
    return radians * 180 / Pi;
}
// The cosine radius of curvature takes, with its own value of pi.
double cosP(double degrees)
{
    return std::cos(degrees * ApproximatePi / 180);
}

Direction direction(double incl, double azi)
{
    const double s = std::sin(rad(incl));
    return {s * std::cos(rad(azi)), s * std::sin(rad(azi)), std::cos(rad(incl))};
}

double normalAzimuth(double azi)
{
    double a = std::fmod(azi, 360.0);
    if (a < 0)
        a += 360;
    return a < 360 ? a : 0;
}

// Inclination and azimuth of a direction; `azimuthIfVertical` where the
// direction has no horizontal part.
SurveyPoint angles(const Direction& u, double md, double azimuthIfVertical)
{
    const double horizontal = std::hypot(u.n, u.e);
    const double incl = deg(std::atan2(horizontal, u.d));
    const double azi =
        horizontal > 1e-15 ? normalAzimuth(deg(std::atan2(u.e, u.n))) : azimuthIfVertical;
    return {md, incl, azi};
}

std::size_t stationsWithResults(const WellData& data)
{
    std::size_t n = data.stationCount > 0 ? static_cast<std::size_t>(data.stationCount) : 0;
    return std::min({n, static_cast<std::size_t>(MaxStations), data.md.size(), data.incl.size(),
                     data.azi.size()});
}

Position stationPosition(const WellData& data, std::size_t k)
{
    return {data.tvd[k], data.north[k], data.east[k]};
}

// Where the segment that ends at station k starts: station k - 1; for k = 0
// the tie-on where one is set, else the wellhead (vertical at md 0 with
// station 0's azimuth).
struct SegmentStart {
    double md = 0;
    double incl = 0;
    double azi = 0;
    Position position;
    bool wellhead = false;
};

SegmentStart segmentStart(const WellData& data, std::size_t k)
{
    if (k > 0)
        return {data.md[k - 1], data.incl[k - 1], data.azi[k - 1], stationPosition(data, k - 1),
                false};
    if (const std::optional<TieOn> tie = correctedTieOn(data.facts))
        return {tie->md, tie->incl, tie->azi, {tie->tvd, tie->north, tie->east}, false};
    return {0, 0, data.azi[0], Position{}, true};
}

// The position the method gives the last of `points` taken as stations
// after station `from` (from the wellhead when `from` is -1): the survey of
// station `from` and the points is computed by data.method and its
// increments are added to the station's stored position. Nothing when the
// calculation fails.
std::optional<Position> computedPosition(const WellData& data, std::ptrdiff_t from,
                                         const std::vector<SurveyPoint>& points)
{
    auto survey = std::make_unique<WellData>();
    survey->method = data.method;
    if (from < 0)
        survey->facts = data.facts; // the first segment starts at the tie-on where one is set
    const auto add = [&survey](const SurveyPoint& p) {
        survey->md.push_back(p.md);
        survey->incl.push_back(p.incl);
        survey->azi.push_back(p.azi);
    };
    if (from >= 0) {
        const auto k = static_cast<std::size_t>(from);
        add({data.md[k], data.incl[k], data.azi[k]});
    }
    for (const SurveyPoint& p : points)
        add(p);
    survey->stationCount = static_cast<std::int32_t>(survey->md.size());
    CalculationState state;
    if (survey->stationCount > MaxStations || computeStationsByMethod(*survey, state) >= 0)
        return std::nullopt;
    const auto last = static_cast<std::size_t>(survey->stationCount - 1);
    if (from < 0)
        return stationPosition(*survey, last);
    const Position start = stationPosition(data, static_cast<std::size_t>(from));
    return Position{start.tvd + (survey->tvd[last] - survey->tvd[0]),
                    start.north + (survey->north[last] - survey->north[0]),
                    start.east + (survey->east[last] - survey->east[0])};
}

Position along(const Position& p, const Direction& u, double length)
{
    return {p.tvd + length * u.d, p.north + length * u.n, p.east + length * u.e};
}

WellPoint finished(PointKind kind, std::int32_t station, const SurveyPoint& at, double segLength,
                   const Position& p, double dogleg)
{
    WellPoint w;
    w.kind = kind;
    w.station = station;
    w.md = at.md;
    w.incl = at.incl;
    w.azi = at.azi;
    w.segLength = segLength;
    w.tvd = p.tvd;
    w.north = p.north;
    w.east = p.east;
    w.displacement = std::sqrt(p.north * p.north + p.east * p.east);
    w.closureAzi = closureAzimuth(p.north, p.east);
    w.dogleg = dogleg;
    return w;
}

PointQuery failedWith(QueryFailure failure)
{
    PointQuery q;
    q.failure = failure;
    return q;
}

PointQuery stationPoint(const WellData& data, std::size_t k)
{
    PointQuery q;
    const SurveyPoint at{data.md[k], data.incl[k], data.azi[k]};
    q.point =
        finished(PointKind::Station, static_cast<std::int32_t>(k), at,
                 data.md[k] - segmentStart(data, k).md, stationPosition(data, k), data.dogleg[k]);
    // A station's own stored values, not recomputed from its position.
    q.point.displacement = data.displacement[k];
    q.point.closureAzi = data.closureAzi[k];
    return q;
}

// The tie-on itself: the start of station 0's segment, its dogleg.
PointQuery tieOnPoint(const WellData& data, const TieOn& tie)
{
    PointQuery q;
    q.point = finished(PointKind::Interpolated, 0, {tie.md, tie.incl, tie.azi}, 0,
                       {tie.tvd, tie.north, tie.east}, data.dogleg[0]);
    return q;
}

// The point at `md` inside the segment that ends at station k (k = 0: the
// segment from the wellhead); md lies strictly between the segment's ends.
PointQuery interpolated(const WellData& data, std::size_t k, double md)
{
    const SegmentStart begin = segmentStart(data, k);
    const double md1 = begin.md;
    const double i1 = begin.incl;
    const double a1 = begin.azi;
    const double i2 = data.incl[k];
    const double a2 = data.azi[k];
    const double length = data.md[k] - md1;
    const double s = md - md1;
    const double t = s / length;
    const std::ptrdiff_t from = k == 0 ? -1 : static_cast<std::ptrdiff_t>(k) - 1;
    const Position start = begin.position;

    SurveyPoint at{md, i1 + t * (i2 - i1), a1};
    std::optional<Position> p;
    switch (data.method) {
    case SurveyMethod::RadiusOfCurvature:
        switch (segmentCase(i1, a1, i2, azimuthAsTurnedTo(i1, a1, i2, a2))) {
        case SegmentCase::A: // a turn at one inclination: linear in depth
            at.azi = normalAzimuth(a1 + t * azimuthChange(a1, a2, 0));
            break;
        case SegmentCase::F: {
            // The azimuth turns linearly along the horizontal run, which
            // grows as cos I1 - cos I while I grows linearly with depth.
            const double c1 = cosP(i1);
            const double c2 = cosP(i2);
            const double run = c1 != c2 ? (c1 - cosP(at.incl)) / (c1 - c2) : t;
            at.azi = normalAzimuth(a1 + run * azimuthChange(a1, a2, 0));
            break;
        }
        case SegmentCase::E: // leaving vertical: along the inclined station's azimuth
            at.azi = a2;
            break;
        case SegmentCase::B:
        case SegmentCase::C:
        case SegmentCase::D: // back to vertical: the inclined station's azimuth
            break;
        }
        p = computedPosition(data, from, {at});
        break;
    case SurveyMethod::MinimumCurvature: {
        const double beta = doglegAngle(i1, a1, i2, a2);
        if (beta > 1e-12 && !oppositeDirections(i1, a1, i2, a2)) {
            const Direction u1 = direction(i1, a1);
            const Direction u2 = direction(i2, a2);
            const double w1 = std::sin((1 - t) * beta) / std::sin(beta);
            const double w2 = std::sin(t * beta) / std::sin(beta);
            const Direction u{w1 * u1.n + w2 * u2.n, w1 * u1.e + w2 * u2.e, w1 * u1.d + w2 * u2.d};
            at = angles(u, md, normalAzimuth(a1 + t * shortTurn(a1, a2)));
        } else if (a1 != a2) {
            at.azi = normalAzimuth(a1 + t * shortTurn(a1, a2));
        }
        p = computedPosition(data, from, {at});
        break;
    }
    case SurveyMethod::BalancedTangential:
    case SurveyMethod::AverageAngle:
        if (i1 == 0 && i2 != 0)
            at.azi = a2; // a vertical station's azimuth means nothing
        else if (a1 != a2 && (i2 != 0 || i1 == 0))
            at.azi = normalAzimuth(a1 + t * shortTurn(a1, a2));
        if (data.method == SurveyMethod::AverageAngle) {
            p = along(start, direction((i1 + i2) / 2, averageAzimuth(i1, a1, i2, a2)), s);
        } else if (s <= length / 2) {
            p = along(start, direction(i1, a1), s);
        } else {
            p = along(along(start, direction(i1, a1), length / 2), direction(i2, a2),
                      s - length / 2);
        }
        break;
    }
    if (!p)
        return failedWith(QueryFailure::NotComputed);
    PointQuery q;
    q.point =
        finished(PointKind::Interpolated, static_cast<std::int32_t>(k), at, s, *p, data.dogleg[k]);
    return q;
}

// The inclination and azimuth shown for a projected direction given by
// angles that may have run past vertical or past horizontal-upwards.
SurveyPoint shownAngles(double md, double incl, double azi)
{
    double i = std::fmod(incl, 360.0);
    if (i < 0)
        i += 360;
    if (i > 180) {
        i = 360 - i;
        azi += 180;
    }
    return {md, i, normalAzimuth(azi)};
}

// The point `s` metres (0 < s <= MaxProjectionLength) past the last station.
PointQuery projected(const WellData& data, std::size_t last, double md)
{
    const double s = md - data.md[last];
    const SegmentStart begin = segmentStart(data, last);
    const bool fromWellhead = begin.wellhead;
    const double md1 = begin.md;
    const double i1 = begin.incl;
    const double a1 = begin.azi;
    const double i2 = data.incl[last];
    const double a2 = data.azi[last];
    const double length = data.md[last] - md1;
    const auto from = static_cast<std::ptrdiff_t>(last);

    SurveyPoint at{md, i2, a2};
    std::optional<Position> p;
    double dogleg = data.dogleg[last];
    switch (data.method) {
    case SurveyMethod::RadiusOfCurvature: {
        const double build = length > 0 ? (i2 - i1) / length : 0;
        double turn = 0;
        if (length > 0 && !fromWellhead) {
            const SegmentCase c = segmentCase(i1, a1, i2, azimuthAsTurnedTo(i1, a1, i2, a2));
            if (c == SegmentCase::A || c == SegmentCase::F)
                turn = azimuthChange(a1, a2, 0) / length;
        }
        // Pieces of at most 90 degrees of turn, each at the same rates: the
        // calculation takes an azimuth change the short way.
        const int pieces = static_cast<int>(std::floor(std::abs(turn * s) / 90)) + 1;
        std::vector<SurveyPoint> points;
        for (int n = 1; n <= pieces; ++n) {
            const double f = s * n / pieces;
            points.push_back(
                {data.md[last] + f, i2 + build * f, turn != 0 ? normalAzimuth(a2 + turn * f) : a2});
        }
        points.back().md = md;
        p = computedPosition(data, from, points);
        at = shownAngles(md, i2 + build * s, a2 + turn * s);
        break;
    }
    case SurveyMethod::MinimumCurvature: {
        const double beta = doglegAngle(i1, a1, i2, a2);
        std::vector<SurveyPoint> points;
        if (length > 0 && beta > 1e-12 && !oppositeDirections(i1, a1, i2, a2)) {
            // Turn the last direction on about the axis of the last arc.
            const Direction u1 = direction(i1, a1);
            const Direction u2 = direction(i2, a2);
            Direction k{u1.e * u2.d - u1.d * u2.e, u1.d * u2.n - u1.n * u2.d,
                        u1.n * u2.e - u1.e * u2.n};
            const double norm = std::sqrt(k.n * k.n + k.e * k.e + k.d * k.d);
            k = {k.n / norm, k.e / norm, k.d / norm};
            const Direction kxu{k.e * u2.d - k.d * u2.e, k.d * u2.n - k.n * u2.d,
                                k.n * u2.e - k.e * u2.n};
            const double angle = beta * s / length;
            // Pieces of at most a quarter turn: one piece of the arc is
            // computed the short way between its ends.
            const int pieces = static_cast<int>(std::floor(angle / (Pi / 2))) + 1;
            for (int n = 1; n <= pieces; ++n) {
                const double phi = angle * n / pieces;
                const Direction u{u2.n * std::cos(phi) + kxu.n * std::sin(phi),
                                  u2.e * std::cos(phi) + kxu.e * std::sin(phi),
                                  u2.d * std::cos(phi) + kxu.d * std::sin(phi)};
                points.push_back(angles(u, data.md[last] + s * n / pieces, a2));
            }
            points.back().md = md;
            at = points.back();
        } else {
            points.push_back(at); // a straight last segment goes on straight
        }
        p = computedPosition(data, from, points);
        break;
    }
    case SurveyMethod::BalancedTangential:
    case SurveyMethod::AverageAngle:
        p = along(stationPosition(data, last), direction(i2, a2), s);
        dogleg = 0;
        break;
    }
    if (!p)
        return failedWith(QueryFailure::NotComputed);
    PointQuery q;
    q.point = finished(PointKind::Projected, static_cast<std::int32_t>(last), at, s, *p, dogleg);
    return q;
}

// Whether the vertical depth can turn back between the ends of the segment
// that ends at station k: only where the inclination passes horizontal.
bool monotoneInDepth(const WellData& data, std::size_t k)
{
    const double i1 = segmentStart(data, k).incl;
    const double i2 = data.incl[k];
    const auto below = [](double i) { return i >= 0 && i < 90; };
    const auto above = [](double i) { return i > 90 && i <= 180; };
    return (below(i1) && below(i2)) || (above(i1) && above(i2));
}

// The first md in [a, b] at which the vertical depth is `tvd`, looking at
// `steps` equal parts of the range one after the other; bisection inside the
// first part whose ends lie on either side.
std::optional<double> firstCrossing(const WellData& data, double a, double b, int steps, double tvd,
                                    QueryFailure& failure)
{
    const auto depthOff = [&](double md) -> std::optional<double> {
        const PointQuery q = pointAtMd(data, md);
        if (!q.ok()) {
            failure = q.failure;
            return std::nullopt;
        }
        return q.point.tvd - tvd;
    };
    double x0 = a;
    std::optional<double> f0 = depthOff(x0);
    for (int n = 1; f0 && n <= steps; ++n) {
        if (*f0 == 0)
            return x0;
        const double x1 = n == steps ? b : a + (b - a) * n / steps;
        const std::optional<double> f1 = depthOff(x1);
        if (!f1)
            return std::nullopt;
        if ((*f0 < 0) != (*f1 < 0) || *f1 == 0) {
            double lo = x0;
            double hi = x1;
            double flo = *f0;
            for (int iteration = 0; iteration < 200; ++iteration) {
                const double mid = lo + (hi - lo) / 2;
                if (mid <= lo || mid >= hi)
                    break;
                const std::optional<double> fm = depthOff(mid);
                if (!fm)
                    return std::nullopt;
                if (*fm == 0)
                    return mid;
                if ((*fm < 0) == (flo < 0)) {
                    lo = mid;
                    flo = *fm;
                } else {
                    hi = mid;
                }
            }
            return std::abs(flo) <= std::abs(*f1) ? lo : hi;
        }
        x0 = x1;
        f0 = f1;
    }
    return std::nullopt;
}

} // namespace

PointQuery pointAtMd(const WellData& data, double md)
{
    const std::size_t count = stationsWithResults(data);
    if (count == 0)
        return failedWith(QueryFailure::NoStations);
    if (std::isnan(md) || (md < 0 && md < data.md[0]))
        return failedWith(QueryFailure::NegativeDepth);
    if (const std::optional<TieOn> tie = correctedTieOn(data.facts)) {
        if (md < tie->md)
            return failedWith(QueryFailure::NegativeDepth); // above the tie-on
        if (md == tie->md)
            return tieOnPoint(data, *tie);
    }
    const auto begin = data.md.begin();
    const auto end = begin + static_cast<std::ptrdiff_t>(count);
    const auto k = static_cast<std::size_t>(std::lower_bound(begin, end, md) - begin);
    if (k < count && data.md[k] == md)
        return stationPoint(data, k);
    if (k == count) {
        if (!(md - data.md[count - 1] <= MaxProjectionLength))
            return failedWith(QueryFailure::BeyondProjection);
        return projected(data, count - 1, md);
    }
    return interpolated(data, k, md);
}

PointQuery pointAtTvd(const WellData& data, double tvd)
{
    const std::size_t count = stationsWithResults(data);
    if (count == 0)
        return failedWith(QueryFailure::NoStations);
    if (!std::isfinite(tvd))
        return failedWith(QueryFailure::NotReached);
    if (tvd < 0)
        return failedWith(QueryFailure::NegativeTvd);
    QueryFailure failure = QueryFailure::None;
    // Segments in order from the wellhead, each looked at in parts where its
    // vertical depth can turn back; then the projection, which can curve
    // through horizontal and back.
    for (std::size_t k = 0; k < count; ++k) {
        const double a = segmentStart(data, k).md;
        const double b = data.md[k];
        if (!(b > a))
            continue; // a station 0 at or above the wellhead has no segment before it
        const std::optional<double> md =
            firstCrossing(data, a, b, monotoneInDepth(data, k) ? 1 : 32, tvd, failure);
        if (md)
            return pointAtMd(data, *md);
        if (failure != QueryFailure::None)
            return failedWith(failure);
    }
    const double lastMd = data.md[count - 1];
    const std::optional<double> md =
        firstCrossing(data, lastMd, lastMd + MaxProjectionLength, 256, tvd, failure);
    if (md)
        return pointAtMd(data, *md);
    return failedWith(failure != QueryFailure::None ? failure : QueryFailure::NotReached);
}

double pointSection(const WellPoint& point, double azimuthDeg)
{
    return point.displacement * std::cos((azimuthDeg - point.closureAzi) * ApproximatePi / 180);
}

std::optional<double> parseDepth(std::string_view text)
{
    return parsePlainDecimal(text);
}

} // namespace norvessa
