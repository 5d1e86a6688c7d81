// The reference of bench_report_pdf: the least program that writes the data
// table of a survey as a PDF the plain way. It reads the survey text, has
// the engine compute it (the numbers are the program's), and draws the pages
// with plain QPainter calls (bench/support/plain_table_pages.h) on a
// QPdfWriter that writes the file itself.
//
//   bench_plain_table_pdf SURVEY OUT.pdf
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include <QGuiApplication>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include "engine/computation.h"

#include "../support/plain_table_pages.h"

using namespace norvessa;

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: bench_plain_table_pdf SURVEY OUT.pdf\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const std::string survey((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
    WellData data;
    CalculationState state;
    if (js(data, state, survey, "").outcome != Outcome::Completed)
        return 2;
    plainref::Table table;
    for (int k = 0; k < data.stationCount; ++k) {
        const auto i = static_cast<std::size_t>(k);
        table.rows.push_back(
            {{data.md[i], data.incl[i], data.azi[i], k == 0 ? data.md[0] : data.segLength[i],
              data.east[i], data.north[i], data.displacement[i], data.closureAzi[i],
              data.projDisplacement[i], data.tvd[i], data.dogleg[i] / 4}});
    }

    qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);

    QPdfWriter writer(QString::fromLocal8Bit(argv[2]));
    writer.setResolution(1200);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(0, 0, 0, 0), QPageLayout::Point));
    writer.setCreator(QStringLiteral("Norvessa"));
    writer.setTitle(QStringLiteral("井身轨迹数据表"));
    QPainter painter(&writer);
    // 1200 dpi: a twip is 1200/1440 pixels; a rule is 0.25 pt wide.
    const double k = 1200.0 / 1440;
    const plainref::Device device{k, 1200, 1.0, 0.25 * 20 * k};
    const int pages = plainref::pageCountOf(table);
    for (int i = 1; i <= pages; ++i) {
        if (i > 1)
            writer.newPage();
        plainref::drawPage(painter, device, table, i, pages, nullptr);
    }
    return painter.end() ? 0 : 1;
}
