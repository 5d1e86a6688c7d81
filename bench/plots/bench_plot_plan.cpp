// The plan view with a plan, as the view draws it: the figure made once
// per drawing (the overlay with the plan's line, the window), and a part of
// the picture drawn from it each time scrolling brings one into sight; for
// plans of 201, 10,000 and 100,000 stations, the part beside the same part
// of the same well without a plan. The picture is the "400%" one (1548
// pixels square), the part the viewport's 396 pixels square at its middle.
//
// Before timing, the part is compared with the same part of the whole
// picture drawn at once: they must be the same, pixel for pixel.
//
//   bench_plot_plan [--series S] [--repeats R] [--check]
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>

#include "../support/series_options.h"
#include "engine/computation.h"
#include "engine/plot_design.h"
#include "engine/well_plan.h"
#include "views/plot_picture.h"
#include "views/projection_picture.h"
#include "widgets/fonts.h"

using namespace norvessa;

namespace {

constexpr int Side = 1548;
const QRect Part(576, 576, 396, 396);

// A plan of `stations` stations every 10 m that builds to 60 degrees while
// it turns once round, so that its line curls through the picture.
WellDesign planOf(int stations)
{
    WellDesign design;
    char line[96];
    for (int k = 0; k < stations; ++k) {
        const double md = 100.0 + 10.0 * k * 201 / stations;
        std::snprintf(line, sizeof line, "%.4f,%.4f,%.4f\r\n", md,
                      std::min(60.0, 0.6 * k * 201 / stations), 340.0 * k / stations);
        design.planText += line;
    }
    if (!readPlan(design.planText, TieOn{}, design.plan).ok)
        design.plan = WellPlan{};
    return design;
}

WellData well()
{
    std::string survey;
    for (int k = 0; k < 201; ++k)
        survey += std::to_string(100 + 10 * k) + "," + std::to_string(std::min(55.0, 0.5 * k)) +
                  "," + std::to_string(1.6 * k) + "\r\n";
    WellData data;
    CalculationState state;
    js(data, state, survey, "PLAN-BENCH");
    return data;
}

// The part as PlotPicture::render draws it from the figure of its drawing.
QImage part(const PlotFigure& figure)
{
    QImage image(Part.size(), QImage::Format_RGB32);
    image.fill(plotBackground());
    QPainter painter(&image);
    painter.translate(-Part.topLeft());
    paintPlot(painter, QSizeF(Side, Side), figure, Qt::black, QRectF(Part));
    return image;
}

QImage whole(const PlotFigure& figure)
{
    QImage image(Side, Side, QImage::Format_RGB32);
    image.fill(plotBackground());
    QPainter painter(&image);
    paintPlot(painter, QSizeF(Side, Side), figure, Qt::black);
    return image;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Milliseconds `f` takes; what it makes must not be thrown away unseen.
template <typename F> double ms(F&& f)
{
    QElapsedTimer timer;
    timer.start();
    const bool made = f();
    const double t = double(timer.nsecsElapsed()) / 1e6;
    if (!made)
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

    const WellData data = well();
    if (data.stationCount != 201) {
        std::printf("the well did not compute\n");
        return 1;
    }
    std::printf("%d series of %d, median per series; ratio: median (range) over the series\n",
                seriesCount, repeats);
    std::printf("%-6s %9s %11s %15s %10s %18s\n", "plan", "line pts", "figure (ms)",
                "part, plan (ms)", "no plan", "ratio (range)");
    int status = 0;
    const PlotFigure plain = projectionFigure(data, nullptr);
    for (const int n : {201, 10'000, 100'000}) {
        const WellDesign design = planOf(n);
        if (design.plan.stations.size() != std::size_t(n)) {
            std::printf("a plan of %d stations did not read\n", n);
            return 1;
        }
        const PlotFigure figure = projectionFigure(data, &design);
        if (part(figure) != whole(figure).copy(Part)) {
            std::printf("%-6d the part is not the whole picture's\n", n);
            status = 1;
            continue;
        }
        const auto drawPart = [](const PlotFigure& f) { return !part(f).isNull(); };
        const auto makeFigure = [&] {
            return projectionFigure(data, &design).overlay.plan.size() > 1;
        };
        std::vector<double> ratios, a, b, made;
        for (int s = 0; s < seriesCount; ++s) {
            std::vector<double> pa, pb, pm;
            for (int r = 0; r < repeats; ++r) {
                pm.push_back(ms(makeFigure));
                if (r % 2 == 0) {
                    pa.push_back(ms([&] { return drawPart(figure); }));
                    pb.push_back(ms([&] { return drawPart(plain); }));
                } else {
                    pb.push_back(ms([&] { return drawPart(plain); }));
                    pa.push_back(ms([&] { return drawPart(figure); }));
                }
            }
            a.push_back(median(pa));
            b.push_back(median(pb));
            made.push_back(median(pm));
            ratios.push_back(a.back() / b.back());
        }
        const auto [lo, hi] = std::minmax_element(ratios.begin(), ratios.end());
        std::printf("%-6d %9zu %11.2f %15.2f %10.2f %6.2f (%.2f-%.2f)\n", n,
                    figure.overlay.plan.size(), median(made), median(a), median(b), median(ratios),
                    *lo, *hi);
    }
    if (!check)
        std::printf("goal: a part with a plan of 100,000 stations in under 5 times the part "
                    "without one\n");
    return status;
}
