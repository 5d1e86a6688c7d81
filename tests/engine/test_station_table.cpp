// The report's table as spreadsheet text: headings, values and row order.
#include "../support/computed_well.h"
#include "engine/computation.h"
#include "engine/station_table.h"
#include "engine/station_table_html.h"

#include <QRegularExpression>
#include <QtTest>

using namespace norvessa;

namespace {

// The example survey; its values are those of the example table (tvd, north,
// east, displacement, closure azimuth, dogleg / 4 worked out by hand; station
// 0 built 1.5 degrees over its own 300 m: 0.5 per 100 m, 0.13 per 25 m).
WellData exampleWell()
{
    return test::computedWell("300,1.5,345.56\n400,4.5,245.56\n800,10.67,123\n1300,16.5,89", "");
}

const char* const Headings =
    "序号\t测深(米)\t井斜(度)\t方位(度)\t段长(米)\t东西(米)\t南北(米)\t位移(米)\t"
    "闭合方位(度)\t投影位移(米)\t垂深(米)\t狗腿(度/25m)\r\n";
const char* const Row1 =
    "1\t300.00\t1.50\t345.56\t300.00\t-0.98\t3.80\t3.93\t345.56\t3.80\t299.97\t0.13\r\n";
const char* const Row2 =
    "2\t400.00\t4.50\t245.56\t100.00\t-5.12\t5.78\t7.73\t318.47\t5.78\t399.82\t1.51\r\n";
const char* const Row3 =
    "3\t800.00\t10.67\t123.00\t400.00\t-8.35\t-37.37\t38.29\t192.60\t-37.37\t796.13\t1.08\r\n";
const char* const Row4 =
    "4\t1300.00\t16.50\t89.00\t500.00\t102.84\t-69.25\t123.99\t123.95\t-69.25\t1281.93\t0.49\r\n";

QString tabsToCommas(QString text)
{
    return text.replace(QLatin1Char('\t'), QLatin1Char(','));
}

// The rows of an HTML table, each as its cells' texts (HTML entities of the
// five kinds decoded) joined by tabs and ended by CR LF, as in the text table.
QString htmlTableAsText(const QString& html)
{
    static const QRegularExpression row(QStringLiteral("<tr>(.*?)</tr>"));
    static const QRegularExpression cell(QStringLiteral("<t([hd])>(.*?)</t\\1>"));
    QString text;
    for (auto r = row.globalMatch(html); r.hasNext();) {
        QStringList cells;
        const QString inner = r.next().captured(1);
        for (auto c = cell.globalMatch(inner); c.hasNext();)
            cells << c.next()
                         .captured(2)
                         .replace(QStringLiteral("&lt;"), QStringLiteral("<"))
                         .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
                         .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
                         .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        text += cells.join(QLatin1Char('\t')) + QStringLiteral("\r\n");
    }
    return text;
}

} // namespace

class TestStationTable final : public QObject {
    Q_OBJECT
private slots:
    void rowsInTheOrderAsked_data();
    void rowsInTheOrderAsked();
    void htmlHasTheSameRows_data();
    void htmlHasTheSameRows();
    void csvHasMarkAndCommas();
    void csvNeverReadsPastTheSurvey();
};

void TestStationTable::rowsInTheOrderAsked_data()
{
    QTest::addColumn<std::vector<std::size_t>>("stations");
    QTest::addColumn<QString>("expected");
    QTest::newRow("all") << std::vector<std::size_t>{0, 1, 2, 3}
                         << QString::fromUtf8(Headings) + Row1 + Row2 + Row3 + Row4;
    QTest::newRow("two of them") << std::vector<std::size_t>{1, 3}
                                 << QString::fromUtf8(Headings) + Row2 + Row4;
    QTest::newRow("none: headings only")
        << std::vector<std::size_t>{} << QString::fromUtf8(Headings);
}

void TestStationTable::rowsInTheOrderAsked()
{
    QFETCH(std::vector<std::size_t>, stations);
    QFETCH(QString, expected);
    const WellData data = exampleWell();
    QCOMPARE(QString::fromStdString(stationTableText(data, stations, '\t')), expected);
}

// The HTML table holds exactly the cells of the text table: the headings in
// <th> cells of the first row, the stations in the order asked.
void TestStationTable::htmlHasTheSameRows_data()
{
    rowsInTheOrderAsked_data();
    QTest::newRow("backwards") << std::vector<std::size_t>{3, 0}
                               << QString::fromUtf8(Headings) + Row4 + Row1;
}

void TestStationTable::htmlHasTheSameRows()
{
    QFETCH(std::vector<std::size_t>, stations);
    QFETCH(QString, expected);
    const QString html = QString::fromStdString(stationTableHtml(exampleWell(), stations));
    QCOMPARE(htmlTableAsText(html), expected);
    QCOMPARE(html.count(QStringLiteral("<th>")), 12);
    QCOMPARE(html.count(QStringLiteral("<table>")), 1);
    QVERIFY(html.contains(QStringLiteral("charset=utf-8")));
}

void TestStationTable::csvHasMarkAndCommas()
{
    const std::string csv = stationTableCsv(exampleWell());
    QVERIFY(csv.rfind("\xEF\xBB\xBF", 0) == 0);
    const QString expected = tabsToCommas(QString::fromUtf8(Headings) + Row1 + Row2 + Row3 + Row4);
    QCOMPARE(QString::fromStdString(csv.substr(3)), expected);
}

void TestStationTable::csvNeverReadsPastTheSurvey()
{
    WellData data = exampleWell();
    data.stationCount = 500; // a count the arrays cannot back
    const std::string csv = stationTableCsv(data);
    QCOMPARE(std::count(csv.begin(), csv.end(), '\n'), 5L); // headings and four stations
}

QTEST_GUILESS_MAIN(TestStationTable)
#include "test_station_table.moc"
