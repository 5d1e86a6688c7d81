// Each calculation method's whole computation of 201 stations (js: reading
// the survey text, the station loop, the summary) timed beside a limit of
// the same work written here in its barest form: std::from_chars reading of
// the lines, the method's formulas with each station's sines and cosines
// worked out once, the closure azimuth, the projection and the largest
// values with their texts. The limit is checked to give the same values;
// both are timed in turns within one run and the ratio of their medians is
// printed. Goal: each method within 1.2 times its limit.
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
// so every segment of radius of curvature takes its general case.
std::string surveyText()
{
    std::string text;
    for (int i = 0; i < MaxStations; ++i) {
        text += std::to_string(100 + 10 * i) + ',' + std::to_string(1 + (i % 40) * 0.25) + ',' +
                std::to_string(10 + (i % 300)) + "\r\n";
    }
    return text;
}

struct Limit {
    std::vector<double> md, incl, azi;
    std::vector<double> tvd, north, east, dogleg, displacement, closure, proj;
    char readouts[4][32];
};

bool readLines(std::string_view text, Limit& out)
{
    out.md.clear();
    out.incl.clear();
    out.azi.clear();
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end) {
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

double closureOf(double n, double e, double pi)
{
    if (n == 0)
        return e > 0 ? 90 : e < 0 ? 270 : 0;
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

template <bool RatioFactor> void tangentialStations(Limit& w)
{
    const std::size_t n = w.md.size();
    const double d = Pi / 180;
    double i1 = 0, a1 = w.azi[0], sinI1 = 0, cosI1 = 1, sinA1 = std::sin(a1 * d),
           cosA1 = std::cos(a1 * d), md1 = 0, tvd = 0, north = 0, east = 0;
    for (std::size_t k = 0; k < n; ++k) {
        const double i2 = w.incl[k], a2 = w.azi[k], l = w.md[k] - md1;
        const double sinI2 = std::sin(i2 * d), cosI2 = std::cos(i2 * d);
        const double sinA2 = std::sin(a2 * d), cosA2 = std::cos(a2 * d);
        const double c = std::cos((i2 - i1) * d) - sinI1 * sinI2 * (1 - std::cos((a2 - a1) * d));
        const double beta = std::acos(std::clamp(c, -1.0, 1.0));
        double rf = 1;
        if (RatioFactor && beta >= 1e-3)
            rf = 2 / beta * std::tan(beta / 2);
        else if (RatioFactor && beta >= 1e-9)
            rf = 1 + beta * beta / 12 + beta * beta * beta * beta / 120;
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
    double i1 = 0, a1 = w.azi[0], sinI1 = 0, md1 = 0, tvd = 0, north = 0, east = 0;
    for (std::size_t k = 0; k < n; ++k) {
        const double i2 = w.incl[k], a2 = w.azi[k], l = w.md[k] - md1;
        const double sinI2 = std::sin(i2 * d);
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
    std::snprintf(w.readouts[2], sizeof w.readouts[2], "%.2f", maxDogleg / 4);
    std::snprintf(w.readouts[3], sizeof w.readouts[3], "%.2f", w.md[atDogleg]);
    return true;
}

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
    return v[v.size() / 2];
}

} // namespace

int main()
{
    const std::string text = surveyText();
    constexpr int Rounds = 41;
    constexpr int Calls = 200;
    using Clock = std::chrono::steady_clock;
    int status = 0;
    // The whole computation, then the station loop alone (the engine's
    // computeStationsByMethod beside the limit's loop, both without reading
    // and summary).
    std::printf("%-12s %12s %12s %8s %12s %12s %8s %12s\n", "method", "js (us)", "limit (us)",
                "ratio", "loop (us)", "limit (us)", "ratio", "largest diff");
    for (SurveyMethod method : AllSurveyMethods) {
        WellData data;
        data.method = method;
        CalculationState state;
        Limit w;
        if (js(data, state, text, "W-1").outcome != Outcome::Completed || !limit(method, text, w)) {
            std::printf("%s: the survey did not compute\n", methodKey(method).c_str());
            return 1;
        }
        const double difference = largestDifference(data, w);
        std::vector<double> jsTimes, limitTimes, loopTimes, limitLoopTimes;
        volatile double sink = 0;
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
            loopTimes.push_back(std::chrono::duration<double, std::micro>(t3 - t2).count() / Calls);
            limitLoopTimes.push_back(std::chrono::duration<double, std::micro>(t4 - t3).count() /
                                     Calls);
            jsTimes.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count() / Calls);
            limitTimes.push_back(std::chrono::duration<double, std::micro>(t2 - t1).count() /
                                 Calls);
        }
        const double ratio = median(jsTimes) / median(limitTimes);
        const double loopRatio = median(loopTimes) / median(limitLoopTimes);
        std::printf("%-12s %12.2f %12.2f %8.2f %12.2f %12.2f %8.2f %12.3g\n",
                    methodKey(method).c_str(), median(jsTimes), median(limitTimes), ratio,
                    median(loopTimes), median(limitLoopTimes), loopRatio, difference);
        if (difference > 1e-9) {
            std::printf("  the limit does not give the same values\n");
            status = 1;
        }
    }
    return status;
}
