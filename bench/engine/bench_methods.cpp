// Each calculation method's whole computation of 201 stations (js: reading
// the survey text, the station loop, the summary) timed beside a limit of
// the same work written here in its barest form: std::from_chars reading of
// the lines, the method's formulas with each station's sines and cosines
// worked out once, the closure azimuth, the projection and the largest
// values with their texts. The limit is checked to give the same values;
// both are timed in turns within one run and the ratio of their medians is
// printed with its range over five series. Goal: each method within 1.2
// times its limit. The survey is
// measured as it is typed (two decimals) and with six decimals.
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "engine/computation.h"
#include "engine/roc_calculation.h"
#include "engine/survey_methods.h"

using namespace norvessa;

namespace {

// The engine's constants are ApproximatePi (3.14159, radius of curvature's pi) and Pi.

// 201 stations 10 m apart; inclination and azimuth change from line to line,
// so every segment of radius of curvature takes its general case. Each field
// is written with `decimals` places: 2 as surveys are typed ("1110.00,
// 1.25,210.00"), 6 as std::to_string writes them.
std::string surveyText(int decimals, int stations = 201)
{
    std::string text;
    char line[96];
    for (int i = 0; i < stations; ++i) {
        std::snprintf(line, sizeof line, "%.*f,%.*f,%.*f\r\n", decimals, 100.0 + 10 * i, decimals,
                      1 + (i % 40) * 0.25, decimals, 10.0 + (i % 300));
        text += line;
    }
    return text;
}

// One Limit is reused for all calls of a method: the first three vectors are filled by readLines,
// the next four by the station loops, and displacement, closure and proj by limitStations.
struct Limit {
    std::vector<double> md, incl, azi;
    std::vector<double> tvd, north, east, dogleg, displacement, closure, proj;
    char readouts[4][32];
};

bool readLines(std::string_view text, Limit& out)
{
    // clear keeps the capacity, so repeated reads of the same text do not allocate again.
    out.md.clear();
    out.incl.clear();
    out.azi.clear();
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end) {
        // Each line must be exactly three numbers with single-byte separators and end in CR LF,
        // the last line included, as surveyText writes them. The bytes stepped over are not
        // checked.
        double v[3];
        for (int f = 0; f < 3; ++f) {
            const auto r = std::from_chars(p, end, v[f]);
            if (r.ec != std::errc())
                return false;
            p = r.ptr + 1; // the comma, or the CR of CR LF
        }
        ++p; // the LF
        out.md.push_back(v[0]);
        out.incl.push_back(v[1]);
        out.azi.push_back(v[2]);
    }
    return true;
}

// Direction of the point (n, e) in degrees clockwise from north, from 0 up to 360. The caller
// passes pi so that the result matches the constant used in the rest of its formula.
double closureOf(double n, double e, double pi)
{
    // On the east-west axis e / n has no finite value, so the direction comes from the sign of e,
    // and the origin gives 0.
    if (n == 0)
        return e > 0 ? 90 : e < 0 ? 270 : 0;
    // atan only covers -90 to 90, so the quadrant is restored from the signs: n = -1, e = 1 gives
    // about -45 and then 135, while n = 1, e = -1 gives about -45 and then 315.
    double a = std::atan(e / n) * 180 / pi;
    if (n < 0)
        a += 180;
    else if (e < 0)
        a += 360;
    return a;
}

// The station loop of each method in its barest form.
void rocStations(Limit& w)
{
    const std::size_t n = w.md.size();
    const double r = ApproximatePi / 180;
    double sinI1 = 0, cosI1 = 0, sinA1 = 0, cosA1 = 0;
    for (std::size_t k = 0; k < n; ++k) {
        const double i2 = w.incl[k], a2 = w.azi[k];
        const double sinI2 = std::sin(i2 * ApproximatePi / 180),
                     cosI2 = std::cos(i2 * ApproximatePi / 180);
        const double sinA2 = std::sin(a2 * ApproximatePi / 180),
                     cosA2 = std::cos(a2 * ApproximatePi / 180);
        if (k == 0) {
            const double md = w.md[0];
            w.tvd[0] = md * 180 * sinI2 / ApproximatePi / i2;
            w.north[0] = cosA2 * 180 * md * (1 - cosI2) / ApproximatePi / i2;
            w.east[0] = sinA2 * 180 * md * (1 - cosI2) / ApproximatePi / i2;
            w.dogleg[0] = i2;
        } else {
            const double i1 = w.incl[k - 1];
            double dA = a2 - w.azi[k - 1];
            if (dA > 180)
                dA -= 360;
            else if (dA < -180)
                dA += 360;
            const double l = w.md[k] - w.md[k - 1];
            const double avg = (i2 + i1) * r / 2;
            w.tvd[k] = w.tvd[k - 1] + 180 * l * (sinI2 - sinI1) / ApproximatePi / (i2 - i1);
            w.north[k] = w.north[k - 1] + l * 32400 * (sinA2 - sinA1) * (cosI1 - cosI2) /
                                              (ApproximatePi * ApproximatePi) / (i2 - i1) / dA;
            w.east[k] = w.east[k - 1] + l * 32400 * (cosA1 - cosA2) * (cosI1 - cosI2) /
                                            (ApproximatePi * ApproximatePi) / (i2 - i1) / dA;
            const double dI = i2 * r - i1 * r;
            const double s = std::sin(avg);
            w.dogleg[k] =
                std::sqrt(dI * dI + s * s * (dA * r * (dA * r))) * 180 * 100 / l / ApproximatePi;
        }
        sinI1 = sinI2, cosI1 = cosI2, sinA1 = sinA2, cosA1 = cosA2;
    }
}

// With RatioFactor the balanced tangential steps are scaled by rf, which makes them minimum
// curvature; without it rf stays 1. As a template parameter the choice is settled at compile time
// and costs nothing in the loop.
template <bool RatioFactor> void tangentialStations(Limit& w)
{
    const std::size_t n = w.md.size();
    const double d = Pi / 180;
    // The path starts vertical at depth 0, so the first station needs no branch of its own. sinI1
    // = 0 also cancels every term with a1, so the starting azimuth has no effect on the result.
    double i1 = 0, a1 = w.azi[0], sinI1 = 0, cosI1 = 1, sinA1 = std::sin(a1 * d),
           cosA1 = std::cos(a1 * d), md1 = 0, tvd = 0, north = 0, east = 0;
    for (std::size_t k = 0; k < n; ++k) {
        const double i2 = w.incl[k], a2 = w.azi[k], l = w.md[k] - md1;
        const double sinI2 = std::sin(i2 * d), cosI2 = std::cos(i2 * d);
        const double sinA2 = std::sin(a2 * d), cosA2 = std::cos(a2 * d);
        // Cosine of the angle between the directions at both ends. The azimuth difference needs no
        // wrapping because cosine repeats every 360 degrees.
        const double c = std::cos((i2 - i1) * d) - sinI1 * sinI2 * (1 - std::cos((a2 - a1) * d));
        // Rounding can push c just past 1 for nearly parallel directions, and acos would then
        // return NaN.
        const double beta = std::acos(std::clamp(c, -1.0, 1.0));
        double rf = 1;
        // Below 1e-3 the series of the same expression takes over, and below 1e-9 the factor stays
        // 1, so beta = 0 does not lead to 0/0. At 1e-3 the factor is about 1 + 8.3e-8.
        if (RatioFactor && beta >= 1e-3)
            rf = 2 / beta * std::tan(beta / 2);
        else if (RatioFactor && beta >= 1e-9)
            rf = 1 + beta * beta / 12 + beta * beta * beta * beta / 120;
        // Half the segment follows the direction at its start and half the direction at its end.
        north += l / 2 * (sinI1 * cosA1 + sinI2 * cosA2) * rf;
        east += l / 2 * (sinI1 * sinA1 + sinI2 * sinA2) * rf;
        tvd += l / 2 * (cosI1 + cosI2) * rf;
        w.tvd[k] = tvd, w.north[k] = north, w.east[k] = east;
        w.dogleg[k] = beta * 180 / Pi * 100 / l;
        i1 = i2, a1 = a2, sinI1 = sinI2, cosI1 = cosI2, sinA1 = sinA2, cosA1 = cosA2, md1 = w.md[k];
    }
}

void averageAngleStations(Limit& w)
{
    const std::size_t n = w.md.size();
    const double d = Pi / 180;
    // Unlike in tangentialStations the starting azimuth matters here: with a1 equal to the first
    // azimuth, t is 0 and the first segment heads exactly that way, at half the first inclination.
    double i1 = 0, a1 = w.azi[0], sinI1 = 0, md1 = 0, tvd = 0, north = 0, east = 0;
    for (std::size_t k = 0; k < n; ++k) {
        const double i2 = w.incl[k], a2 = w.azi[k], l = w.md[k] - md1;
        const double sinI2 = std::sin(i2 * d);
        // The difference must be wrapped before it is halved. From 350 to 10 it is -340, then 20,
        // and the mean direction is 360, due north; a plain mean of the two would be 180, due
        // south.
        double t = std::fmod(a2 - a1, 360.0);
        t = t > 180 ? t - 360 : t < -180 ? t + 360 : t;
        const double im = (i1 + i2) / 2 * d, am = (a1 + t / 2) * d;
        north += l * std::sin(im) * std::cos(am);
        east += l * std::sin(im) * std::sin(am);
        tvd += l * std::cos(im);
        const double c = std::cos((i2 - i1) * d) - sinI1 * sinI2 * (1 - std::cos((a2 - a1) * d));
        w.tvd[k] = tvd, w.north[k] = north, w.east[k] = east;
        w.dogleg[k] = std::acos(std::clamp(c, -1.0, 1.0)) * 180 / Pi * 100 / l;
        i1 = i2, a1 = a2, sinI1 = sinI2, md1 = w.md[k];
    }
}

// The station loop with displacement, closure azimuth and projection.
void limitStations(SurveyMethod method, Limit& w)
{
    const std::size_t n = w.md.size();
    for (auto* v : {&w.tvd, &w.north, &w.east, &w.dogleg, &w.displacement, &w.closure, &w.proj})
        v->resize(n);
    switch (method) {
    case SurveyMethod::RadiusOfCurvature:
        rocStations(w);
        break;
    case SurveyMethod::MinimumCurvature:
        tangentialStations<true>(w);
        break;
    case SurveyMethod::BalancedTangential:
        tangentialStations<false>(w);
        break;
    case SurveyMethod::AverageAngle:
        averageAngleStations(w);
        break;
    }
    for (std::size_t k = 0; k < n; ++k) {
        w.displacement[k] = std::sqrt(w.north[k] * w.north[k] + w.east[k] * w.east[k]);
        w.closure[k] = closureOf(w.north[k], w.east[k], ApproximatePi);
        w.proj[k] = w.displacement[k] * std::cos((0 - w.closure[k]) * ApproximatePi / 180);
    }
}

bool limit(SurveyMethod method, std::string_view text, Limit& w)
{
    if (!readLines(text, w))
        return false;
    limitStations(method, w);
    const std::size_t n = w.md.size();
    // Both maxima start at 0 and move only on a strictly larger value, so the first of several
    // equal stations is reported. They stay unrounded until printed.
    double maxDisplacement = 0, maxDogleg = 0;
    std::size_t atDisplacement = 0, atDogleg = 0;
    for (std::size_t k = 0; k < n; ++k) {
        if (w.displacement[k] > maxDisplacement)
            maxDisplacement = w.displacement[k], atDisplacement = k;
        if (w.dogleg[k] > maxDogleg)
            maxDogleg = w.dogleg[k], atDogleg = k;
    }
    std::snprintf(w.readouts[0], sizeof w.readouts[0], "%.2f", maxDisplacement);
    std::snprintf(w.readouts[1], sizeof w.readouts[1], "%.2f", w.md[atDisplacement]);
    // The dogleg is held per 100 m, and a quarter of it is the figure per 25 m.
    std::snprintf(w.readouts[2], sizeof w.readouts[2], "%.2f", maxDogleg / 4);
    std::snprintf(w.readouts[3], sizeof w.readouts[3], "%.2f", w.md[atDogleg]);
    return true;
}

// Largest absolute gap over seven result columns and all stations. Degrees and metres are mixed,
// which suits a single tight tolerance but not a statement about one column.
double largestDifference(const WellData& d, const Limit& w)
{
    double worst = 0;
    for (std::size_t k = 0; k < w.md.size(); ++k) {
        for (const auto& [a, b] : {std::pair{d.tvd[k], w.tvd[k]},
                                   {d.north[k], w.north[k]},
                                   {d.east[k], w.east[k]},
                                   {d.dogleg[k], w.dogleg[k]},
                                   {d.displacement[k], w.displacement[k]},
                                   {d.closureAzi[k], w.closure[k]},
                                   {d.projDisplacement[k], w.proj[k]}})
            worst = std::max(worst, std::abs(a - b));
    }
    return worst;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    // v is a copy, so the caller's order survives sorting. With 41 rounds this is element 20, the
    // true middle.
    return v[v.size() / 2];
}

// js and its limit on `text` in turns: the medians and the ratio with its
// range over the series.
struct Timing {
    double js = 0, limit = 0, ratio = 0, low = 0, high = 0;
};

Timing timeWhole(SurveyMethod method, const std::string& text, int series, int rounds, int calls)
{
    WellData data;
    data.method = method;
    CalculationState state;
    Limit w;
    using Clock = std::chrono::steady_clock;
    std::vector<double> jsTimes, limitTimes, ratios;
    volatile double sink = 0;
    for (int s = 0; s < series; ++s) {
        std::vector<double> a, b;
        for (int r = 0; r < rounds; ++r) {
            const auto t0 = Clock::now();
            for (int c = 0; c < calls; ++c)
                sink = sink + static_cast<double>(
                                  js(data, state, text, "W-1").readouts.maxDogleg25.size());
            const auto t1 = Clock::now();
            for (int c = 0; c < calls; ++c) {
                limit(method, text, w);
                sink = sink + static_cast<double>(w.readouts[2][0]);
            }
            const auto t2 = Clock::now();
            a.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count() / calls);
            b.push_back(std::chrono::duration<double, std::micro>(t2 - t1).count() / calls);
        }
        jsTimes.insert(jsTimes.end(), a.begin(), a.end());
        limitTimes.insert(limitTimes.end(), b.begin(), b.end());
        ratios.push_back(median(a) / median(b));
    }
    const auto [low, high] = std::minmax_element(ratios.begin(), ratios.end());
    return {median(jsTimes), median(limitTimes), median(ratios), *low, *high};
}

// The whole computation at 1,000, 10,000 and 100,000 stations (typed form):
// each size's ratio, and how the time grows (the exponent k of n^k between
// the smallest and the largest size; 1 is linear).
int growth(bool check)
{
    const int sizes[] = {1'000, 10'000, 100'000};
    std::printf("\nthe whole computation by survey size, fields with two decimals\n");
    std::printf("%-11s %8s %10s %10s %17s %8s\n", "method", "stations", "js (us)", "limit",
                "ratio (range)", "diff");
    int status = 0;
    for (SurveyMethod method : AllSurveyMethods) {
        double first[2] = {0, 0}, last[2] = {0, 0};
        int measured = 0;
        for (const int n : sizes) {
            if (n > MaxStations) {
                std::printf("%-11s %8d  (more than the %d stations a survey may have)\n",
                            methodKey(method).c_str(), n, MaxStations);
                continue;
            }
            const std::string text = surveyText(2, n);
            WellData data;
            data.method = method;
            CalculationState state;
            Limit w;
            if (js(data, state, text, "W-1").outcome != Outcome::Completed ||
                !limit(method, text, w)) {
                std::printf("%s, %d stations: the survey did not compute\n",
                            methodKey(method).c_str(), n);
                return 1;
            }
            const double difference = largestDifference(data, w);
            const int calls = check ? 1 : std::max(1, 40'000 / n);
            const Timing t = timeWhole(method, text, check ? 1 : 5, check ? 1 : 9, calls);
            std::printf("%-11s %8d %10.1f %10.1f %5.2f (%.2f-%.2f) %8.3g\n",
                        methodKey(method).c_str(), n, t.js, t.limit, t.ratio, t.low, t.high,
                        difference);
            // Sums over many stations carry their rounding: radius of
            // curvature adds its segments in another order than the limit.
            // The values must agree to 1e-8 of the largest of them (a
            // hundredth of the last decimal shown, at a million metres).
            double largest = 1;
            for (std::size_t k = 0; k < w.md.size(); ++k)
                largest = std::max({largest, std::abs(w.tvd[k]), std::abs(w.north[k]),
                                    std::abs(w.east[k]), std::abs(w.md[k])});
            if (difference > 1e-8 * largest) {
                std::printf("  the limit does not give the same values\n");
                status = 1;
            }
            if (measured == 0)
                first[0] = t.js, first[1] = t.limit;
            last[0] = t.js, last[1] = t.limit;
            ++measured;
        }
        if (measured == 3)
            std::printf("%-11s growth 1,000 -> 100,000 stations: js x%.0f (n^%.2f), limit x%.0f "
                        "(n^%.2f)\n",
                        methodKey(method).c_str(), last[0] / first[0],
                        std::log(last[0] / first[0]) / std::log(100.0), last[1] / first[1],
                        std::log(last[1] / first[1]) / std::log(100.0));
    }
    return status;
}

} // namespace

int main(int argc, char* argv[])
{
    // --check: one short round, for the test suite (the values must agree).
    const bool check = argc > 1 && std::string_view(argv[1]) == "--check";
    // Series of rounds; each series gives the ratio of its medians, and the
    // median ratio is printed with its range over the series.
    const int Series = check ? 1 : 5;
    const int Rounds = check ? 1 : 9;
    const int Calls = check ? 1 : 200;
    using Clock = std::chrono::steady_clock;
    int status = 0;
    // Surveys as they are typed (two decimals) first, then six decimals.
    for (const int decimals : {2, 6}) {
        const std::string text = surveyText(decimals);
        std::printf("%s\n", decimals == 2 ? "fields with two decimals, as surveys are typed"
                                          : "fields with six decimals");
        // The whole computation, then the station loop alone (the engine's
        // computeStationsByMethod beside the limit's loop, both without reading
        // and summary).
        std::printf("%-11s %8s %8s %17s %8s %8s %17s %8s\n", "method", "js (us)", "limit",
                    "ratio (range)", "loop", "limit", "ratio (range)", "diff");
        for (SurveyMethod method : AllSurveyMethods) {
            WellData data;
            data.method = method;
            CalculationState state;
            Limit w;
            if (js(data, state, text, "W-1").outcome != Outcome::Completed ||
                !limit(method, text, w)) {
                std::printf("%s: the survey did not compute\n", methodKey(method).c_str());
                return 1;
            }
            const double difference = largestDifference(data, w);
            std::vector<double> jsTimes, limitTimes, loopTimes, limitLoopTimes;
            std::vector<double> ratios, loopRatios;
            volatile double sink = 0;
            for (int series = 0; series < Series; ++series) {
                const std::size_t from = jsTimes.size();
                for (int round = 0; round < Rounds; ++round) {
                    auto t0 = Clock::now();
                    for (int c = 0; c < Calls; ++c) {
                        const ComputeResult r = js(data, state, text, "W-1");
                        sink = sink + static_cast<double>(r.readouts.maxDogleg25.size());
                    }
                    auto t1 = Clock::now();
                    for (int c = 0; c < Calls; ++c) {
                        limit(method, text, w);
                        sink = sink + static_cast<double>(w.readouts[2][0]);
                    }
                    auto t2 = Clock::now();
                    for (int c = 0; c < Calls; ++c) {
                        sink = sink + static_cast<double>(computeStationsByMethod(data, state));
                    }
                    auto t3 = Clock::now();
                    for (int c = 0; c < Calls; ++c) {
                        limitStations(method, w);
                        sink = sink + w.proj[1];
                    }
                    auto t4 = Clock::now();
                    loopTimes.push_back(std::chrono::duration<double, std::micro>(t3 - t2).count() /
                                        Calls);
                    limitLoopTimes.push_back(
                        std::chrono::duration<double, std::micro>(t4 - t3).count() / Calls);
                    jsTimes.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count() /
                                      Calls);
                    limitTimes.push_back(
                        std::chrono::duration<double, std::micro>(t2 - t1).count() / Calls);
                }
                const auto part = [from](const std::vector<double>& v) {
                    return std::vector<double>(v.begin() + static_cast<std::ptrdiff_t>(from),
                                               v.end());
                };
                ratios.push_back(median(part(jsTimes)) / median(part(limitTimes)));
                loopRatios.push_back(median(part(loopTimes)) / median(part(limitLoopTimes)));
            }
            const auto [low, high] = std::minmax_element(ratios.begin(), ratios.end());
            const auto [loopLow, loopHigh] =
                std::minmax_element(loopRatios.begin(), loopRatios.end());
            std::printf("%-11s %8.2f %8.2f %5.2f (%.2f-%.2f) %8.2f %8.2f %5.2f (%.2f-%.2f) %8.3g\n",
                        methodKey(method).c_str(), median(jsTimes), median(limitTimes),
                        median(ratios), *low, *high, median(loopTimes), median(limitLoopTimes),
                        median(loopRatios), *loopLow, *loopHigh, difference);
            if (difference > 1e-9) {
                std::printf("  the limit does not give the same values\n");
                status = 1;
            }
        }
    }
    if (growth(check) != 0)
        status = 1;
    return status;
}
