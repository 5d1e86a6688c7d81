// The data table page: title, method and date, heading band, rows and rules.
#include "data_table_report.h"

#include <algorithm>

#include <QDate>
#include <QLocale>

#include "engine/number_format.h"
#include "fitted_text.h"

namespace norvessa {

const std::array<DataTableColumn, 12> DataTableColumns = {{
    {"序", 3.35, "号", 3.35, 3.55},
    {"测深", 4.0, "(米)", 4.05, 5.0},
    {"井斜", 5.2, "(度)", 5.2, 6.05},
    {"方位", 6.3, "(度)", 6.35, 7.25},
    {"段长", 7.6, "(米)", 7.65, 8.65},
    {"东西", 9.15, "(米)", 9.2, 10.1},
    {"南北", 10.45, "(米)", 10.5, 11.65},
    {"位移", 11.8, "(米)", 11.85, 12.95},
    {"闭合方", 13.1, "位(度)", 13.1, 14.25},
    {"投影位", 14.5, "移(米)", 14.5, 15.85},
    {"垂深", 16.1, "(米)", 16.1, 17.2},
    {"狗  腿", 17.2, "./25m", 17.2, 18.25},
}};

const std::array<double, 13> DataTableVerticalRules = {3.05,  3.7,  5.05,  6.1,  7.45,  8.75, 10.15,
                                                       11.75, 13.0, 14.45, 15.9, 17.25, 18.35};

namespace {

constexpr double RuleLeft = 3.05;
constexpr double RuleRight = 18.35;
constexpr double TopRuleY = 3.6;
constexpr double FirstRowY = 4.4;
constexpr double RowHeight = 0.4;
constexpr double Heading1Y = 3.65;
constexpr double Heading2Y = 4.0;

QString reportText(double value)
{
    return QString::fromStdString(formatReport(value));
}

} // namespace

QString dataTableTitle(const WellData& data, std::int32_t page)
{
    return QString::fromStdString(data.wellNo) + QStringLiteral("  井 身 轨 迹 数 据 表(第") +
           QString::number(page) + QStringLiteral("页)");
}

QString reportPrintDate()
{
    return QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat);
}

void sj(ReportSurface& dest, double& hj, std::int32_t& i, const WellData& data,
        std::int32_t pageCount)
{
    const double zoom = hj / 567;

    // 1. Title, 14 pt bold, centred over the table's rules; a title wider
    // than the table (a long well number) is drawn smaller to stay over it.
    dest.setFontBold(true);
    drawFittedTitle(dest, dataTableTitle(data, i), 14 * zoom, 2.3 * hj, RuleLeft * hj,
                    RuleRight * hj, RuleLeft * hj, RuleRight * hj);
    dest.setFontSize(10 * zoom);
    dest.setFontBold(false);

    // 2. Method and print date on the first page.
    if (i == 1) {
        dest.setTextPosition(3.5 * hj, 3.1 * hj);
        dest.writeText(QStringLiteral("计算方法: 曲率半径法 "));
        dest.setTextPosition(8.5 * hj, 3.1 * hj);
        dest.writeText(QStringLiteral("打印日期: ") + reportPrintDate());
    }

    // 3. The rule that closes the heading band.
    dest.line(RuleLeft * hj, FirstRowY * hj, RuleRight * hj, FirstRowY * hj);

    // The stations this page can show: never past the result arrays.
    const std::int32_t stations = std::clamp<std::int32_t>(
        std::min<std::int32_t>(data.stationCount, static_cast<std::int32_t>(data.md.size())), 0,
        MaxStations);
    const std::int32_t first = (i - 1) * DataTableRowsPerPage;
    const std::int32_t rows = std::clamp<std::int32_t>(stations - first, 0, DataTableRowsPerPage);

    // 4. Heading band (once, when the page holds a station), the top rule
    // and the rows.
    if (rows > 0) {
        for (const DataTableColumn& c : DataTableColumns) {
            dest.setTextPosition(c.heading1X * hj, Heading1Y * hj);
            dest.writeText(QString::fromUtf8(c.heading1));
            dest.setTextPosition(c.heading2X * hj, Heading2Y * hj);
            dest.writeText(QString::fromUtf8(c.heading2));
        }
    }
    dest.line(RuleLeft * hj, TopRuleY * hj, RuleRight * hj, TopRuleY * hj);

    for (std::int32_t j = 0; j < rows; ++j) {
        const std::int32_t k = first + j;
        const double y = (FirstRowY + RowHeight * j) * hj;
        const auto idx = static_cast<std::size_t>(k);

        // The running number in the printed-number form; aligned on its digits.
        const double runningRight = DataTableColumns[0].right * hj;
        dest.setTextPosition(runningRight - dest.textWidth(QString::number(k + 1)), y);
        dest.writeNumber(k + 1);

        const double segment = k == 0 ? data.md[0] : data.segLength[idx];
        const double values[11] = {
            data.md[idx],
            data.incl[idx],
            data.azi[idx],
            segment,
            data.east[idx],
            data.north[idx],
            data.displacement[idx],
            data.closureAzi[idx],
            data.projDisplacement[idx],
            data.tvd[idx],
            data.dogleg[idx] / 4, // stored per 100 m, shown per 25 m
        };
        for (std::size_t c = 0; c < 11; ++c) {
            const QString text = reportText(values[c]);
            dest.setTextPosition(DataTableColumns[c + 1].right * hj - dest.textWidth(text), y);
            dest.writeText(text);
        }
    }

    // 5. Row rules: a full page closes all 40 rows; the last page only its own.
    std::int32_t lastRule = DataTableRowsPerPage;
    if (i == pageCount)
        lastRule = std::clamp<std::int32_t>(stations - DataTableRowsPerPage * (pageCount - 1), 0,
                                            DataTableRowsPerPage);
    for (std::int32_t j = 0; j <= lastRule; ++j) {
        const double y = (FirstRowY + RowHeight * j) * hj;
        dest.line(RuleLeft * hj, y, RuleRight * hj, y);
    }

    // 6. Vertical rules from the top rule down to the last row rule.
    const double bottom = (FirstRowY + RowHeight * lastRule) * hj;
    for (double x : DataTableVerticalRules)
        dest.line(x * hj, TopRuleY * hj, x * hj, bottom);
}

} // namespace norvessa
