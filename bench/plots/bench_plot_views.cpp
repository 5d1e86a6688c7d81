// The drawing of the plan view and the vertical section (paintProjection and
// the section's paintPlot, as the views draw their picture: the background,
// the grid and labels, the axes, the path and a circle on every station)
// beside the same picture written here with plain QPainter calls from the
// same plot window: the background, the silver grid lines every grid step
// with the labels that fit at the axes, in the same font and at the same
// places, the red axes with their arrowheads and the plan's names, then a
// line from the wellhead through every station and a circle on each.
//
// Before timing, the two pictures are compared pixel for pixel: they must
// be the same. Then both draw turn about, REPEATS times each in a
// series; a series gives the ratio of the medians, printed as the median
// and range over SERIES series, for surveys of 201, 1,000, 10,000 and
// 100,000 stations (those above the most a survey may have are skipped),
// with the growth from 1,000 and from 10,000 to 100,000 stations as the
// exponent of n.
//
//   bench_plot_views [--series S] [--repeats R] [--check]
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include <QApplication>
#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include "../support/series_options.h"
#include "engine/computation.h"
#include "engine/number_format.h"
#include "engine/projection_window.h"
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

// The reference: the same picture written plainly, from the same plot
// window: the grid every grid step from -100 to 150 steps with its labels at
// the axes, the axes with their arrowheads and names, then the path with a
// circle on every station.
struct Path {
    ProjectionWindow window;
    bool section = false;
    std::vector<QPointF> points; // metres, x right, y up
};

Path pathOf(const WellData& data, bool section)
{
    Path p;
    p.section = section;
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
    const auto px = [&](double x) { return (x - w.plotLeft) * sx; };
    const auto py = [&](double y) { return (w.plotTop - y) * sy; };
    const auto map = [&](double x, double y) { return QPointF(px(x), py(y)); };
    const QPen silver(QColor(192, 192, 192), 1);
    const QPen black(QColor(0, 0, 0), 1);
    const QPen red(QColor(255, 0, 0), 1);
    const QPen blue(QColor(0, 0, 255), 1);
    const QFontMetricsF fm(painter.font());
    const double textHeight = fm.height();
    const double ascent = fm.ascent();
    const double blank = fm.horizontalAdvance(QStringLiteral(" "));
    const double a = w.arrowLen;
    const double sin30 = 0.5;
    const double cos30 = std::sqrt(3.0) / 2;

    // The plan's names: "N" right of the north tip, "E" above the east
    // arrow, 2 pixels in from the right edge. The section has none.
    std::vector<std::pair<QRectF, QString>> names;
    if (!p.section) {
        const QString n = QStringLiteral("N");
        const QString e = QStringLiteral("E");
        names.emplace_back(
            QRectF(px(0.02 * w.plotSpan), py(w.plotTop), fm.horizontalAdvance(n), textHeight), n);
        const double ew = fm.horizontalAdvance(e);
        names.emplace_back(
            QRectF(Side - ew - 2, py(a * sin30 + 0.02 * w.plotSpan) - textHeight, ew, textHeight),
            e);
    }

    // A label stands where it fits whole in the picture, clear of the names
    // and of the labels before it; its box leaves out the blank before a
    // number that is not negative.
    const QRectF whole(0, 0, Side, Side);
    std::vector<QRectF> kept;
    const auto label = [&](double x, double y, double value) {
        const QRectF box(x + (value >= 0 ? blank : 0), y,
                         fm.horizontalAdvance(QString::fromStdString(formatPlain(value))),
                         textHeight);
        if (!whole.contains(box))
            return;
        for (const auto& name : names)
            if (box.intersects(name.first))
                return;
        for (const QRectF& other : kept)
            if (box.intersects(other))
                return;
        kept.push_back(box);
        painter.setPen(black);
        painter.drawText(QPointF(x, y + ascent), QString::fromStdString(formatPrinted(value)));
    };
    const double step = plotGridStep(w.plotSpan);
    const double x0 = px(0);
    const double y0 = py(0);
    for (int i = -100; i <= 150; ++i) {
        const double v = plotGridValue(i, step);
        const double depth = p.section && v != 0 ? -v : v;
        const double y = py(v);
        if (y >= -1 && y <= Side + 1) {
            painter.setPen(silver);
            painter.drawLine(QPointF(0, y), QPointF(Side, y));
        }
        label(depth < 0 ? x0 + blank : x0, y, depth);
        const double x = px(v);
        if (x >= -1 && x <= Side + 1) {
            painter.setPen(silver);
            painter.drawLine(QPointF(x, 0), QPointF(x, Side));
        }
        label(x, y0, v);
    }

    // The path in pixels, from the wellhead.
    std::vector<QPointF> path;
    path.reserve(p.points.size() + 1);
    path.push_back(map(0, 0));
    for (const QPointF& station : p.points)
        path.push_back(map(station.x(), station.y()));

    // The vertical axis; the section's depth axis is left out wherever the
    // path runs within 2 pixels of it.
    painter.setPen(red);
    const double top = py(w.plotTop);
    const double bottom = py(w.plotBottom);
    if (p.section) {
        std::vector<std::pair<double, double>> near;
        for (std::size_t i = 1; i < path.size(); ++i) {
            const QPointF s = path[i - 1];
            const QPointF e = path[i];
            const double dx = e.x() - s.x();
            double t1 = 0;
            double t2 = 1;
            if (dx == 0) {
                if (std::abs(s.x() - x0) > 2)
                    continue;
            } else {
                t1 = (x0 - 2 - s.x()) / dx;
                t2 = (x0 + 2 - s.x()) / dx;
                if (t1 > t2)
                    std::swap(t1, t2);
                t1 = std::max(t1, 0.0);
                t2 = std::min(t2, 1.0);
                if (t1 > t2)
                    continue;
            }
            const double ya = s.y() + t1 * (e.y() - s.y());
            const double yb = s.y() + t2 * (e.y() - s.y());
            near.emplace_back(std::min(ya, yb), std::max(ya, yb));
        }
        std::sort(near.begin(), near.end());
        double from = top;
        for (const auto& [low, high] : near) {
            if (low > from)
                painter.drawLine(QPointF(x0, from), QPointF(x0, std::min(low, bottom)));
            from = std::max(from, high);
            if (from >= bottom)
                break;
        }
        if (from < bottom)
            painter.drawLine(QPointF(x0, from), QPointF(x0, bottom));
    } else {
        painter.drawLine(QPointF(x0, top), QPointF(x0, bottom));
    }
    // Its arrowhead at the top (north) or the bottom (depth), then the
    // horizontal axis and its arrowhead at the right.
    const double tip = p.section ? w.plotBottom : w.plotTop;
    const double barb = p.section ? tip + a * cos30 : tip - a * cos30;
    painter.drawLine(map(0, tip), map(a * sin30, barb));
    painter.drawLine(map(0, tip), map(-a * sin30, barb));
    const QPointF right = map(w.plotRight, 0);
    painter.drawLine(map(w.plotLeft, 0), right);
    painter.drawLine(right, map(w.plotRight - a * cos30, a * sin30));
    painter.drawLine(right, map(w.plotRight - a * cos30, -a * sin30));
    painter.setPen(black);
    for (const auto& [box, name] : names)
        painter.drawText(QPointF(box.left(), box.top() + ascent), name);

    const double radius = w.plotSpan * 1.6 / 25 / 10 * sx;
    for (std::size_t i = 1; i < path.size(); ++i) {
        painter.setPen(black);
        painter.drawLine(path[i - 1], path[i]);
        painter.setPen(blue);
        painter.drawEllipse(path[i], radius, radius);
    }
    return image;
}

// The pixels in which the two pictures differ.
long differingPixels(const QImage& view, const QImage& reference)
{
    long differ = 0;
    for (int y = 0; y < Side; ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(view.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(reference.constScanLine(y));
        for (int x = 0; x < Side; ++x)
            differ += a[x] != b[x];
    }
    return differ;
}

// The pixels drawn on the background.
long inkedPixels(const QImage& image)
{
    const QRgb bg = plotBackground().rgb();
    long inked = 0;
    for (int y = 0; y < Side; ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < Side; ++x)
            inked += a[x] != bg;
    }
    return inked;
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
    const SeriesOptions options = readSeriesOptions(argc, argv);
    const int seriesCount = options.series;
    const int repeats = options.repeats;
    const bool check = options.check;
    QApplication app(argc, argv);
    installFontSubstitutions();
    QApplication::setFont(QFont(QStringLiteral("宋体"), 9));

    std::printf("%d series of %d, median per series; ratio: median (range) over the series\n",
                seriesCount, repeats);
    std::printf("%-9s %8s %10s %10s %18s %12s\n", "view", "stations", "view (ms)", "plain",
                "ratio (range)", "inked pixels");
    int status = 0;
    for (const bool section : {false, true}) {
        struct Timed {
            int stations;
            double view, plain;
        };
        std::vector<Timed> timed; // from 1,000 stations up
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
            const QImage reference = plain(path);
            const long drawn = inkedPixels(reference);
            const long differ = differingPixels(program(data, section), reference);
            if (differ != 0 || drawn == 0) {
                std::printf("%-9s %8d  the reference's picture differs from the view's in %ld "
                            "of %d pixels (%ld inked)\n",
                            name, n, differ, Side * Side, drawn);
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
            if (n >= 1'000)
                timed.push_back({n, median(a), median(b)});
        }
        // From each smaller size to the largest: the grid and labels cost the
        // same at every size, so the step between the two largest shows the
        // cost per station best.
        for (std::size_t i = 0; i + 1 < timed.size(); ++i) {
            const Timed& from = timed[i];
            const Timed& to = timed.back();
            const double span = std::log(double(to.stations) / from.stations);
            std::printf("%-9s growth %d -> %d stations: view x%.1f (n^%.2f), plain x%.1f "
                        "(n^%.2f)\n",
                        section ? "section" : "plan", from.stations, to.stations,
                        to.view / from.view, std::log(to.view / from.view) / span,
                        to.plain / from.plain, std::log(to.plain / from.plain) / span);
        }
    }
    if (!check)
        std::printf("goal: each ratio <= 1.2\n");
    return status;
}
