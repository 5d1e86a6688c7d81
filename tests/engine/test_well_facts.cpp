// The well's facts as a value and what follows from them without the
// calculation: what is set, the foot label's text, the tie-on's rules, the
// depth unit's texts and dogleg base, build and turn rates, subsea depths.
#include "engine/facts_computation.h"
#include "engine/station_rates.h"
#include "engine/well_facts.h"
#include "engine/well_query.h"

#include <QtTest>

#include <cmath>
#include <limits>

using namespace norvessa;

// Sets facts in a WellFacts and checks the functions that describe, validate or apply them.
// Summary, key, unit and tie-on texts are checked without any survey. The other tests run a short
// survey through computeWithFacts and then ask the resulting WellData for rates or subsea depths,
// so the facts have to be complete before the computation starts. Unusable facts are checked from
// two sides: the fault function must give the text, and the computation must refuse the same
// facts.
Q_DECLARE_METATYPE(norvessa::SurveyMethod)

namespace {

// The base is stored before computing, but facts in feet override it: the feet row of rates_data
// asks for 25 and expects values per 100 ft. A survey that does not complete aborts the test
// program.
WellData computed(const char* text, const WellFacts& facts, DoglegBase base = DoglegBase::Per25m)
{
    WellData d;
    d.doglegBase = base;
    CalculationState s;
    if (computeWithFacts(d, s, text, "", facts).outcome != Outcome::Completed)
        qFatal("survey did not compute: %s", text);
    return d;
}

// The fields are measured depth, inclination, azimuth, vertical depth, north and east. Vertical
// depth is set equal to measured depth, which fits a hole that is vertical down to the tie-on.
WellFacts tieOnAt(double md, double incl, double azi)
{
    WellFacts f;
    f.tieOn = TieOn{md, incl, azi, md, 0, 0};
    return f;
}

} // namespace

class TestWellFacts final : public QObject {
    Q_OBJECT

private slots:
    void defaultIsNothingSet();
    void summary_data();
    void summary();
    void tieOnRules_data();
    void tieOnRules();
    void unusableFacts();
    void unitTexts();
    void keys();
    void tieOnAsText_data();
    void tieOnAsText();
    void rates_data();
    void rates();
    void pointRatesFollowTheSegment();
    void subsea();
};

void TestWellFacts::defaultIsNothingSet()
{
    const WellFacts none;
    QVERIFY(!anyFactSet(none));
    QVERIFY(!none.tieOn && !none.elevation);
    QCOMPARE(azimuthCorrection(none.north), 0.0);
    QCOMPARE(none.unit, DepthUnit::Metres);
    QVERIFY(!correctedTieOn(none));
    WellFacts f;
    f.elevation = 0;
    QVERIFY(anyFactSet(f)); // an elevation of 0 is set: sea level
    // Starting again from empty facts drops the elevation, so the next check rests on the north
    // reference alone.
    f = {};
    f.north.survey = AzimuthReference::Magnetic;
    QVERIFY(anyFactSet(f)); // a magnetic survey, declination 0
}

void TestWellFacts::summary_data()
{
    // The number picks the case in summary() that builds the facts, so the two lists have to be
    // kept in step. Row 0 falls to the default case and leaves the facts untouched.
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("expected");
    QTest::newRow("none") << 0 << QString();
    QTest::newRow("tie-on and declination")
        << 1 << QStringLiteral("连接点 1410.00 m · 磁偏角 −4.00°");
    // The foot label names the unit because it is not the default; metres are not named in the
    // other rows.
    QTest::newRow("feet and datum") << 2 << QStringLiteral("英尺 · 补心海拔 82.50 ft");
    QTest::newRow("true to grid") << 3 << QStringLiteral("收敛角 1.50° · 网格北");
    QTest::newRow("magnetic to grid")
        << 4 << QStringLiteral("磁偏角 3.25° · 收敛角 −0.75° · 网格北");
    QTest::newRow("grid to true") << 5 << QStringLiteral("收敛角 1.50°");
    QTest::newRow("grid to grid") << 6 << QStringLiteral("网格北");
}

void TestWellFacts::summary()
{
    QFETCH(int, row);
    QFETCH(QString, expected);
    WellFacts f;
    switch (row) {
    case 1:
        f.tieOn = TieOn{1410, 12, 30, 1400, 10, 20};
        // Only the tie-on's measured depth, 1410, appears in the summary; its vertical depth of
        // 1400 and its coordinates do not.
        f.north.survey = AzimuthReference::Magnetic;
        f.north.declination = -4;
        break;
    case 2:
        f.unit = DepthUnit::Feet;
        f.elevation = 82.5;
        break;
    case 3:
        f.north = {AzimuthReference::True, 0, 1.5, OutputNorth::Grid};
        break;
    case 4:
        f.north = {AzimuthReference::Magnetic, 3.25, -0.75, OutputNorth::Grid};
        break;
    case 5:
        // The convergence is named because it is applied, but true north as the output is the
        // default and stays unnamed.
        f.north = {AzimuthReference::Grid, 0, 1.5, OutputNorth::True};
        break;
    case 6:
        // A convergence of 1.5 is set, yet from grid to grid it corrects nothing, so the summary
        // leaves it out.
        f.north = {AzimuthReference::Grid, 0, 1.5, OutputNorth::Grid};
        break;
    default:
        break;
    }
    QCOMPARE(QString::fromStdString(wellFactsSummary(f)), expected);
}

void TestWellFacts::tieOnRules_data()
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    QTest::addColumn<double>("incl");
    QTest::addColumn<double>("azi");
    QTest::addColumn<double>("north");
    QTest::addColumn<QString>("fault");
    QTest::newRow("good") << 30.0 << 45.0 << 10.0 << QString();
    // The limits themselves are allowed: azimuth 360 here, inclination 180 in the next row.
    QTest::newRow("vertical north 360") << 0.0 << 360.0 << 0.0 << QString();
    QTest::newRow("upwards 180") << 180.0 << 0.0 << 0.0 << QString();
    QTest::newRow("inclination above 180")
        << 180.5 << 0.0 << 0.0 << QStringLiteral("连接点井斜必须在0到180之间");
    QTest::newRow("negative inclination")
        << -1.0 << 0.0 << 0.0 << QStringLiteral("连接点井斜必须在0到180之间");
    QTest::newRow("azimuth above 360")
        << 10.0 << 361.0 << 0.0 << QStringLiteral("连接点方位必须在0到360之间");
    QTest::newRow("negative azimuth")
        << 10.0 << -0.5 << 0.0 << QStringLiteral("连接点方位必须在0到360之间");
    // Both angles are in range here, so the fault can only come from the north coordinate that is
    // no number.
    QTest::newRow("no number") << 10.0 << 20.0 << nan << QStringLiteral("连接点的数不对");
}

void TestWellFacts::tieOnRules()
{
    QFETCH(double, incl);
    QFETCH(double, azi);
    QFETCH(double, north);
    QFETCH(QString, fault);
    const TieOn t{1000, incl, azi, 900, north, 0};
    const std::optional<std::string> actual = tieOnFault(t);
    QCOMPARE(actual ? QString::fromStdString(*actual) : QString(), fault);
    // The computation refuses an unusable tie-on before it reads a line.
    WellFacts f;
    f.tieOn = t;
    WellData d;
    CalculationState s;
    // The survey line is valid and lies below the tie-on's 1000 m, so a failure can only come from
    // the tie-on.
    const ComputeResult r = computeWithFacts(d, s, "1100,30,45", "", f);
    QCOMPARE(r.outcome, fault.isEmpty() ? Outcome::Completed : Outcome::Failed);
    if (!fault.isEmpty()) {
        QCOMPARE(r.lineNo, 0);
        QCOMPARE(QString::fromStdString(r.message), fault);
        QCOMPARE(d.stationCount, 0);
    }
}

void TestWellFacts::unusableFacts()
{
    const double inf = std::numeric_limits<double>::infinity();
    WellFacts f;
    f.north.declination = inf;
    QCOMPARE(QString::fromStdString(*wellFactsFault(f)), QStringLiteral("磁偏角或收敛角的数不对"));
    // Each reset leaves a single bad value in the facts, so each message has one possible cause.
    f = {};
    f.north.convergence = std::nan("");
    QCOMPARE(QString::fromStdString(*wellFactsFault(f)), QStringLiteral("磁偏角或收敛角的数不对"));
    f = {};
    f.elevation = -inf;
    QCOMPARE(QString::fromStdString(*wellFactsFault(f)), QStringLiteral("补心海拔的数不对"));
    WellData d;
    CalculationState s;
    // The facts still hold the infinite elevation from the last check, so a valid survey line must
    // fail on them.
    const ComputeResult r = computeWithFacts(d, s, "100,1,1", "", f);
    QCOMPARE(r.outcome, Outcome::Failed);
    QCOMPARE(r.lineNo, 0);
    QVERIFY(!wellFactsFault(WellFacts{}));
}

void TestWellFacts::unitTexts()
{
    QCOMPARE(QString::fromStdString(depthUnitName(DepthUnit::Metres)), QStringLiteral("米"));
    QCOMPARE(QString::fromStdString(depthUnitName(DepthUnit::Feet)), QStringLiteral("英尺"));
    QCOMPARE(depthUnitSymbol(DepthUnit::Feet), std::string("ft"));
    QCOMPARE(QString::fromStdString(lengthHeading("测深", DepthUnit::Metres)),
             QStringLiteral("测深(米)"));
    QCOMPARE(QString::fromStdString(lengthHeading("测深", DepthUnit::Feet)),
             QStringLiteral("测深(英尺)"));
    QCOMPARE(lengthColumn("md", DepthUnit::Metres), std::string("md"));
    QCOMPARE(lengthColumn("md", DepthUnit::Feet), std::string("md_ft"));
    // The dogleg base follows the unit.
    QCOMPARE(doglegBaseFor(DepthUnit::Feet, DoglegBase::Per30m), DoglegBase::Per100ft);
    QCOMPARE(doglegBaseFor(DepthUnit::Metres, DoglegBase::Per30m), DoglegBase::Per30m);
    // A foot base has no place in a well in metres and falls back to 25 m, while a 30 m base is
    // kept.
    QCOMPARE(doglegBaseFor(DepthUnit::Metres, DoglegBase::Per100ft), DoglegBase::Per25m);
    QCOMPARE(doglegColumn(DoglegBase::Per100ft), std::string("dogleg_100ft"));
    QCOMPARE(QString::fromStdString(doglegUnit(DoglegBase::Per100ft)), QStringLiteral("°/100ft"));
    QCOMPARE(QString::fromStdString(doglegHeading(DoglegBase::Per100ft)),
             QStringLiteral("狗腿(度/100ft)"));
    QCOMPARE(QString::fromStdString(maxDoglegLabel(DoglegBase::Per100ft)),
             QStringLiteral("最大狗腿/100ft："));
    // The value held is already per 100 units of depth, so this base shows it unscaled.
    QCOMPARE(doglegPerBase(12.5, DoglegBase::Per100ft), 12.5);
    // The metre bases read as before.
    QCOMPARE(doglegColumn(DoglegBase::Per30m), std::string("dogleg_30m"));
    QCOMPARE(QString::fromStdString(maxDoglegLabel(DoglegBase::Per25m)),
             QStringLiteral("最大狗腿/25："));
}

void TestWellFacts::keys()
{
    for (AzimuthReference r :
         {AzimuthReference::Magnetic, AzimuthReference::True, AzimuthReference::Grid})
        QCOMPARE(azimuthReferenceFromKey(azimuthReferenceKey(r)), r);
    // The round trip above would still pass if both functions changed a key together, so the
    // spelling is pinned here. Keys match exactly: a capital letter or "feet" for "ft" is not
    // recognised.
    QCOMPARE(azimuthReferenceKey(AzimuthReference::Magnetic), std::string("magnetic"));
    QCOMPARE(outputNorthFromKey("grid"), OutputNorth::Grid);
    QCOMPARE(outputNorthFromKey("true"), OutputNorth::True);
    QVERIFY(!outputNorthFromKey("magnetic")); // no well is computed towards magnetic north
    QVERIFY(!azimuthReferenceFromKey("Magnetic"));
    QCOMPARE(depthUnitFromKey("ft"), DepthUnit::Feet);
    QCOMPARE(depthUnitFromKey("m"), DepthUnit::Metres);
    QVERIFY(!depthUnitFromKey("feet"));
}

void TestWellFacts::tieOnAsText_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("reads");
    QTest::newRow("six numbers") << QByteArray("1410,12.5,30,1400.25,-10,20") << true;
    QTest::newRow("blanks around them") << QByteArray(" 1410 , 12.5,30,1400.25, -10 ,20 ") << true;
    QTest::newRow("five") << QByteArray("1410,12.5,30,1400.25,-10") << false;
    QTest::newRow("seven") << QByteArray("1410,12.5,30,1400.25,-10,20,1") << false;
    QTest::newRow("an empty field") << QByteArray("1410,,30,1400.25,-10,20") << false;
    QTest::newRow("an exponent") << QByteArray("1.41e3,12.5,30,1400.25,-10,20") << false;
    // The trailing comma opens a seventh, empty field, which is refused like any wrong count.
    QTest::newRow("a trailing comma") << QByteArray("1410,12.5,30,1400.25,-10,20,") << false;
}

void TestWellFacts::tieOnAsText()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, reads);
    const std::optional<TieOn> t = parseTieOn(text.toStdString());
    QCOMPARE(t.has_value(), reads);
    if (!reads)
        return;
    // One expected value serves both accepted rows, since they differ only in blanks.
    QCOMPARE(*t, (TieOn{1410, 12.5, 30, 1400.25, -10, 20}));
    QCOMPARE(tieOnText(*t), std::string("1410,12.5,30,1400.25,-10,20"));
    // Writing and reading again must give the same tie-on.
    QCOMPARE(parseTieOn(tieOnText(*t)), t);
}

// Worked by hand: build (I2 - I1) 100 / L and turn t 100 / L per 100 units,
// shown per the base (/ 4 for 25 m, * 0.3 for 30 m, as held for 100 ft).
void TestWellFacts::rates_data()
{
    QTest::addColumn<int>("facts"); // 0 none, 1 tie-on, 2 feet, 3 magnetic +15
    QTest::addColumn<int>("base");  // 25 or 30
    QTest::addColumn<int>("station");
    QTest::addColumn<double>("build");
    QTest::addColumn<double>("turn");
    // 1000,10,350 / 1100,12,10 / 1200,11,5 / 1300,0,40 / 1400,3,100
    QTest::newRow("from the wellhead") << 0 << 25 << 0 << 0.25 << 0.0;
    // The turn takes the short way across north: 350 to 10 is +20 degrees, not -340. Over 100 m
    // that is 20 per 100 m, or 5 per 25 m; the build of 2 degrees gives 0.5.
    QTest::newRow("right across north") << 0 << 25 << 1 << 0.5 << 5.0;
    // A negative build is a drop, 12 to 11 degrees, and a negative turn is to the left, 10 to 5
    // degrees: -1 / 4 = -0.25 and -5 / 4 = -1.25.
    QTest::newRow("drop and left") << 0 << 25 << 2 << -0.25 << -1.25;
    // A vertical station has no direction, so the step from azimuth 5 to 40 is not a turn. The
    // build is -11 / 4 = -2.75.
    QTest::newRow("to vertical: no turn") << 0 << 25 << 3 << -2.75 << 0.0;
    QTest::newRow("from vertical: no turn") << 0 << 25 << 4 << 0.75 << 0.0;
    QTest::newRow("per 30 m") << 0 << 30 << 1 << 0.6 << 6.0;
    // The tie-on 900,9,340 starts station 0's segment.
    QTest::newRow("from the tie-on") << 1 << 25 << 0 << 0.25 << 2.5;
    QTest::newRow("after the tie-on") << 1 << 25 << 1 << 0.5 << 5.0;
    // The 25 in this row is overridden by the unit: 2 and 20 degrees over 100 ft are shown as they
    // are.
    QTest::newRow("feet: per 100 ft") << 2 << 25 << 1 << 2.0 << 20.0;
    // 350 and 10 corrected to 5 and 25: the same turn.
    QTest::newRow("corrected") << 3 << 25 << 1 << 0.5 << 5.0;
}

void TestWellFacts::rates()
{
    QFETCH(int, facts);
    QFETCH(int, base);
    QFETCH(int, station);
    QFETCH(double, build);
    QFETCH(double, turn);
    WellFacts f;
    // With this tie-on, station 0 goes from 9 to 10 degrees and from azimuth 340 to 350 over 100
    // m: 0.25 and 2.5 per 25 m. From the vertical wellhead it has no turn at all.
    if (facts == 1)
        f = tieOnAt(900, 9, 340);
    if (facts == 2)
        f.unit = DepthUnit::Feet;
    if (facts == 3)
        f.north = {AzimuthReference::Magnetic, 15, 0, OutputNorth::True};
    const WellData d = computed("1000,10,350\r\n1100,12,10\r\n1200,11,5\r\n1300,0,40\r\n1400,3,100",
                                f, base == 30 ? DoglegBase::Per30m : DoglegBase::Per25m);
    const StationRates r = stationRates(d, static_cast<std::size_t>(station));
    QCOMPARE(r.build, build);
    QCOMPARE(r.turn, turn);
}

void TestWellFacts::pointRatesFollowTheSegment()
{
    const char* text = "1000,10,350\r\n1100,12,10\r\n1200,11,5";
    // Between stations the rates must be the same for every method; only ahead of the last station
    // do the methods part.
    for (SurveyMethod m : AllSurveyMethods) {
        WellData d;
        d.method = m;
        CalculationState s;
        QCOMPARE(computeWithFacts(d, s, text, "", tieOnAt(900, 9, 340)).outcome,
                 Outcome::Completed);
        // A point inside a segment takes the rates of the station that ends it, here station 1. No
        // base is set on this well, and the figures are those per 25 m.
        const StationRates between = pointRates(d, pointAtMd(d, 1050).point);
        QCOMPARE(between.build, 0.5);
        QCOMPARE(between.turn, 5.0);
        // The tie-on has no segment before it, so a point there takes the rates of the one it
        // starts.
        const StationRates tie = pointRates(d, pointAtMd(d, 900).point);
        QCOMPARE(tie.build, 0.25);
        QCOMPARE(tie.turn, 2.5);
        const StationRates ahead = pointRates(d, pointAtMd(d, 1300).point);
        // These two methods carry the hole on in a straight line past the last station, so both
        // rates are 0. The others keep the last segment's curve: -1 / 4 and -5 / 4.
        const bool straight =
            m == SurveyMethod::BalancedTangential || m == SurveyMethod::AverageAngle;
        QCOMPARE(ahead.build, straight ? 0.0 : -0.25);
        QCOMPARE(ahead.turn, straight ? 0.0 : -1.25);
    }
}

void TestWellFacts::subsea()
{
    // A vertical tie-on with vertical stations keeps vertical depth equal to measured depth, so
    // the expected values can be written from the survey.
    WellFacts f = tieOnAt(900, 0, 0);
    WellData d = computed("1000,0,0\r\n1100,0,0", f);
    QVERIFY(!stationSubseaTvd(d, 0)); // no elevation, no subsea depth
    f.elevation = 25.5;
    // The well takes its facts when it is computed, so a new elevation needs a new computation.
    d = computed("1000,0,0\r\n1100,0,0", f);
    // Subsea depth is elevation minus vertical depth, 25.5 - 1000 = -974.5, and so is negative
    // below sea level.
    QCOMPARE(*stationSubseaTvd(d, 0), 25.5 - 1000);
    QCOMPARE(*stationSubseaTvd(d, 1), 25.5 - 1100);
    QCOMPARE(*pointSubseaTvd(d, pointAtMd(d, 1050).point), 25.5 - 1050);
    QCOMPARE(subseaTvd(-12, 100), -112.0); // a depth reference below sea level
}

QTEST_GUILESS_MAIN(TestWellFacts)
#include "test_well_facts.moc"
