// The columns the well's facts and plan add to its station tables, their
// headings in metres and feet, their values worked by hand, the spreadsheet
// rows that carry them, and the query's refusals in the well's unit.
#include "engine/facts_computation.h"
#include "engine/query_texts.h"
#include "engine/station_columns.h"
#include "engine/station_table.h"
#include "engine/station_table_html.h"

#include <QtTest>

#include <string>
#include <vector>

using namespace norvessa;

namespace {

// A tie-on at 1000 m (10 degrees, typed 90) and three stations typed 90,
// 354 and 14 from magnetic north with a declination of -4: computed towards
// true north at 86, 350 and 10. Per 30 m: the build from 10 to 20 degrees
// over 30 m is 10 / 30 * 30 = +10.00; the turns 86 -> 350 the short way
// -96 over 30 m (-96.00) and 350 -> 10 across north +20 (+20.00). The first
// segment builds along 86 (case b of the calculation): tvd 990 + 180 * 30 *
// (sin 20 - sin 10) / P / 10 = 1018.94 (P = 3.14159), so 海拔垂深 with an
// elevation of 25 is 25 - 1018.94 = -993.94.
constexpr const char* FactsSurvey = "1030,20,90\r\n1060,20,354\r\n1090,20,14";

WellFacts tiedMagneticFacts(std::optional<double> elevation = 25.0)
{
    WellFacts facts;
    facts.tieOn = TieOn{1000, 10, 90, 990, 0, 0};
    facts.north.survey = AzimuthReference::Magnetic;
    facts.north.declination = -4;
    facts.elevation = elevation;
    return facts;
}

WellData computed(const char* survey, const WellFacts& facts, DoglegBase base)
{
    WellData data;
    data.doglegBase = base;
    CalculationState state;
    const ComputeResult result = computeWithFacts(data, state, survey, "W", facts);
    if (result.outcome != Outcome::Completed)
        qFatal("the survey did not compute: %s", result.message.c_str());
    return data;
}

std::vector<std::string> headingsOf(const WellData& data, const StationColumns& columns)
{
    return stationTableHeadingRow(data, columns);
}

} // namespace

class TestStationColumns final : public QObject {
    Q_OBJECT

private slots:
    void whichColumns_data();
    void whichColumns();
    void headingsAndTitles_data();
    void headingsAndTitles();
    void factsValues();
    void tableRowsCarryTheColumns();
    void noFactsNoPlanKeepsTheTable();
    void planDeviationsAtStations();
    void htmlHeadingFollowsTheBase();
    void queryRefusals_data();
    void queryRefusals();
};

// Which facts add which columns: the corrected azimuth only where a
// correction is not 0, the subsea depth only with an elevation, the rates
// with any fact; the plan's four last.
void TestStationColumns::whichColumns_data()
{
    QTest::addColumn<int>("facts"); // 0 none, 1 declination 0, 2 declination -4,
                                    // 3 elevation, 4 feet, 5 tie-on and -4 and elevation
    QTest::addColumn<bool>("plan");
    QTest::addColumn<QString>("columns");
    QTest::newRow("nothing") << 0 << false << "";
    QTest::newRow("magnetic, declination 0") << 1 << false << "build turn";
    QTest::newRow("declination") << 2 << false << "azi build turn";
    QTest::newRow("elevation") << 3 << false << "subsea build turn";
    QTest::newRow("feet") << 4 << false << "build turn";
    QTest::newRow("all facts and plan")
        << 5 << true << "azi subsea build turn plan_md to_plan high right";
    QTest::newRow("plan only") << 0 << true << "plan_md to_plan high right";
}

void TestStationColumns::whichColumns()
{
    QFETCH(int, facts);
    QFETCH(bool, plan);
    QFETCH(QString, columns);
    WellFacts f;
    switch (facts) {
    case 1:
        f.north.survey = AzimuthReference::Magnetic;
        break;
    case 2:
        f.north.survey = AzimuthReference::Magnetic;
        f.north.declination = -4;
        break;
    case 3:
        f.elevation = 12.5;
        break;
    case 4:
        f.unit = DepthUnit::Feet;
        break;
    case 5:
        f = tiedMagneticFacts();
        break;
    default:
        break;
    }
    const WellData data =
        computed(facts == 5 ? FactsSurvey : "100,1,10\r\n200,2,20", f, DoglegBase::Per25m);
    const char* names[] = {"azi", "subsea", "build", "turn", "plan_md", "to_plan", "high", "right"};
    QStringList shown;
    for (AddedColumn c : addedStationColumns(data, plan))
        shown << QString::fromLatin1(names[static_cast<int>(c)]);
    QCOMPARE(shown.join(QLatin1Char(' ')), columns);
}

void TestStationColumns::headingsAndTitles_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("feet");
    QTest::addColumn<int>("base"); // DoglegBase
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("title");
    const auto row = [](const char* tag, AddedColumn c, bool feet, DoglegBase base,
                        const char* heading, const char* title) {
        QTest::newRow(tag) << int(c) << feet << int(base) << QString::fromUtf8(heading)
                           << QString::fromUtf8(title);
    };
    row("azimuth", AddedColumn::CorrectedAzimuth, false, DoglegBase::Per25m, "方位(修正)",
        "方位(修正)");
    row("subsea m", AddedColumn::SubseaTvd, false, DoglegBase::Per25m, "海拔垂深(米)", "海拔垂深");
    row("subsea ft", AddedColumn::SubseaTvd, true, DoglegBase::Per100ft, "海拔垂深(英尺)",
        "海拔垂深(英尺)");
    row("build 25", AddedColumn::Build, false, DoglegBase::Per25m, "造斜率(度/25m)",
        "造斜率(°/25m)");
    row("build 30", AddedColumn::Build, false, DoglegBase::Per30m, "造斜率(度/30m)",
        "造斜率(°/30m)");
    row("turn 100ft", AddedColumn::Turn, true, DoglegBase::Per100ft, "方位变化率(度/100ft)",
        "方位变化率(°/100ft)");
    row("plan md m", AddedColumn::PlanMd, false, DoglegBase::Per25m, "设计井深(米)", "设计井深");
    row("to plan ft", AddedColumn::ToPlan, true, DoglegBase::Per100ft, "距设计(英尺)",
        "距设计(英尺)");
    row("high side m", AddedColumn::HighSide, false, DoglegBase::Per30m, "上下偏差(米)",
        "上下偏差");
    row("right side ft", AddedColumn::RightSide, true, DoglegBase::Per100ft, "左右偏差(英尺)",
        "左右偏差(英尺)");
}

void TestStationColumns::headingsAndTitles()
{
    QFETCH(int, column);
    QFETCH(bool, feet);
    QFETCH(int, base);
    QFETCH(QString, heading);
    QFETCH(QString, title);
    const auto c = static_cast<AddedColumn>(column);
    const DepthUnit unit = feet ? DepthUnit::Feet : DepthUnit::Metres;
    const auto b = static_cast<DoglegBase>(base);
    QCOMPARE(QString::fromStdString(addedColumnHeading(c, unit, b)), heading);
    QCOMPARE(QString::fromStdString(addedColumnTitle(c, unit, b)), title);
}

// The hand-worked figures of the well above, station by station.
void TestStationColumns::factsValues()
{
    const WellData data = computed(FactsSurvey, tiedMagneticFacts(), DoglegBase::Per30m);
    const StationColumns columns = stationColumns(data);
    const auto text = [&](AddedColumn c, std::size_t k) {
        return QString::fromStdString(addedColumnText(c, data, columns, k));
    };
    const QStringList corrected = {"86.00", "350.00", "10.00"};
    const QStringList builds = {"10.00", "0.00", "0.00"};
    const QStringList turns = {"0.00", "-96.00", "20.00"};
    for (std::size_t k = 0; k < 3; ++k) {
        QCOMPARE(text(AddedColumn::CorrectedAzimuth, k), corrected.at(int(k)));
        QCOMPARE(text(AddedColumn::Build, k), builds.at(int(k)));
        QCOMPARE(text(AddedColumn::Turn, k), turns.at(int(k)));
    }
    QCOMPARE(text(AddedColumn::SubseaTvd, 0), QStringLiteral("-993.94"));
    // The table keeps the azimuth as typed in its own column.
    QCOMPARE(stationTableValues(data, 1)[2], 354.0);
}

// The spreadsheet rows: the report's twelve, then the added columns in their
// order, the headings in the well's unit.
void TestStationColumns::tableRowsCarryTheColumns()
{
    const WellData data = computed(FactsSurvey, tiedMagneticFacts(), DoglegBase::Per30m);
    const std::string text = stationTableText(data, {2}, '\t');
    const QStringList lines = QString::fromStdString(text).split(QStringLiteral("\r\n"));
    QCOMPARE(lines.size(), 3); // heading, one row, the empty rest after the last CR LF
    QVERIFY2(lines[0].endsWith(QStringLiteral("\t垂深(米)\t狗腿(度/30m)\t方位(修正)\t海拔垂深(米)"
                                              "\t造斜率(度/30m)\t方位变化率(度/30m)")),
             qPrintable(lines[0]));
    const QStringList cells = lines[1].split(QLatin1Char('\t'));
    QCOMPARE(cells.size(), 16);
    QCOMPARE(cells[0], QStringLiteral("3"));
    QCOMPARE(cells[3], QStringLiteral("14.00")); // 方位(度), as typed
    QCOMPARE(cells[4], QStringLiteral("30.00")); // 段长
    QCOMPARE(cells[12], QStringLiteral("10.00"));
    QCOMPARE(cells[14], QStringLiteral("0.00"));
    QCOMPARE(cells[15], QStringLiteral("20.00"));

    // In feet every length heading says so, the dogleg and rates per 100 ft.
    WellFacts feet;
    feet.unit = DepthUnit::Feet;
    feet.elevation = 80;
    const WellData inFeet = computed("1000,0,0", feet, DoglegBase::Per30m);
    const std::vector<std::string> expected = {
        "序号",           "测深(英尺)",       "井斜(度)",
        "方位(度)",       "段长(英尺)",       "东西(英尺)",
        "南北(英尺)",     "位移(英尺)",       "闭合方位(度)",
        "投影位移(英尺)", "垂深(英尺)",       "狗腿(度/100ft)",
        "海拔垂深(英尺)", "造斜率(度/100ft)", "方位变化率(度/100ft)"};
    QCOMPARE(headingsOf(inFeet, stationColumns(inFeet)), expected);
    // A vertical hole to 1000 ft below a datum 80 ft above sea level.
    QCOMPARE(QString::fromStdString(stationTableText(inFeet, {0}, ',')).split("\r\n")[1],
             QStringLiteral("1,1000.00,0.00,0.00,1000.00,0.00,0.00,0.00,0.00,0.00,1000.00,0.00,"
                            "-920.00,0.00,0.00"));
}

// Facts that are all defaults and no plan: the rows are those the table has
// always had, and a WellDesign with targets only adds nothing either.
void TestStationColumns::noFactsNoPlanKeepsTheTable()
{
    const WellData data =
        computed("300,1.5,345.56\r\n400,4.5,245.56", WellFacts{}, DoglegBase::Per25m);
    QVERIFY(stationColumns(data, WellPlan{}).added.empty());
    QCOMPARE(
        stationTableCsv(data),
        std::string("\xEF\xBB\xBF"
                    "序号,测深(米),井斜(度),方位(度),段长(米),东西(米),南北(米),位移(米),"
                    "闭合方位(度),投影位移(米),垂深(米),狗腿(度/25m)\r\n"
                    "1,300.00,1.50,345.56,300.00,-0.98,3.80,3.93,345.56,3.80,299.97,0.13\r\n"
                    "2,400.00,4.50,245.56,100.00,-5.12,5.78,7.73,318.47,5.78,399.82,1.51\r\n"));
}

// A straight horizontal plan due north at 100 m and a hole parallel to it
// 3 m higher and 4 m to the right (east): at every station 距设计 5, 上下偏差
// +3, 左右偏差 +4, the plan's md the hole's north (its md). The hole's
// 500 m at 90 degrees by radius of curvature sinks 500 cos(90 P / 180) =
// 0.0007 m, well inside the rounding.
void TestStationColumns::planDeviationsAtStations()
{
    WellFacts facts;
    facts.tieOn = TieOn{0, 90, 0, 97, 0, 4};
    const WellData data = computed("500,90,0\r\n1000,90,0", facts, DoglegBase::Per25m);
    WellPlan plan;
    QVERIFY(readPlan("0,90,0\r\n1000,90,0", TieOn{0, 90, 0, 100, 0, 0}, plan).ok);
    const StationColumns columns = stationColumns(data, plan);
    QVERIFY(columns.withPlan);
    QCOMPARE(columns.deviations.size(), std::size_t(2));
    const std::string row = stationTableText(data, columns, {0, 1}, ',');
    const QStringList lines = QString::fromStdString(row).split(QStringLiteral("\r\n"));
    QVERIFY2(
        lines[0].endsWith(QStringLiteral(",设计井深(米),距设计(米),上下偏差(米),左右偏差(米)")),
        qPrintable(lines[0]));
    QVERIFY2(lines[1].endsWith(QStringLiteral(",500.00,5.00,3.00,4.00")), qPrintable(lines[1]));
    QVERIFY2(lines[2].endsWith(QStringLiteral(",1000.00,5.00,3.00,4.00")), qPrintable(lines[2]));
    // Without the plan the same well has no such column.
    QVERIFY(!QString::fromStdString(stationTableText(data, {0}, ','))
                 .contains(QStringLiteral("距设计")));
}

// The HTML table names the dogleg per the well's base, as the plain text does.
void TestStationColumns::htmlHeadingFollowsTheBase()
{
    const WellData data = computed("300,1.5,345.56", WellFacts{}, DoglegBase::Per30m);
    const std::string html = stationTableHtml(data, {0});
    QVERIFY(html.find("<th>狗腿(度/30m)</th>") != std::string::npos);
    QVERIFY(html.find("25m") == std::string::npos);
}

void TestStationColumns::queryRefusals_data()
{
    QTest::addColumn<int>("failure");
    QTest::addColumn<bool>("tieOn");
    QTest::addColumn<bool>("feet");
    QTest::addColumn<bool>("byTvd");
    QTest::addColumn<double>("depth");
    QTest::addColumn<QString>("text");
    const auto row = [](const char* tag, QueryFailure f, bool tie, bool feet, bool byTvd,
                        double depth, const char* text) {
        QTest::newRow(tag) << int(f) << tie << feet << byTvd << depth << QString::fromUtf8(text);
    };
    row("above the wellhead", QueryFailure::NegativeDepth, false, false, false, -1,
        "井深不能小于0");
    row("above the tie-on", QueryFailure::NegativeDepth, true, false, false, 999,
        "井深不能小于连接点井深");
    row("too far, metres", QueryFailure::BeyondProjection, false, false, false, 5000,
        "井深超出末测点1000米，不再外推");
    row("too far, feet", QueryFailure::BeyondProjection, false, true, false, 5000,
        "井深超出末测点1000英尺，不再外推");
    row("never so deep, feet", QueryFailure::NotReached, true, true, true, 9000,
        "井眼轨迹（含末测点以下外推1000英尺）达不到该垂深");
    row("shallower than the tie-on", QueryFailure::NotReached, true, false, true, 500,
        "垂深不能小于连接点垂深");
    row("vertical depth above the wellhead", QueryFailure::NegativeTvd, true, false, true, -1,
        "垂深不能小于0");
    row("no stations", QueryFailure::NoStations, false, false, false, 0, "没有测点，无法查询");
}

void TestStationColumns::queryRefusals()
{
    QFETCH(int, failure);
    QFETCH(bool, tieOn);
    QFETCH(bool, feet);
    QFETCH(bool, byTvd);
    QFETCH(double, depth);
    QFETCH(QString, text);
    WellFacts facts;
    if (tieOn)
        facts.tieOn = TieOn{1000, 10, 90, 990, 0, 0};
    if (feet)
        facts.unit = DepthUnit::Feet;
    QCOMPARE(QString::fromStdString(
                 queryFailureText(static_cast<QueryFailure>(failure), facts, byTvd, depth)),
             text);
    QCOMPARE(QString::fromStdString(queryDepthFaultText(facts.unit)),
             feet ? QStringLiteral("深度必须是数字（英尺）")
                  : QStringLiteral("深度必须是数字（米）"));
}

QTEST_GUILESS_MAIN(TestStationColumns)
#include "test_station_columns.moc"
