// The reference of bench_cli: the least program that does what
// `norvessa-compute --summary` does with a survey file of plain
// "depth,inclination,azimuth" lines: read it, parse every number with
// std::from_chars, compute the stations by the radius-of-curvature formulas
// written out below (P = 3.14159 as the program's method uses it) and print
// the same eight summary lines.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr double P = 3.14159;
// sinD and cosD multiply by P before dividing by 180, while R has the division done already;
// swapping one form for the other can change the last bits of a result.
constexpr double R = P / 180;

double sinD(double x)
{
    return std::sin(x * P / 180);
}
double cosD(double x)
{
    return std::cos(x * P / 180);
}

// "0.00" (halves away from zero) read back.
double round2(double v)
{
    // Rounding goes through decimal text, so the value kept is exactly what the two printed
    // decimals read back as: 10.006 becomes 10.01.
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", v);
    return std::strtod(text, nullptr);
}

std::string twoDecimals(double v)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", v);
    std::string s = text;
    // A small negative such as -0.004 formats as -0.00, and the sign is dropped here.
    return s == "-0.00" ? "0.00" : s;
}

// Shortest form of a value with at most two decimals: 12.30 is "12.3".
std::string plain(double v)
{
    std::string s = twoDecimals(v);
    // The point stops the stripping, so zeros of the whole part stay: 10.00 becomes "10." here and
    // 10 below.
    while (s.back() == '0')
        s.pop_back();
    if (s.back() == '.')
        s.pop_back();
    return s;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        return 2;
    }
    std::FILE* f = std::fopen(argv[1], "rb");
    if (!f) {
        return 2;
    }
    std::string text;
    char buf[65536];
    std::size_t n = 0;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) {
        text.append(buf, n);
    }
    std::fclose(f);
    std::vector<double> values;
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end) {
        double v = 0;
        const auto r = std::from_chars(p, end, v);
        // When no number starts at p, from_chars returns p itself; stepping one byte on passes
        // commas and line ends and keeps the loop moving.
        if (r.ptr == p) {
            ++p; // a separator
            continue;
        }
        values.push_back(v);
        p = r.ptr;
    }
    // Integer division drops an incomplete last triple: 7 values give 2 stations.
    const std::size_t count = values.size() / 3;
    const auto md = [&](std::size_t j) { return values[3 * j]; };
    const auto inc = [&](std::size_t j) { return values[3 * j + 1]; };
    const auto az = [&](std::size_t j) { return values[3 * j + 2]; };

    // aziDelta outlives each pass because equal azimuths assign nothing to it; the old value then
    // reaches only general, which the equal-azimuth cases do not use.
    double north = 0, east = 0, aziDelta = 0;
    double maxDisp = 0, maxDog = 0, maxN = 0, minN = 0, maxE = 0, minE = 0;
    std::size_t dispAt = 0, dogAt = 0;
    for (std::size_t j = 0; j < count; ++j) {
        double dogleg = 0;
        if (j == 0) {
            const double i0 = inc(0), a0 = az(0), l = md(0);
            // The first segment is an arc from vertical at depth 0 to i0; with i0 at 0 the formula
            // would be 0/0, so north and east stay 0.
            if (i0 != 0) {
                north = cosD(a0) * 180 * l * (1 - cosD(i0)) / P / i0;
                east = sinD(a0) * 180 * l * (1 - cosD(i0)) / P / i0;
            }
            dogleg = i0;
        } else {
            const double i1 = inc(j - 1), i2 = inc(j), a1 = az(j - 1), a2 = az(j);
            const double l = md(j) - md(j - 1);
            const double d = a2 - a1;
            // The turn is taken the short way round: from 350 to 10, d is -340 and becomes 20.
            if (d > 0 && d <= 180)
                aziDelta = d;
            else if (d > 180)
                aziDelta = d - 360;
            else if (d >= -180 && d < 0)
                aziDelta = d;
            else if (d < -180)
                aziDelta = d + 360;
            const double avg = (i2 + i1) * R / 2;
            // The total angle change in degrees per 100 units of depth.
            const double general =
                std::sqrt((i2 * R - i1 * R) * (i2 * R - i1 * R) +
                          std::sin(avg) * std::sin(avg) * (aziDelta * R) * (aziDelta * R)) *
                180 * 100 / l / P;
            // The cases keep zero divisors out: this one avoids i2 - i1, the next avoids aziDelta,
            // and the straight one needs neither and leaves dogleg at 0.
            if (i2 == i1 && a2 != a1) { // turning at constant inclination
                north += l * sinD(i2) * (sinD(a2) - sinD(a1)) * 180 / P / aziDelta;
                east += l * sinD(i2) * (cosD(a1) - cosD(a2)) * 180 / P / aziDelta;
                dogleg = general;
            } else if (a2 == a1 && i2 != i1) { // building or dropping
                north += l * cosD(a2) * 180 * (cosD(i1) - cosD(i2)) / P / (i2 - i1);
                east += l * sinD(a2) * 180 * (cosD(i1) - cosD(i2)) / P / (i2 - i1);
                dogleg = std::sqrt((i2 * R - i1 * R) * (i2 * R - i1 * R)) * 180 * 100 / l / P;
            } else if (a2 == a1) { // straight
                north += l * cosD(a2) * sinD(i2);
                east += l * sinD(a2) * sinD(i2);
            } else if (i2 == 0 || i1 == 0) { // to or from vertical
                // The whole segment lies in the direction of a2, even when this station is the
                // vertical one.
                north += l * cosD(a2) * 180 * (cosD(i1) - cosD(i2)) / P / (i2 - i1);
                east += l * sinD(a2) * 180 * (cosD(i1) - cosD(i2)) / P / (i2 - i1);
                dogleg = general;
            } else {
                const double k = l * 32400 * (cosD(i1) - cosD(i2)) / (P * P) / (i2 - i1) / aziDelta;
                north += k * (sinD(a2) - sinD(a1));
                east += k * (cosD(a1) - cosD(a2));
                dogleg = general;
            }
        }
        const double disp = std::sqrt(north * north + east * east);
        // The maximum is stored rounded but compared with unrounded values: after 10.004 is kept
        // as 10.00, a later 10.004 still moves dispAt.
        if (disp > maxDisp) {
            maxDisp = round2(disp);
            dispAt = j;
        }
        if (dogleg > maxDog) {
            maxDog = round2(dogleg);
            dogAt = j;
        }
        // The extremes start at 0, so a path that stays north of the origin has a min_north of
        // 0.00.
        maxE = std::max(maxE, east);
        minN = std::min(minN, north);
        minE = std::min(minE, east);
        maxN = std::max(maxN, north);
    }
    // maxDog is per 100 units, hence the quarter for 25. Without stations md(0) would read an
    // empty vector, so 0 is printed.
    std::printf("max_displacement: %s\nmax_displacement_md: %s\nmax_dogleg_25m: %s\n"
                "max_dogleg_md: %s\nmax_north: %s\nmin_north: %s\nmax_east: %s\nmin_east: %s\n",
                plain(maxDisp).c_str(), twoDecimals(count ? md(dispAt) : 0).c_str(),
                twoDecimals(maxDog / 4).c_str(), twoDecimals(count ? md(dogAt) : 0).c_str(),
                twoDecimals(maxN).c_str(), twoDecimals(minN).c_str(), twoDecimals(maxE).c_str(),
                twoDecimals(minE).c_str());
    return 0;
}
