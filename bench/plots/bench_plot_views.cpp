// The drawing of the plan view and the vertical section (paintProjection and
// the section's paintPlot, as the views draw their picture: the background,
// the grid and labels, the axes, the path and a circle on every station)
// beside the least work of the same path written here with plain QPainter
// calls: the background, then a line from the wellhead through every
// station and a circle on each, mapped from the same plot window.
//
// Before timing, every pixel the reference draws of the path is compared
// with the view's picture (the path is drawn last, over the grid): they
// must be the same. Then both draw turn about, REPEATS times each in a
// series; a series gives the ratio of the medians, printed as the median
// and range over SERIES series, for surveys of 201, 1,000, 10,000 and
// 100,000 stations (those above the most a survey may have are skipped),
// with the growth from 1,000 to 100,000 stations as the exponent of n.
//
//   bench_plot_views [--series S] [--repeats R] [--check]
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>

#include "engine/computation.h"
#include "engine/vertical_section.h"
#include "views/plot_picture.h"
#include "views/projection_picture.h"
#include "views/section_picture.h"
#include "widgets/fonts.h"

using namespace norvessa;

namespace {

constexpr int Side = 400; // the picture, pixels
constexpr double SectionAzimuth = 30;

WellData well(int stations)
{
    std::string survey;
    char line[96];
    for (int k = 0; k < stations; ++k) {
        std::snprintf(line, sizeof line, "%.2f,%.2f,%.2f\r\n", 100.0 + 10 * k,
                      1 + (k % 40) * 0.25 + (k > 400 ? 40 : 0), 10.0 + (k % 300));
        survey += line;
    }
    WellData data;
    CalculationState state;
    js(data, state, survey, "NV-BENCH");
    return data;
}

QImage background()
{
    QImage image(Side, Side, QImage::Format_RGB32);
    image.fill(plotBackground());
    return image;
}

// The program's picture, as PlotPicture::render draws it.
QImage program(const WellData& data, bool section)
{
    QImage image = background();
    QPainter painter(&image);
    if (section)
        paintPlot(painter, QSizeF(Side, Side), sectionFigure(data, SectionAzimuth), Qt::black);
    else
        paintProjection(painter, QSizeF(Side, Side), data, Qt::black);
    return image;
}

// The reference: the path alone, plainly.
struct Path {
    ProjectionWindow window;
    std::vector<QPointF> points; // metres, x right, y up
};

Path pathOf(const WellData& data, bool section)
{
    Path p;
    if (section) {
        p.window = sectionWindow(data, SectionAzimuth);
        for (std::int32_t k = 0; k < sectionStationCount(data); ++k)
            p.points.emplace_back(verticalSection(data, k, SectionAzimuth),
                                  -data.tvd[static_cast<std::size_t>(k)]);
    } else {
        p.window = projectionWindow(data);
        for (std::int32_t k = 0; k < data.stationCount; ++k)
            p.points.emplace_back(data.east[static_cast<std::size_t>(k)],
                                  data.north[static_cast<std::size_t>(k)]);
    }
    return p;
}

QImage plain(const Path& p)
{
    QImage image = background();
    QPainter painter(&image);
    const ProjectionWindow& w = p.window;
    const double sx = Side / (w.plotRight - w.plotLeft);
    const double sy = Side / (w.plotTop - w.plotBottom);
    const auto map = [&](const QPointF& m) {
        return QPointF((m.x() - w.plotLeft) * sx, (w.plotTop - m.y()) * sy);
    };
    const QPen black(QColor(0, 0, 0), 1);
    const QPen blue(QColor(0, 0, 255), 1);
    const double radius = w.plotSpan * 1.6 / 25 / 10 * sx;
    QPointF at = map(QPointF(0, 0));
    for (const QPointF& station : p.points) {
        const QPointF next = map(station);
        painter.setPen(black);
        painter.drawLine(at, next);
        painter.setPen(blue);
        painter.drawEllipse(next, radius, radius);
        at = next;
    }
    return image;
}

// Every pixel the reference drew must be the view's.
bool samePath(const QImage& view, const QImage& path, long* drawn)
{
    const QRgb bg = plotBackground().rgb();
    *drawn = 0;
    long differ = 0;
    for (int y = 0; y < Side; ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(view.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(path.constScanLine(y));
        for (int x = 0; x < Side; ++x) {
            if (b[x] == bg)
                continue;
            ++*drawn;
            differ += a[x] != b[x];
        }
    }
    return *drawn > 0 && differ == 0;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

template <typename F> double ms(F&& f)
{
    QElapsedTimer timer;
    timer.start();
    const QImage image = f();
    const double t = double(timer.nsecsElapsed()) / 1e6;
    if (image.isNull())
        std::abort();
    return t;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int seriesCount = 5;
    int repeats = 9;
    bool check = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--check") == 0)
            check = true;
        else if (std::strcmp(argv[i], "--series") == 0 && i + 1 < argc)
            seriesCount = std::max(1, std::atoi(argv[++i]));
        else if (std::strcmp(argv[i], "--repeats") == 0 && i + 1 < argc)
            repeats = std::max(1, std::atoi(argv[++i]));
    }
    if (check) {
        seriesCount = 1;
        repeats = 1;
    }
    QApplication app(argc, argv);
    installFontSubstitutions();
    QApplication::setFont(QFont(QStringLiteral("宋体"), 9));

    std::printf("%d series of %d, median per series; ratio: median (range) over the series\n",
                seriesCount, repeats);
    std::printf("%-9s %8s %10s %10s %18s %12s\n", "view", "stations", "view (ms)", "plain",
                "ratio (range)", "path pixels");
    int status = 0;
    for (const bool section : {false, true}) {
        double first[2] = {0, 0}, last[2] = {0, 0};
        int firstSize = 0, lastSize = 0;
        for (const int n : {201, 1'000, 10'000, 100'000}) {
            const char* name = section ? "section" : "plan";
            if (n > MaxStations) {
                std::printf("%-9s %8d  (more than the %d stations a survey may have)\n", name, n,
                            MaxStations);
                continue;
            }
            const WellData data = well(n);
            if (data.stationCount != n) {
                std::printf("%s: a survey of %d stations did not compute\n", name, n);
                return 1;
            }
            const Path path = pathOf(data, section);
            long drawn = 0;
            if (!samePath(program(data, section), plain(path), &drawn)) {
                std::printf("%-9s %8d  the reference does not draw the view's path\n", name, n);
                status = 1;
                continue;
            }
            std::vector<double> ratios, a, b;
            for (int s = 0; s < seriesCount; ++s) {
                std::vector<double> pa, pb;
                for (int r = 0; r < repeats; ++r) {
                    if (r % 2 == 0) {
                        pa.push_back(ms([&] { return program(data, section); }));
                        pb.push_back(ms([&] { return plain(path); }));
                    } else {
                        pb.push_back(ms([&] { return plain(path); }));
                        pa.push_back(ms([&] { return program(data, section); }));
                    }
                }
                a.push_back(median(pa));
                b.push_back(median(pb));
                ratios.push_back(a.back() / b.back());
            }
            const auto [lo, hi] = std::minmax_element(ratios.begin(), ratios.end());
            std::printf("%-9s %8d %10.2f %10.2f %6.2f (%.2f-%.2f) %12ld\n", name, n, median(a),
                        median(b), median(ratios), *lo, *hi, drawn);
            if (n >= 1'000) {
                if (firstSize == 0)
                    firstSize = n, first[0] = median(a), first[1] = median(b);
                lastSize = n, last[0] = median(a), last[1] = median(b);
            }
        }
        if (lastSize > firstSize && firstSize > 0) {
            const double span = std::log(double(lastSize) / firstSize);
            std::printf("%-9s growth %d -> %d stations: view x%.1f (n^%.2f), plain x%.1f "
                        "(n^%.2f)\n",
                        section ? "section" : "plan", firstSize, lastSize, last[0] / first[0],
                        std::log(last[0] / first[0]) / span, last[1] / first[1],
                        std::log(last[1] / first[1]) / span);
        }
    }
    if (!check)
        std::printf("goal: each ratio <= 1.2\n");
    return status;
}
