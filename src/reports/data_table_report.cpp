// The data table page: title, method and date, heading band, rows and rules.
#include "data_table_report.h"

#include <algorithm>

#include <QDate>

#include "engine/date_text.h"
#include "engine/dogleg_unit.h"
#include "engine/facts_computation.h"
#include "engine/number_format.h"
#include "engine/survey_facts_text.h"
#include "fitted_text.h"

namespace norvessa {

// The two-word headings break between their words ("闭合" / "方位(度)"), and
// every R stands at least 0.08 cm left of the column's right rule, so that
// no number touches it.
const std::array<DataTableColumn, 12> DataTableColumns = {{
    {"序", 3.35, "号", 3.35, 3.55},
    {"测深", 4.0, "(米)", 4.05, 4.97},
    {"井斜", 5.2, "(度)", 5.2, 6.02},
    {"方位", 6.3, "(度)", 6.35, 7.25},
    {"段长", 7.6, "(米)", 7.65, 8.65},
    {"东西", 9.15, "(米)", 9.2, 10.07},
    {"南北", 10.45, "(米)", 10.5, 11.65},
    {"位移", 11.8, "(米)", 11.85, 12.92},
    {"闭合", 13.1, "方位(度)", 13.1, 14.25},
    {"投影", 14.5, "位移(米)", 14.5, 15.82},
    {"垂深", 16.1, "(米)", 16.1, 17.17},
    {"狗  腿", 17.2, DoglegUnit, 17.2, 18.25},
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

// The survey's date and operator on page 1, right of the print date, cm;
// the gap left between the date's band and the operator.
constexpr double FactDateX = 12.3;
constexpr double FactOperatorX = 15.2;
constexpr double FactGap = 0.2;

// The survey facts on page 1: from below the place of the 40 rows (20.4 cm)
// down to the foot of the printable page, cm.
constexpr double SurveyFactsY = 20.8;
constexpr double SurveyFactsBottom = 27.6;

// Least gap between a heading and the rule beside it, cm.
constexpr double RuleClearance = 0.05;
// Least gap between a value drawn smaller and its column's left rule, cm: a
// four-digit depth still fits its column at 10 pt.
constexpr double NumberClearance = 0.03;
// Least gap between a heading and its rules, cm: a little more than a printed
// rule's width. Only "狗  腿", spread over its 1.1 cm by its blanks, comes
// this close; any other heading that would stand closer than RuleClearance
// to a rule ("方位(度)" in 1.45 cm) is drawn smaller, ShrunkHeadingGap clear
// of both rules and centred (its parentheses reach as far as its advance).
constexpr double HeadingMinGap = 0.01;
constexpr double ShrunkHeadingGap = 0.08;

QString reportText(double value)
{
    return QString::fromStdString(formatReport(value));
}

// The rules on either side of column `c`, cm.
double leftRuleOf(std::size_t c)
{
    return DataTableVerticalRules[c];
}
double rightRuleOf(std::size_t c)
{
    return DataTableVerticalRules[c + 1];
}

// Writes `text` (as a printed number when `number`) at the current font
// size, or at the smaller size that fitted: a smaller text keeps the row's
// 10 pt baseline, so it does not sit high in its row.
void writeOnBaseline(ReportSurface& dest, double x, double y, double bodyPoints, double bodyAscent,
                     const QString& text, bool number, double value = 0)
{
    double top = y;
    if (dest.fontSize() < bodyPoints)
        top += bodyAscent - dest.textAscent();
    dest.setTextPosition(x, top);
    if (number)
        dest.writeNumber(value);
    else
        dest.writeText(text);
    dest.setFontSize(bodyPoints);
}

// The two heading lines of column `c` at their x, unless that puts one on or
// across one of the column's rules: then it moves just inside (by
// RuleClearance, or by half of what the column leaves beside it when that is
// less, as for "狗  腿" in its 1.1 cm). Lines that share an x keep sharing it,
// placed by the wider. Only a heading that would not fit between the rules
// (see HeadingMinGap) is drawn smaller, and then centred.
void writeHeadings(ReportSurface& dest, double hj, std::size_t c, const DataTableColumn& column)
{
    const double left = leftRuleOf(c) * hj;
    const double right = rightRuleOf(c) * hj;
    const double body = 10 * hj / 567;
    const double bodyAscent = dest.textAscent();
    const QString texts[2] = {QString::fromUtf8(column.heading1),
                              QString::fromUtf8(column.heading2)};
    const double xs[2] = {column.heading1X * hj, column.heading2X * hj};
    const double ys[2] = {Heading1Y * hj, Heading2Y * hj};
    double sizes[2];
    double widths[2];
    for (int n = 0; n < 2; ++n) {
        const double minGap = texts[n].contains(QLatin1Char(' ')) ? HeadingMinGap : RuleClearance;
        sizes[n] = fittedFontSize(dest, texts[n], body, right - left - 2 * minGap * hj);
        if (sizes[n] < body)
            sizes[n] =
                fittedFontSize(dest, texts[n], body, right - left - 2 * ShrunkHeadingGap * hj);
        widths[n] = dest.textWidth(texts[n]);
    }
    const auto placed = [&](double x, double width) {
        const double gap =
            std::max(HeadingMinGap * hj, std::min(RuleClearance * hj, (right - left - width) / 2));
        if (x + width > right - gap)
            x = right - gap - width;
        return std::max(x, left + gap);
    };
    const bool shared = column.heading1X == column.heading2X;
    // A column whose heading had to be drawn smaller has it centred.
    const bool shrunk = sizes[0] < body || sizes[1] < body;
    for (int n = 0; n < 2; ++n) {
        const double width = shared ? std::max(widths[0], widths[1]) : widths[n];
        const double x = shrunk ? left + (right - left - width) / 2 : placed(xs[n], width);
        dest.setFontSize(sizes[n]);
        writeOnBaseline(dest, x, ys[n], body, bodyAscent, texts[n], false);
    }
}

} // namespace

QString dataTableTitle(const WellData& data, std::int32_t page)
{
    return QString::fromStdString(data.wellNo) + QStringLiteral("  井 身 轨 迹 数 据 表(第") +
           QString::number(page) + QStringLiteral("页)");
}

QString dataTableDocumentTitle(const WellData& data)
{
    const QString wellNo = QString::fromStdString(data.wellNo).trimmed();
    const QString title = QStringLiteral("井身轨迹数据表");
    return wellNo.isEmpty() ? title : wellNo + QLatin1Char(' ') + title;
}

QString reportPrintDate()
{
    const QDate today = QDate::currentDate();
    return QString::fromStdString(formatDate(today.year(), today.month(), today.day()));
}

void sj(ReportSurface& dest, double& hj, std::int32_t& i, const WellData& data,
        std::int32_t pageCount, const WellDesign* design)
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
        dest.writeText(QStringLiteral("计算方法: ") +
                       QString::fromStdString(methodName(data.method)) + QLatin1Char(' '));
        dest.setTextPosition(8.5 * hj, 3.1 * hj);
        dest.writeText(QStringLiteral("打印日期: ") + reportPrintDate());
        // The survey's own date and operator, right of the print date, each
        // in its band up to the table's right rule (smaller when too long).
        const QString surveyDate = QString::fromStdString(data.surveyDate);
        const QString operatorName = QString::fromStdString(data.operatorName);
        if (!surveyDate.trimmed().isEmpty())
            drawFact(dest, hj, FactDateX * hj, 3.1 * hj, (FactOperatorX - FactGap) * hj,
                     QStringLiteral("时间: "), surveyDate);
        if (!operatorName.trimmed().isEmpty())
            drawFact(dest, hj, FactOperatorX * hj, 3.1 * hj, RuleRight * hj,
                     QStringLiteral("操作员: "), operatorName);
        // The well's facts, plan and targets below the place of the 40 rows.
        drawFactLines(dest, hj, surveyFactLines(data, design ? *design : WellDesign{}), RuleLeft,
                      SurveyFactsY, RuleRight, SurveyFactsBottom);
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
        // The dogleg's unit line names the base it is shown per.
        const std::string doglegUnitText = doglegUnit(data.doglegBase);
        // In feet a length's unit line says so: "(英尺)", "位移(英尺)".
        std::array<std::string, DataTableColumns.size()> unitLines;
        for (std::size_t c = 0; c < DataTableColumns.size(); ++c) {
            DataTableColumn column = DataTableColumns[c];
            if (c + 1 == DataTableColumns.size())
                column.heading2 = doglegUnitText.c_str();
            if (data.facts.unit == DepthUnit::Feet) {
                std::string& line = unitLines[c];
                line = column.heading2;
                const std::size_t metres = line.find("米");
                if (metres != std::string::npos) {
                    line.replace(metres, std::string("米").size(), depthUnitName(DepthUnit::Feet));
                    column.heading2 = line.c_str();
                }
            }
            writeHeadings(dest, hj, c, column);
        }
    }
    dest.line(RuleLeft * hj, TopRuleY * hj, RuleRight * hj, TopRuleY * hj);

    const double bodyAscent = dest.textAscent(); // of the 10 pt rows
    for (std::int32_t j = 0; j < rows; ++j) {
        const std::int32_t k = first + j;
        const double y = (FirstRowY + RowHeight * j) * hj;
        const auto idx = static_cast<std::size_t>(k);

        // The running number in the printed-number form (a blank, the digits,
        // a blank), placed so that its digits end at R; a number too wide for
        // the room left of R is drawn smaller, like any other value.
        const QString digits = QString::number(k + 1);
        const double runningRight = DataTableColumns[0].right * hj;
        fittedFontSize(dest, digits, 10 * zoom,
                       runningRight - (leftRuleOf(0) + NumberClearance) * hj);
        writeOnBaseline(dest, runningRight - dest.textWidth(QLatin1Char(' ') + digits), y,
                        10 * zoom, bodyAscent, digits, true, k + 1);

        // The first segment from the tie-on where one is set, else from the
        // wellhead: its own depth.
        const double segment = stationSegmentLength(data, idx);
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
            doglegPerBase(data.dogleg[idx], data.doglegBase), // stored per 100 m
        };
        // Right-aligned at R; a value too wide for the room between its left
        // rule and R (depths past 10,000 m, offsets past -10,000 m) is drawn
        // in a smaller size of the font, just small enough to fit.
        for (std::size_t c = 0; c < 11; ++c) {
            const QString text = reportText(values[c]);
            const double right = DataTableColumns[c + 1].right * hj;
            fittedFontSize(dest, text, 10 * zoom,
                           right - (leftRuleOf(c + 1) + NumberClearance) * hj);
            writeOnBaseline(dest, right - dest.textWidth(text), y, 10 * zoom, bodyAscent, text,
                            false);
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
