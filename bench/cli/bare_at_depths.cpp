// The reference of bench_at_depths: the least program that does what
// `norvessa-compute --at MD[,MD...] FILE` does with the benchmark's survey:
// read the "depth,inclination,azimuth" lines with std::from_chars, compute
// the stations by the radius-of-curvature formulas written out below
// (P = 3.14159 as the method takes it), then find each depth's segment by
// bisection and print its CSV row: a station's own row, or the point
// between two stations with the inclination linear in depth, the azimuth
// linear in the horizontal run (cos I1 - cos I) / (cos I1 - cos I2), and the
// position the formulas give the segment from the station before to the
// point.
//
// The benchmark's survey builds and turns on every segment, never crosses
// north and never is vertical, and its depths lie at or below the first
// station and above the last: the general segment is the only one written
// here.
//
//   bench_at_bare --at MD[,MD...] [--at ...] FILE
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr double P = 3.14159;
constexpr double R = P / 180;

double sinD(double x)
{
    return std::sin(x * P / 180);
}
double cosD(double x)
{
    return std::cos(x * P / 180);
}

double closureOf(double n, double e)
{
    if (n == 0)
        return e > 0 ? 90 : e < 0 ? 270 : 0;
    double a = std::atan(e / n) * 180 / P;
    if (n < 0)
        a += 180;
    else if (e < 0)
        a += 360;
    return a;
}

// "%.2f", with no "-0.00".
void put(std::string& out, double v)
{
    char text[64];
    const int n = std::snprintf(text, sizeof text, ",%.2f", v);
    if (std::strcmp(text, ",-0.00") == 0)
        out += ",0.00";
    else
        out.append(text, static_cast<std::size_t>(n));
}

// The position change of the general segment from (i1, a1) to (i2, a2) over
// length l, a2 - a1 being the turn (less than 180 degrees either way).
void segment(double l, double i1, double a1, double i2, double a2, double& dTvd, double& dNorth,
             double& dEast)
{
    const double dA = a2 - a1;
    const double k = l * 32400 * (cosD(i1) - cosD(i2)) / (P * P) / (i2 - i1) / dA;
    dTvd = 180 * l * (sinD(i2) - sinD(i1)) / P / (i2 - i1);
    dNorth = k * (sinD(a2) - sinD(a1));
    dEast = k * (cosD(a1) - cosD(a2));
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<double> depths;
    const char* path = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--at") == 0 && i + 1 < argc) {
            const char* p = argv[++i];
            const char* end = p + std::strlen(p);
            while (p < end) {
                double v = 0;
                const auto r = std::from_chars(p, end, v);
                if (r.ec != std::errc())
                    return 2;
                depths.push_back(v);
                p = r.ptr + 1; // the comma
            }
        } else {
            path = argv[i];
        }
    }
    std::FILE* f = path ? std::fopen(path, "rb") : nullptr;
    if (!f)
        return 2;
    std::string text;
    char buf[65536];
    std::size_t got = 0;
    while ((got = std::fread(buf, 1, sizeof buf, f)) > 0)
        text.append(buf, got);
    std::fclose(f);

    std::vector<double> md, inc, az;
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end) {
        double v[3];
        for (double& x : v) {
            const auto r = std::from_chars(p, end, x);
            if (r.ec != std::errc())
                return 1;
            p = r.ptr + 1; // the comma, or the CR of CR LF
        }
        ++p; // the LF
        md.push_back(v[0]);
        inc.push_back(v[1]);
        az.push_back(v[2]);
    }
    const std::size_t n = md.size();
    if (n == 0)
        return 3;

    // The stations.
    std::vector<double> tvd(n), north(n), east(n), dogleg(n), disp(n), closure(n), proj(n);
    for (std::size_t j = 0; j < n; ++j) {
        if (j == 0) {
            const double i0 = inc[0], l = md[0];
            tvd[0] = l * 180 * sinD(i0) / P / i0;
            north[0] = cosD(az[0]) * 180 * l * (1 - cosD(i0)) / P / i0;
            east[0] = sinD(az[0]) * 180 * l * (1 - cosD(i0)) / P / i0;
            dogleg[0] = std::sqrt((i0 * R) * (i0 * R)) * 180 * 100 / l / P;
        } else {
            const double i1 = inc[j - 1], i2 = inc[j], a1 = az[j - 1], a2 = az[j];
            const double l = md[j] - md[j - 1];
            double dTvd = 0, dNorth = 0, dEast = 0;
            segment(l, i1, a1, i2, a2, dTvd, dNorth, dEast);
            tvd[j] = tvd[j - 1] + dTvd;
            north[j] = north[j - 1] + dNorth;
            east[j] = east[j - 1] + dEast;
            const double avg = (i2 + i1) * R / 2, dI = i2 * R - i1 * R, dAzi = (a2 - a1) * R;
            dogleg[j] = std::sqrt(dI * dI + std::sin(avg) * std::sin(avg) * (dAzi * dAzi)) * 180 *
                        100 / l / P;
        }
        disp[j] = std::sqrt(north[j] * north[j] + east[j] * east[j]);
        closure[j] = closureOf(north[j], east[j]);
        proj[j] = disp[j] * std::cos((0 - closure[j]) * P / 180);
    }

    // One row per depth.
    std::string out =
        "station,md,incl,azi,seg_length,east,north,displacement,closure_azi,proj_displacement,"
        "tvd,dogleg_25m,kind\n";
    for (const double d : depths) {
        const std::size_t k =
            static_cast<std::size_t>(std::lower_bound(md.begin(), md.end(), d) - md.begin());
        if (k == n || k == 0)
            return 2; // past the last station or above the first: not in this survey
        if (md[k] == d) {
            out += std::to_string(k + 1);
            for (const double v : {md[k], inc[k], az[k], md[k] - md[k - 1], east[k], north[k],
                                   disp[k], closure[k], proj[k], tvd[k], dogleg[k] / 4})
                put(out, v);
            out += ",station\n";
            continue;
        }
        const double i1 = inc[k - 1], i2 = inc[k], a1 = az[k - 1], a2 = az[k];
        const double s = d - md[k - 1];
        const double t = s / (md[k] - md[k - 1]);
        const double i = i1 + t * (i2 - i1);
        const double a = a1 + (cosD(i1) - cosD(i)) / (cosD(i1) - cosD(i2)) * (a2 - a1);
        double dTvd = 0, dNorth = 0, dEast = 0;
        segment(s, i1, a1, i, a, dTvd, dNorth, dEast);
        const double pn = north[k - 1] + dNorth, pe = east[k - 1] + dEast;
        const double pd = std::sqrt(pn * pn + pe * pe), pc = closureOf(pn, pe);
        for (const double v : {d, i, a, s, pe, pn, pd, pc, pd * std::cos((0 - pc) * P / 180),
                               tvd[k - 1] + dTvd, dogleg[k] / 4})
            put(out, v);
        out += ",interpolated\n";
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 2;
}
