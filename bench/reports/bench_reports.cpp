// Rendering the preview pages at "200%" (scale 1.2), as the preview window
// does it: its page loop onto the preview picture, every page kept as the
// window's page image. The six pages of a 201-station data table are measured
// beside their floor, the same pages' texts painted once onto one image (no
// clearing, no rules, no page hand-over, widths measured beforehand), in the
// same run: BM_TablePreview201At200 / BM_TableTextOnceAt200 is the ratio to
// watch (goal: within 1.1). The one page of the projection plot is measured
// as the window renders it.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFontMetricsF>
#include <QPainter>

#include <string>
#include <vector>

#include "engine/computation.h"
#include "engine/number_format.h"
#include "reports/data_table_report.h"
#include "reports/page_loop.h"
#include "reports/print_preview.h"
#include "reports/report_surface.h"
#include "widgets/fonts.h"

using namespace norvessa;

namespace {

constexpr std::int32_t Zoom200 = 120;
constexpr double Scale200 = 1.2;

WellData well(int reportMode)
{
    std::string survey;
    for (int k = 0; k < MaxStations; ++k)
        survey += std::to_string(100 + 30 * k) + "," + std::to_string(k < 120 ? 0.7 * k : 84.0) +
                  "," + std::to_string((k * 13) % 360) + "\r\n";
    WellData data;
    CalculationState state;
    js(data, state, survey, "NV-BENCH");
    data.reportMode = reportMode;
    return data;
}

// The window's rendering: yl's page loop onto a preview picture, each page
// handed to the window's page images (all of them kept).
void renderPreview(benchmark::State& state, int reportMode)
{
    WellData data = well(reportMode);
    yl window(data);
    ReportSurface picPrint(1.0);
    std::int64_t pages = 0;
    for (auto _ : state) {
        std::int32_t zoom = Zoom200;
        std::int32_t count = 0;
        window.PrintResult(picPrint, zoom, count);
        for (std::int32_t n = 1; n <= count; ++n)
            benchmark::DoNotOptimize(window.pageImage(n).constBits());
        pages += count;
    }
    state.counters["pages"] = benchmark::Counter(double(pages) / state.iterations());
}

void BM_TablePreview201At200(benchmark::State& state)
{
    renderPreview(state, 0);
}
void BM_PlotPreviewAt200(benchmark::State& state)
{
    renderPreview(state, 1);
}

// One text of a table page: where it goes (pixels of the picture), its font.
struct PlacedText {
    QPointF baseline;
    QString text;
    bool title = false;
};

// Every text the six table pages show, at the places the data table puts
// them at scale 1.2, worked out before timing.
std::vector<PlacedText> tableTexts(const WellData& data, const QFont& title, const QFont& body,
                                   const QPaintDevice* device)
{
    const double hj = Scale200 * 567;
    const double k = 1.0 / 15; // picture pixels per twip
    const QFontMetricsF titleMetrics(title, device);
    const QFontMetricsF bodyMetrics(body, device);
    std::vector<PlacedText> texts;
    const auto place = [&](double xTw, double yTw, const QString& text, bool isTitle) {
        const double ascent = isTitle ? titleMetrics.ascent() : bodyMetrics.ascent();
        texts.push_back({QPointF(xTw * k, yTw * k + ascent), text, isTitle});
    };
    const auto width = [&](const QString& text) { return bodyMetrics.horizontalAdvance(text) / k; };
    const std::int32_t pages = reportPageCount(data);
    for (std::int32_t i = 1; i <= pages; ++i) {
        const QString heading = dataTableTitle(data, i);
        place(0.7 * hj + (16.35 * hj - titleMetrics.horizontalAdvance(heading) / k) / 2, 2.3 * hj,
              heading, true);
        if (i == 1) {
            place(3.5 * hj, 3.1 * hj, QStringLiteral("计算方法: 曲率半径法 "), false);
            place(8.5 * hj, 3.1 * hj, QStringLiteral("打印日期: ") + reportPrintDate(), false);
        }
        const std::int32_t first = (i - 1) * DataTableRowsPerPage;
        const std::int32_t rows = std::min(data.stationCount - first, DataTableRowsPerPage);
        if (rows <= 0)
            continue;
        for (const DataTableColumn& c : DataTableColumns) {
            place(c.heading1X * hj, 3.65 * hj, QString::fromUtf8(c.heading1), false);
            place(c.heading2X * hj, 4.0 * hj, QString::fromUtf8(c.heading2), false);
        }
        for (std::int32_t j = 0; j < rows; ++j) {
            const auto s = static_cast<std::size_t>(first + j);
            const double y = (4.4 + 0.4 * j) * hj;
            place(DataTableColumns[0].right * hj - width(QString::number(first + j + 1)), y,
                  QString::fromStdString(formatPrinted(first + j + 1)), false);
            const double values[11] = {data.md[s],         data.incl[s],
                                       data.azi[s],        s == 0 ? data.md[0] : data.segLength[s],
                                       data.east[s],       data.north[s],
                                       data.displacement[s], data.closureAzi[s],
                                       data.projDisplacement[s], data.tvd[s],
                                       data.dogleg[s] / 4};
            for (std::size_t c = 0; c < 11; ++c) {
                const QString text = QString::fromStdString(formatReport(values[c]));
                place(DataTableColumns[c + 1].right * hj - width(text), y, text, false);
            }
        }
    }
    return texts;
}

// The limit: the same six pages drawn by the data table's page routine once
// each onto one preview picture, sized and cleared once: no clearing between
// pages, no page hand-over.
void BM_TablePagesOnceAt200(benchmark::State& state)
{
    const WellData data = well(0);
    ReportSurface picture(1.0);
    const double hj = double(previewScale(Zoom200)) * 567;
    picture.setSize(hj / 567 * A4WidthTwips, hj / 567 * A4HeightTwips);
    picture.clear();
    const std::int32_t pages = reportPageCount(data);
    for (auto _ : state) {
        for (std::int32_t i = 1; i <= pages; ++i) {
            picture.setFontName(ReportFontName);
            picture.setFontSize(hj * 10 / 567);
            picture.setLineStyle(LineStyle::Solid);
            double pageHj = hj;
            std::int32_t page = i;
            sj(picture, pageHj, page, data, pages);
        }
    }
    state.counters["pages"] = double(pages);
}

// For comparison only: the bare texts of the same pages painted with one
// QPainter and two fonts set up once (what the report surface's text path
// costs beyond plain painting).
void BM_TableBareTextAt200(benchmark::State& state)
{
    const WellData data = well(0);
    QImage picture(int(std::lround(Scale200 * A4WidthTwips / 15)),
                   int(std::lround(Scale200 * A4HeightTwips / 15)), QImage::Format_RGB32);
    picture.setDotsPerMeterX(3780);
    picture.setDotsPerMeterY(3780);
    picture.fill(Qt::white);
    // One point is 20 twips, i.e. 20/15 pixels at 96 dpi: the point sizes of
    // the page at 1.2 need no other factor.
    QFont title(ReportFontName);
    title.setPointSizeF(14 * Scale200 * 20 / 15 * 72 / 96);
    title.setBold(true);
    QFont body(ReportFontName);
    body.setPointSizeF(10 * Scale200 * 20 / 15 * 72 / 96);
    const std::vector<PlacedText> texts = tableTexts(data, title, body, &picture);
    for (auto _ : state) {
        QPainter p(&picture);
        p.setRenderHint(QPainter::TextAntialiasing, true);
        p.setPen(Qt::black);
        bool titleFont = true;
        p.setFont(title);
        for (const PlacedText& t : texts) {
            if (t.title != titleFont) {
                titleFont = t.title;
                p.setFont(titleFont ? title : body);
            }
            p.drawText(t.baseline, t.text);
        }
        p.end();
        benchmark::DoNotOptimize(picture.constBits());
    }
    state.counters["texts"] = double(texts.size());
}

} // namespace

BENCHMARK(BM_TablePreview201At200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TablePagesOnceAt200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TableBareTextAt200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlotPreviewAt200)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // No printer: the window's page metrics are a plain A4 sheet.
    qputenv("CUPS_SERVER", "/nonexistent/norvessa-bench/cups.sock");
    QApplication app(argc, argv);
    installFontSubstitutions();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
