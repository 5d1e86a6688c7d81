// Opening the print preview of the 6-page data table (201 stations) beside
// the same six pages drawn the plain way, in one run:
//
// - the program: creating the window yl until its first frame has been
//   painted, at the scale it opens at (0.8, the "100%" item), and choosing
//   "150%" (1.2) in an open window until the next frame has been painted;
// - the reference: the six pages drawn once each with plain QPainter calls
//   (bench/support/plain_table_pages.h) onto one white QImage of a page's
//   size at the same scale.
//
// The window draws only the pages in view and next to it; the reference draws
// the same pages (all six of 201 stations when the window holds them all).
// --stations N[,N...] measures each survey size in turn (for instance
// 1000,10000,100000) and prints how the opening grows. Before timing, every page the window keeps
// is compared with the reference's drawing of that page on a white picture of its own, pixel by
// pixel: the run stops when they differ (more than a few pixels of text
// antialiasing). The two are then timed turn about, REPEATS times each in
// a series; a series gives the ratio of the medians, and the ratio is
// printed as the median and range over SERIES series. Goal at the opening
// scale: at most 1.3.
//
//   bench_reports [--series S] [--repeats R] [--check] [--program-only N [--at200]]
//
// The window asks the default printer through norvessa-printer-query beside
// the benchmark, as the program does beside itself (no server answers: A4
// without margins), and draws in the program's style and default font.
//
// --check compares the pages and runs one short series, prints no goal and
// fails only when the pages differ (the test suite runs it).

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFont>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "engine/computation.h"
#include "reports/page_image_view.h"
#include "reports/print_job.h"
#include "reports/print_preview.h"
#include "widgets/fonts.h"
#include "widgets/program_style.h"

#include "../support/plain_table_pages.h"

using namespace norvessa;

namespace {

// The preview's scales are single precision: 0.8f and 1.2f, as the window
// draws with them.
const double Scale100 = double(0.8f);
const double Scale200 = double(1.2f);

WellData well(int stations)
{
    std::string survey;
    for (int k = 0; k < stations; ++k)
        survey += std::to_string(100 + 30 * k) + "," + std::to_string(k < 120 ? 0.7 * k : 84.0) +
                  "," + std::to_string((k * 13) % 360) + "\r\n";
    WellData data;
    CalculationState state;
    js(data, state, survey, "NV-BENCH");
    data.reportMode = 0;
    return data;
}

plainref::Table tableOf(const WellData& data)
{
    plainref::Table t;
    t.wellNo = QString::fromStdString(data.wellNo);
    for (int k = 0; k < data.stationCount; ++k) {
        const auto i = static_cast<std::size_t>(k);
        t.rows.push_back(
            {{data.md[i], data.incl[i], data.azi[i], k == 0 ? data.md[0] : data.segLength[i],
              data.east[i], data.north[i], data.displacement[i], data.closureAzi[i],
              data.projDisplacement[i], data.tvd[i], data.dogleg[i] / 4}});
    }
    return t;
}

// The reference at `scale`: a white picture of one page at 15 twips a
// pixel, each page drawn once onto it (all of them onto one picture when
// `page` is 0, else only that page; with `only`, the pages it lists).
QImage plainPages(const plainref::Table& t, double scale, int page = 0,
                  const std::vector<std::int32_t>* only = nullptr)
{
    const int w = int(std::lround(scale * 11907 / 15));
    const int h = int(std::lround(scale * 16840 / 15));
    QImage image(w, h, QImage::Format_RGB32);
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    image.fill(Qt::white);
    QPainter painter(&image);
    const plainref::Device device{1.0 / 15, 96, scale, 1};
    // An A4 sheet without unprintable border: 1 cm margins, scaled.
    const auto r = [](double v) { return std::nearbyint(v); };
    const plainref::Frame frame{r(scale * 567), r(scale * 567), r(scale * (11907 - 1134)),
                                r(scale * (16840 - 1134))};
    const int pages = plainref::pageCountOf(t);
    if (only) {
        for (const std::int32_t i : *only)
            plainref::drawPage(painter, device, t, i, pages, &frame);
        return image;
    }
    for (int i = 1; i <= pages; ++i)
        if (page == 0 || page == i)
            plainref::drawPage(painter, device, t, i, pages, &frame);
    return image;
}

// Notes the first paint of a widget.
class PaintSeen : public QObject {
public:
    bool seen = false;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            seen = true;
        return QObject::eventFilter(watched, event);
    }
};

// Processes events until `view` has been painted and the events that paint
// posted are done.
void untilPainted(QWidget* view)
{
    PaintSeen spy;
    view->installEventFilter(&spy);
    QElapsedTimer guard;
    guard.start();
    while (!spy.seen && guard.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    view->removeEventFilter(&spy);
    QCoreApplication::processEvents();
}

// Opens the window and returns the time to its first painted frame, ms.
// With `at200` the window is open already and the time is that of choosing
// "150%" (1.2) until the frame after it.
double openPreview(WellData& data, bool at200,
                   std::vector<std::pair<std::int32_t, QImage>>* pages = nullptr)
{
    QElapsedTimer timer;
    if (!at200)
        timer.start();
    auto* window = new yl(data);
    window->show();
    untilPainted(window->imgView(1));
    if (at200) {
        timer.start();
        window->findChild<QAction*>(QStringLiteral("k150"))->trigger();
        untilPainted(window->imgView(1));
    }
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    if (pages)
        for (std::int32_t n : window->heldPages())
            pages->emplace_back(n, window->pageImage(n));
    delete window;
    QCoreApplication::processEvents();
    return ms;
}

// The pages the window draws when it opens (those in view and next to it);
// the reference draws the same ones.
std::vector<std::int32_t> heldPages;

double plainMs(const plainref::Table& t, double scale)
{
    QElapsedTimer timer;
    timer.start();
    const QImage image = plainPages(t, scale, 0, &heldPages);
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    if (image.isNull())
        std::abort();
    return ms;
}

// Pixels that differ, and the largest difference of a colour component.
struct Difference {
    long pixels = 0;
    int largest = 0;
    QRect where;
};

Difference compare(const QImage& a, const QImage& b)
{
    Difference d;
    if (a.size() != b.size()) {
        d.pixels = -1;
        return d;
    }
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    for (int row = 0; row < x.height(); ++row) {
        const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
        const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col) {
            if (p[col] == q[col])
                continue;
            ++d.pixels;
            d.where |= QRect(col, row, 1, 1);
            d.largest = std::max({d.largest, std::abs(qRed(p[col]) - qRed(q[col])),
                                  std::abs(qGreen(p[col]) - qGreen(q[col])),
                                  std::abs(qBlue(p[col]) - qBlue(q[col]))});
        }
    }
    return d;
}

// Every page of the window at the scale against the reference's page.
bool samePages(WellData& data, const plainref::Table& t, bool at200)
{
    const double scale = at200 ? Scale200 : Scale100;
    std::vector<std::pair<std::int32_t, QImage>> pages;
    openPreview(data, at200, &pages);
    if (!at200) {
        heldPages.clear();
        for (const auto& page : pages)
            heldPages.push_back(page.first);
    }
    const int expected = plainref::pageCountOf(t);
    bool same = !pages.empty() && pages.front().first == 1 && pages.back().first <= expected;
    if (!same)
        std::fprintf(stderr, "the window keeps %zu pages, not from page 1 of %d\n", pages.size(),
                     expected);
    for (std::size_t k = 0; same && k < pages.size(); ++k) {
        const int n = pages[k].first;
        const Difference d = compare(pages[k].second, plainPages(t, scale, n));
        std::printf("scale %.1f page %d: %ld pixels differ (largest component difference %d)\n",
                    scale, n, d.pixels, d.largest);
        if (d.pixels > 0)
            std::printf("  within x %d-%d, y %d-%d\n", d.where.left(), d.where.right(),
                        d.where.top(), d.where.bottom());
        if (d.pixels != 0) {
            same = false;
            const QString stem = QStringLiteral("/tmp/bench_reports_page%1_%2").arg(n).arg(scale);
            pages[k].second.save(stem + QStringLiteral("_program.png"));
            plainPages(t, scale, n).save(stem + QStringLiteral("_plain.png"));
        }
    }
    return same;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

struct Figures {
    std::vector<double> ratios, program, plain;
};

void series(WellData& data, const plainref::Table& t, bool at200, int repeats, Figures& f)
{
    std::vector<double> program, plain;
    for (int r = 0; r < repeats; ++r) {
        // Turn about, the first of a pair alternating.
        if (r % 2 == 0) {
            program.push_back(openPreview(data, at200));
            plain.push_back(plainMs(t, at200 ? Scale200 : Scale100));
        } else {
            plain.push_back(plainMs(t, at200 ? Scale200 : Scale100));
            program.push_back(openPreview(data, at200));
        }
    }
    f.program.push_back(median(program));
    f.plain.push_back(median(plain));
    f.ratios.push_back(f.program.back() / f.plain.back());
}

void print(const char* what, const Figures& f, const char* goal)
{
    const auto [lo, hi] = std::minmax_element(f.ratios.begin(), f.ratios.end());
    std::printf("%-40s %8.2f ms %8.2f ms   ratio %.2f (%.2f-%.2f)   %s\n", what, median(f.program),
                median(f.plain), median(f.ratios), *lo, *hi, goal);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // No printer: the window's page metrics are a plain A4 sheet.
    qputenv("CUPS_SERVER", "/nonexistent/norvessa-bench/cups.sock");
    int seriesCount = 7;
    int repeats = 15;
    bool check = false;
    int programOnly = 0;       // for a profiler: open the preview this many times, nothing else
    bool programAt200 = false; // and choose "150%" (1.2) each time
    std::vector<int> sizes = {201};
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--check") == 0)
            check = true;
        else if (std::strcmp(argv[i], "--program-only") == 0 && i + 1 < argc)
            programOnly = std::max(1, std::atoi(argv[++i]));
        else if (std::strcmp(argv[i], "--at200") == 0)
            programAt200 = true;
        else if (std::strcmp(argv[i], "--series") == 0 && i + 1 < argc)
            seriesCount = std::max(1, std::atoi(argv[++i]));
        else if (std::strcmp(argv[i], "--repeats") == 0 && i + 1 < argc)
            repeats = std::max(1, std::atoi(argv[++i]));
        else if (std::strcmp(argv[i], "--stations") == 0 && i + 1 < argc) {
            sizes.clear();
            const std::string list = argv[++i];
            for (std::size_t from = 0; from <= list.size();) {
                const std::size_t comma = std::min(list.find(',', from), list.size());
                sizes.push_back(std::max(1, std::atoi(list.substr(from, comma - from).c_str())));
                from = comma + 1;
            }
        }
    }
    if (check) {
        seriesCount = 1;
        repeats = 2;
    }
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    QApplication app(argc, argv);
    // The program's style and default font, as the program sets them up.
    QApplication::setStyle(new ProgramStyle(QApplication::style()->name()));
    installFontSubstitutions();
    QApplication::setFont(QFont(windowFontFamily(), 9));
    // The default printer is asked for as the program asks once its main
    // window is drawn (through the helper beside this benchmark).
    askDefaultPrinterInBackground();

    std::vector<std::pair<int, double>> openings;
    for (const int stations : sizes) {
        WellData data = well(stations);
        if (data.stationCount != stations) {
            std::fprintf(stderr, "bench_reports: a survey of %d stations did not compute\n",
                         stations);
            return 1;
        }
        if (programOnly > 0) {
            for (int n = 0; n < programOnly; ++n)
                openPreview(data, programAt200);
            continue;
        }
        std::printf("\n%d stations\n", stations);
        const plainref::Table table = tableOf(data);
        if (!samePages(data, table, false) || !samePages(data, table, true)) {
            std::fprintf(stderr, "bench_reports: the reference does not draw the window's pages\n");
            return 1;
        }

        // Warm-up: fonts, glyph caches, the first window's one-time costs.
        openPreview(data, false);
        plainMs(table, Scale100);

        Figures opening, at200;
        for (int s = 0; s < seriesCount; ++s) {
            series(data, table, false, repeats, opening);
            series(data, table, true, repeats, at200);
        }
        std::printf("%d series of %d, median per series; ratio: median (range) over the series;\n"
                    "the reference draws the %zu pages the window draws when it opens\n",
                    seriesCount, repeats, heldPages.size());
        std::printf("%-40s %11s %11s\n", "", "yl", "plain");
        print("open the preview at 0.8 (\"100%\")", opening, check ? "" : "goal <= 1.3");
        print("choose \"150%\" (1.2)", at200, check ? "" : "(information)");
        openings.push_back({stations, median(opening.program)});
    }
    if (openings.size() > 1) {
        const auto& [n0, t0] = openings.front();
        const auto& [n1, t1] = openings.back();
        std::printf("\ngrowth of the opening, %d -> %d stations: x%.2f (n^%.2f)\n", n0, n1, t1 / t0,
                    std::log(t1 / t0) / std::log(static_cast<double>(n1) / n0));
    }
    return 0;
}
