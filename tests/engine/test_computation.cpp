// The whole computation js: the store after each outcome, the readouts and the
// summary values.
#include "engine/computation.h"
#include "engine/number_format.h"
#include "engine/summary_values.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <QtTest>

using namespace norvessa;

namespace {

// Runs surveys written as text through js and checks the outcome with its line number and message,
// the WellData store it fills and the readouts it returns. Several tests call js twice on one
// store and state, first with these four stations, so that the second survey shows which stored
// values are replaced and which survive. The parsed survey, the per-station results and the
// summary can each outlive a run that stops early, while the north and east extremes are expected
// back at 0 after an empty survey or a bad line. Two tests skip js and call summarize on a store
// filled by hand.
const char* const FourStations =
    "300,1.5,345.56\r\n400,4.5,245.56\r\n800,10.67,123\r\n1300,16.5,89";

// Expected values are compared as two-decimal text, so a difference that does not change the
// second decimal passes.
QString f2(double v)
{
    return QString::fromStdString(formatFixed2(v));
}

// n stations 10 m apart with a gentle build and turn, all computable.
std::string survey(int n)
{
    // Depths rise by 10 m from 100, so the rule that a depth exceeds the one before holds.
    // Inclination cycles through 1 to 7 and azimuth through 10 to 59, so no station is vertical
    // and no azimuths lie 360 apart. For i = 8 the line is "180,2,18".
    std::string text;
    for (int i = 0; i < n; ++i) {
        text += std::to_string(100 + 10 * i) + "," + std::to_string(1 + i % 7) + "," +
                std::to_string(10 + i % 50) + "\r\n";
    }
    return text;
}

// Every stored value of the meaningful stations, and the store's single values, is finite.
bool storeFinite(const WellData& d)
{
    // stationCount can exceed the slots that exist, as with 250 stations, so it is capped at
    // MaxStations before indexing. The lower clamp comes before the cast, since a negative int
    // would turn into a huge size_t.
    const auto n = std::min<std::size_t>(std::size_t(std::max(d.stationCount, 0)), MaxStations);
    for (std::size_t i = 0; i < n; ++i) {
        for (double v : {d.tvd[i], d.north[i], d.east[i], d.displacement[i], d.closureAzi[i],
                         d.projDisplacement[i], d.dogleg[i], d.segLength[i], d.avgInclRad[i]}) {
            if (!std::isfinite(v)) {
                return false;
            }
        }
    }
    for (double v :
         {d.maxNorth, d.minNorth, d.maxEast, d.minEast, d.maxDisplacement, d.maxDogleg}) {
        if (!std::isfinite(v)) {
            return false;
        }
    }
    return true;
}

} // namespace

class TestComputation final : public QObject {
    Q_OBJECT

private slots:
    void fourStationExample();
    void fourStationSummary();
    void verticalSurvey();
    void onlySpaces();
    void emptySurvey();
    void badLineKeepsPreviousSurvey();
    void calculationFailureKeepsNewSurvey();
    void capacity_data();
    void capacity();
    void hundredThousandStations();
    void shorterSurveyLeavesHigherSlots();
    void firstStationDogleg_data();
    void firstStationDogleg();
    void tieBreaks();
    void summaryMatchesDirectPass();
    void nonFiniteNeverStored_data();
    void nonFiniteNeverStored();
    void message();
};

void TestComputation::fourStationExample()
{
    WellData d;
    CalculationState s;
    const ComputeResult r = js(d, s, FourStations, "X-1");
    QCOMPARE(r.outcome, Outcome::Completed);
    QCOMPARE(d.wellNo, std::string("X-1"));
    QCOMPARE(d.stationCount, 4);
    struct Row {
        const char *tvd, *north, *east, *disp, *closure, *dogleg;
    };
    // One row per station in survey order, written as f2 shows the values. North is negative from
    // the third station on because the azimuth has turned from 345.56 to 123 by then.
    const Row expected[] = {
        // Station 0's dogleg: 1.5 degrees over its own 300 m, 0.50 per 100 m.
        {"299.97", "3.80", "-0.98", "3.93", "345.56", "0.50"},
        {"399.82", "5.78", "-5.12", "7.73", "318.47", "6.03"},
        {"796.13", "-37.37", "-8.35", "38.29", "192.60", "4.33"},
        {"1281.93", "-69.25", "102.84", "123.99", "123.95", "1.98"},
    };
    for (int i = 0; i < 4; ++i) {
        const Row& e = expected[i];
        QCOMPARE(f2(d.tvd[i]), QString(e.tvd));
        QCOMPARE(f2(d.north[i]), QString(e.north));
        QCOMPARE(f2(d.east[i]), QString(e.east));
        QCOMPARE(f2(d.displacement[i]), QString(e.disp));
        QCOMPARE(f2(d.closureAzi[i]), QString(e.closure));
        QCOMPARE(f2(d.dogleg[i]), QString(e.dogleg));
        // Reference azimuth 0: the projection is the north coordinate up to traces of P.
        QVERIFY(std::abs(d.projDisplacement[i] - d.north[i]) < 0.01);
    }
    // Differences of neighbouring depths: 400 - 300 and 1300 - 800.
    QCOMPARE(d.segLength[1], 100.0);
    QCOMPARE(d.segLength[3], 500.0);
}

void TestComputation::fourStationSummary()
{
    WellData d;
    CalculationState s;
    const ComputeResult r = js(d, s, FourStations, "");
    // The two maxima are kept differently: the displacement is stored already rounded to two
    // decimals, the dogleg unrounded.
    QCOMPARE(d.maxDisplacement, 123.99);
    QCOMPARE(d.maxDogleg, d.dogleg[1]); // the station's own value
    QCOMPARE(f2(d.maxNorth), QString("5.78"));
    QCOMPARE(f2(d.minNorth), QString("-69.25"));
    QCOMPARE(f2(d.maxEast), QString("102.84"));
    QCOMPARE(f2(d.minEast), QString("-8.35"));
    QCOMPARE(r.readouts.maxDisplacement, std::string("123.99"));
    QCOMPARE(r.readouts.maxDisplacementMd, std::string("1300.00"));
    // The readout is per 25 m, a quarter of the stored rate per 100 m: about 6.03 / 4 = 1.5075,
    // shown as 1.51.
    QCOMPARE(r.readouts.maxDogleg25, std::string("1.51"));
    QCOMPARE(r.readouts.maxDoglegMd, std::string("400.00"));
}

void TestComputation::verticalSurvey()
{
    WellData d;
    CalculationState s;
    // The azimuths differ on purpose: with every inclination 0 they must have no effect on
    // position, closure or dogleg.
    const ComputeResult r = js(d, s, "100,0,30\r\n250,0,0\r\n400,0,200", "");
    QCOMPARE(r.outcome, Outcome::Completed);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(d.tvd[i], d.md[i]);
        // QCOMPARE on doubles allows a relative tolerance, which vanishes against 0, so these
        // checks demand exactly 0 and not merely a tiny remainder.
        QCOMPARE(d.north[i], 0.0);
        QCOMPARE(d.east[i], 0.0);
        QCOMPARE(d.displacement[i], 0.0);
        QCOMPARE(d.closureAzi[i], 0.0);
        QCOMPARE(d.dogleg[i], 0.0);
    }
    // The displacement readout drops trailing zeros and reads "0", while the dogleg and depth
    // readouts keep two decimals.
    QCOMPARE(r.readouts.maxDisplacement, std::string("0"));
    QCOMPARE(r.readouts.maxDogleg25, std::string("0.00"));
    // No station rises above the starting maximum of 0, so the depth shown falls back to that of
    // station 0.
    QCOMPARE(r.readouts.maxDisplacementMd, std::string("100.00"));
    QCOMPARE(r.readouts.maxDoglegMd, std::string("100.00"));
}

void TestComputation::onlySpaces()
{
    WellData d;
    CalculationState s;
    // Fills the store first, so the zeros below prove a reset and not just a fresh WellData.
    js(d, s, FourStations, "");
    const ComputeResult r = js(d, s, "    ", "");
    // Spaces count as a survey without stations and complete, clearing the summary. A text of
    // length 0 takes the EmptySurvey path instead and leaves the previous survey in place.
    QCOMPARE(r.outcome, Outcome::Completed);
    QCOMPARE(d.stationCount, 0);
    QVERIFY(d.md.empty());
    QCOMPARE(d.maxDisplacement, 0.0);
    QCOMPARE(d.maxDogleg, 0.0);
    QCOMPARE(d.maxNorth, 0.0);
    QCOMPARE(d.minEast, 0.0);
    QCOMPARE(r.readouts.maxDisplacement, std::string("0"));
    // With no stations there is no station 0 to fall back on, so the depths read 0.00.
    QCOMPARE(r.readouts.maxDisplacementMd, std::string("0.00"));
    QCOMPARE(r.readouts.maxDogleg25, std::string("0.00"));
    QCOMPARE(r.readouts.maxDoglegMd, std::string("0.00"));
}

void TestComputation::emptySurvey()
{
    WellData d;
    CalculationState s;
    js(d, s, FourStations, "old");
    const ComputeResult r = js(d, s, "", "new");
    QCOMPARE(r.outcome, Outcome::EmptySurvey);
    QVERIFY(r.message.empty());
    // The well number is taken over even though the survey is not. The four stations and their
    // largest displacement stay, but the four extremes are reset.
    QCOMPARE(d.wellNo, std::string("new"));
    QCOMPARE(d.stationCount, 4);
    QCOMPARE(d.maxDisplacement, 123.99);
    QCOMPARE(d.maxNorth, 0.0);
    QCOMPARE(d.minNorth, 0.0);
    QCOMPARE(d.maxEast, 0.0);
    QCOMPARE(d.minEast, 0.0);
}

void TestComputation::badLineKeepsPreviousSurvey()
{
    WellData d;
    CalculationState s;
    js(d, s, FourStations, "old");
    const WellData before = d;
    const ComputeResult r = js(d, s, "100,1,2\r\n150,1,2\r\n120,1,2\r\n500,1,2", "new");
    QCOMPARE(r.outcome, Outcome::Failed);
    QCOMPARE(r.lineNo, 3);
    QCOMPARE(r.message, std::string("输入错误：第3行有错\n井深必须大于上一行的井深"));
    QCOMPARE(d.wellNo, std::string("new"));
    QCOMPARE(d.md, before.md);
    QCOMPARE(d.incl, before.incl);
    QCOMPARE(d.azi, before.azi);
    QCOMPARE(d.stationCount, 4);
    // The == operators compare the doubles exactly, unlike QCOMPARE on single doubles.
    QVERIFY(d.tvd == before.tvd && d.north == before.north && d.dogleg == before.dogleg);
    QCOMPARE(d.maxDisplacement, before.maxDisplacement);
    QCOMPARE(d.maxDogleg, before.maxDogleg);
    QCOMPARE(d.maxNorth, 0.0);
    QCOMPARE(d.minNorth, 0.0);
    QCOMPARE(d.maxEast, 0.0);
    QCOMPARE(d.minEast, 0.0);
}

void TestComputation::calculationFailureKeepsNewSurvey()
{
    WellData d;
    CalculationState s;
    js(d, s, FourStations, "");
    const WellData before = d;
    // A build of 1.7e308 m: 180 L overflows.
    const ComputeResult r = js(d, s, "100,5,10\r\n1.7e308,6,10\r\n1.75e308,6,10", "");
    QCOMPARE(r.outcome, Outcome::Failed);
    // The failing segment's own line, not the last line of the text.
    QCOMPARE(r.lineNo, 2);
    QCOMPARE(r.message, std::string("输入错误：第2行有错\n无法计算这一段"));
    QCOMPARE(d.stationCount, 3);
    QCOMPARE(d.md, (std::vector<double>{100, 1.7e308, 1.75e308}));
    QCOMPARE(f2(d.tvd[0]), QString("99.87")); // station 0 recomputed
    // with its closure and projection: due 10 degrees, 4.36 m out
    QCOMPARE(f2(d.closureAzi[0]), QString("10.00"));
    QCOMPARE(f2(d.projDisplacement[0]), QString("4.29"));
    QCOMPARE(d.tvd[1], before.tvd[1]); // the failing station writes nothing
    QCOMPARE(d.north[1], before.north[1]);
    QCOMPARE(d.segLength[1], before.segLength[1]);
    QCOMPARE(d.closureAzi[1], before.closureAzi[1]);
    QCOMPARE(d.projDisplacement[1], before.projDisplacement[1]);
    QCOMPARE(d.tvd[2], before.tvd[2]);
    QCOMPARE(d.maxDisplacement, before.maxDisplacement);
    QCOMPARE(d.maxDogleg, before.maxDogleg);
    QCOMPARE(d.maxNorth, 0.0);
    QVERIFY(storeFinite(d));
}

void TestComputation::capacity_data()
{
    QTest::addColumn<int>("stations");
    QTest::newRow("99,999") << 99'999;
    QTest::newRow("100,000 completes") << 100'000;
    QTest::newRow("100,001 fails") << 100'001;
    QTest::newRow("100,050 fails") << 100'050;
}

void TestComputation::capacity()
{
    QFETCH(int, stations);
    WellData d;
    CalculationState s;
    js(d, s, FourStations, "");
    const ComputeResult r = js(d, s, survey(stations), "");
    QCOMPARE(d.stationCount, stations);
    // Stations past the capacity are counted, not kept.
    QCOMPARE(int(d.md.size()), std::min(stations, MaxStations));
    if (stations <= MaxStations) {
        QCOMPARE(r.outcome, Outcome::Completed);
        QCOMPARE(d.md[size_t(stations - 1)], 100.0 + 10 * (stations - 1));
    } else {
        QCOMPARE(r.outcome, Outcome::Failed);
        QCOMPARE(r.lineNo, stations);
        QCOMPARE(r.message, "输入错误：第" + std::to_string(stations) + "行有错\n测点超过100000个");
        QCOMPARE(d.maxDisplacement, 123.99); // the summary of the previous survey stays
        // Stations 0 to 99,999 were computed before the stop.
        const auto last = std::size_t(MaxStations - 1);
        QVERIFY(d.tvd[last] > d.tvd[last - 1] && d.tvd[last] < d.md[last]);
    }
    QVERIFY(storeFinite(d));
}

// 100,000 stations every 10 m at 60 degrees due east: the first builds from
// the vertical wellhead along its arc, every later one runs straight. The
// values are the closed forms of the two pieces (with the engine's 3.14159
// for pi), within the rounding of 100,000 sums.
void TestComputation::hundredThousandStations()
{
    std::string text;
    for (int k = 1; k <= MaxStations; ++k)
        text += std::to_string(10 * k) + ",60,90\r\n";
    WellData d;
    CalculationState s;
    const ComputeResult r = js(d, s, text, "H");
    QCOMPARE(r.outcome, Outcome::Completed);
    QCOMPARE(d.stationCount, MaxStations);
    const double p = 3.14159;
    const double i = 60 * p / 180;
    const double a = 90 * p / 180; // not quite east: cos(a) is 1.3e-6
    const double flat = 10 * (1 - std::cos(i)) / i + 10.0 * (MaxStations - 1) * std::sin(i);
    const auto last = std::size_t(MaxStations - 1);
    QVERIFY(std::abs(d.tvd[last] -
                     (10 * std::sin(i) / i + 10.0 * (MaxStations - 1) * std::cos(i))) < 1e-5);
    QVERIFY(std::abs(d.east[last] - flat * std::sin(a)) < 1e-5);
    QVERIFY(std::abs(d.north[last] - flat * std::cos(a)) < 1e-5);
    QCOMPARE(r.readouts.maxDisplacementMd, std::string("1000000.00"));
    QCOMPARE(d.maxDisplacement, std::round(flat * 100) / 100);
}

void TestComputation::shorterSurveyLeavesHigherSlots()
{
    WellData d;
    CalculationState s;
    QCOMPARE(js(d, s, survey(10), "").outcome, Outcome::Completed);
    // Copied before the second run, which overwrites the low slots of the same array.
    const StationArray tvd = d.tvd;
    QCOMPARE(js(d, s, "1000,3,3\r\n1100,4,4\r\n1200,5,5\r\n1300,6,6\r\n1400,7,7", "").outcome,
             Outcome::Completed);
    QCOMPARE(d.stationCount, 5);
    // Slot 4 went from a depth of 140 m to 1400 m, which proves the second survey was really
    // stored.
    QVERIFY(d.tvd[4] != tvd[4]);
    // Slots past stationCount are not cleared. Whoever reads the arrays must stop at the count, or
    // old stations are taken for current ones.
    for (int i = 5; i < 10; ++i) {
        QCOMPARE(d.tvd[size_t(i)], tvd[size_t(i)]);
    }
}

void TestComputation::firstStationDogleg_data()
{
    // Station 0's dogleg is the build from the vertical wellhead over its own
    // depth, per 100 m: I0 * 100 / md(0); 0 when md(0) <= 0.
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("dogleg0");
    QTest::addColumn<QString>("maxDogleg25");
    QTest::addColumn<QString>("maxDoglegMd");
    // A tie-in at 1000 m that built 30 degrees: 3 per 100 m, 0.75 per 25 m.
    QTest::newRow("tie-in") << QByteArray("1000,30,0") << "3.00"
                            << "0.75"
                            << "1000.00";
    // 8 degrees over 100 m beats the later segments (about 1.04 per 100 m).
    QTest::newRow("largest at station 0")
        << QByteArray("100,8,10\r\n200,9,12\r\n300,10,14\r\n") << "8.00"
        << "2.00"
        << "100.00";
    // The later build of 1 degree per 100 m is larger than 10 over 2000 m.
    QTest::newRow("deep first station") << QByteArray("2000,10,45\r\n2100,11,45") << "0.50"
                                        << "0.25"
                                        << "2100.00";
    // Station 0 gets 0 instead of a division by its depth of 0. The maximum then comes from the
    // next segment: 1 degree over 100 m, a quarter of which is 0.25.
    QTest::newRow("depth 0") << QByteArray("0,5,10\r\n100,6,10") << "0.00"
                             << "0.25"
                             << "100.00";
    // 1 degree over 150 m: 0.667 per 100 m, 0.17 per 25 m.
    QTest::newRow("negative depth") << QByteArray("-50,5,10\r\n100,6,10") << "0.00"
                                    << "0.17"
                                    << "100.00";
    // Every dogleg is 0, so the depth shown is station 0's own.
    QTest::newRow("vertical") << QByteArray("500,0,120") << "0.00"
                              << "0.00"
                              << "500.00";
}

void TestComputation::firstStationDogleg()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, dogleg0);
    QFETCH(QString, maxDogleg25);
    QFETCH(QString, maxDoglegMd);
    WellData d;
    CalculationState s;
    const ComputeResult r = js(d, s, std::string_view(text.constData(), size_t(text.size())), "");
    QCOMPARE(r.outcome, Outcome::Completed);
    QCOMPARE(f2(d.dogleg[0]), dogleg0);
    QCOMPARE(QString::fromStdString(r.readouts.maxDogleg25), maxDogleg25);
    QCOMPARE(QString::fromStdString(r.readouts.maxDoglegMd), maxDoglegMd);
}

void TestComputation::tieBreaks()
{
    // The running maximum is held rounded while stations compare unrounded.
    WellData d;
    d.stationCount = 4;
    d.md = {10, 20, 30, 40};
    sizeResults(d);
    d.displacement[0] = 1.004;
    d.displacement[1] = 1.003; // above the rounded 1.00: takes the station
    d.displacement[2] = 1.0;   // equal: does not
    d.displacement[3] = 0.5;
    d.dogleg[0] = 3;
    d.dogleg[1] = 5;
    d.dogleg[2] = 5; // equal to the first largest: the first keeps it
    d.dogleg[3] = 4.994;
    d.north[2] = -7;
    d.east[3] = 2;
    const Readouts r = summarize(d);
    QCOMPARE(d.maxDisplacement, 1.0);
    QCOMPARE(r.maxDisplacement, std::string("1"));
    QCOMPARE(r.maxDisplacementMd, std::string("20.00"));
    QCOMPARE(d.maxDogleg, 5.0);
    QCOMPARE(r.maxDoglegMd, std::string("20.00"));
    QCOMPARE(r.maxDogleg25, std::string("1.25"));
    QCOMPARE(d.minNorth, -7.0);
    QCOMPARE(d.maxNorth, 0.0); // the wellhead
    QCOMPARE(d.maxEast, 2.0);
    QCOMPARE(d.minEast, 0.0);

    // The largest dogleg is rounded once, after dividing by 4, as its row is:
    // 176.9396 / 4 = 44.2349 shows 44.23 (rounding to 176.94 first would give
    // 44.235 and 44.24).
    d.stationCount = 1;
    d.displacement[0] = 12.3049;
    d.dogleg[0] = 176.9396;
    const Readouts r2 = summarize(d);
    QCOMPARE(d.maxDisplacement, 12.3);
    QCOMPARE(r2.maxDisplacement, std::string("12.3"));
    QCOMPARE(d.maxDogleg, 176.9396);
    QCOMPARE(r2.maxDogleg25, std::string("44.23"));
}

void TestComputation::summaryMatchesDirectPass()
{
    // The pass puts off rounding its running maxima; it must pick the same
    // stations and values as rounding at every step. Values are drawn close
    // together (a few hundredths apart) so near-ties are frequent.
    QRandomGenerator rng(7);
    for (int round = 0; round < 2000; ++round) {
        WellData d;
        d.stationCount = 1 + int(rng.bounded(250));
        d.md.resize(size_t(d.stationCount));
        sizeResults(d);
        const double base = rng.bounded(2) ? 1.0 : 12345.0;
        for (size_t i = 0; i < size_t(d.stationCount); ++i) {
            d.md[i] = double(i + 1);
            d.displacement[i] =
                base + double(rng.bounded(40)) * 0.0025 + rng.generateDouble() * 1e-3;
            d.dogleg[i] = double(rng.bounded(600)) * 0.001;
        }
        double maxDisp = 0;
        double maxDog = 0;
        size_t dispAt = 0;
        size_t dogAt = 0;
        for (size_t i = 0; i < size_t(d.stationCount); ++i) {
            if (d.displacement[i] > maxDisp) {
                maxDisp = roundTo2(d.displacement[i]);
                dispAt = i;
            }
            if (d.dogleg[i] > maxDog) {
                maxDog = roundTo2(d.dogleg[i]);
                dogAt = i;
            }
        }
        const Readouts r = summarize(d);
        QCOMPARE(d.maxDisplacement, maxDisp);
        QVERIFY(maxDog == 0 || d.dogleg[dogAt] > 0);
        QCOMPARE(d.maxDogleg, d.dogleg[dogAt]);
        QCOMPARE(r.maxDogleg25, formatFixed2(d.dogleg[dogAt] / 4));
        QCOMPARE(r.maxDisplacementMd, formatFixed2(d.md[dispAt]));
        QCOMPARE(r.maxDoglegMd, formatFixed2(d.md[dogAt]));
    }
}

void TestComputation::nonFiniteNeverStored_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("failLine");
    QTest::addColumn<QString>("reason");
    // failLine 0: completes.
    const QString tooLarge = "数字太大";
    const QString cannot = "无法计算这一段";
    QTest::newRow("depth too large") << QByteArray("100,1,2\r\n1e400,1,2") << 2 << tooLarge;
    QTest::newRow("inclination too large") << QByteArray("100,1e309,2") << 1 << tooLarge;
    QTest::newRow("azimuth too large") << QByteArray("100,1,-1e309") << 1 << tooLarge;
    // The line named is the failing station's own.
    QTest::newRow("segment length overflows")
        << QByteArray("-1.7e308,0,2\r\n1.7e308,2,3") << 2 << cannot;
    QTest::newRow("straight segment overflows")
        << QByteArray("0,90,45\r\n1e154,90,45\r\n1e155,90,45\r\n2e155,90,45") << 3 << cannot;
    QTest::newRow("first station overflows") << QByteArray("1.7e308,1e-300,2") << 1 << cannot;
    QTest::newRow("huge but finite") << QByteArray("1e150,1,2\r\n2e150,2,3") << 0 << QString();
    QTest::newRow("displacement overflows")
        << QByteArray("1e150,1,2\r\n1e158,1,3\r\n2e158,1,3") << 2 << cannot;
    QTest::newRow("first displacement overflows") << QByteArray("1e300,1,2") << 1 << cannot;
    // A build over a segment of 1e-310 m is beyond any rate a double holds.
    QTest::newRow("dogleg overflows") << QByteArray("0,1,2\r\n1e-310,179,2") << 2 << cannot;
    // An azimuth below 0 (whose sine might have no value) is a bad line.
    const QString belowZero = "方位不能小于0";
    QTest::newRow("huge negative azimuth")
        << QByteArray("100,3,-1.7e308\r\n200,4,360") << 1 << belowZero;
    QTest::newRow("huge negative azimuth, later")
        << QByteArray("100,3,10\r\n200,4,-1.7e308") << 2 << belowZero;
    // 0 and 360 are one direction: no turn to divide by.
    QTest::newRow("case f 360 apart computes")
        << QByteArray("100,5,0\r\n200,6,360") << 0 << QString();
    QTest::newRow("case e 360 apart computes")
        << QByteArray("100,0,0\r\n200,5,360") << 0 << QString();
    QTest::newRow("case d 360 apart computes")
        << QByteArray("100,5,360\r\n200,0,0") << 0 << QString();
    QTest::newRow("underflow reads 0") << QByteArray("1e-400,1,2") << 0 << QString();
}

void TestComputation::nonFiniteNeverStored()
{
    QFETCH(QByteArray, text);
    QFETCH(int, failLine);
    QFETCH(QString, reason);
    WellData d;
    CalculationState s;
    const ComputeResult r = js(d, s, std::string_view(text.constData(), size_t(text.size())), "");
    // Checked before the outcome, so it covers failed runs as well as completed ones.
    QVERIFY(storeFinite(d));
    // The state outlives the call and is passed to the next one, so a non-finite value must not
    // remain there either.
    QVERIFY(std::isfinite(s.aziDelta));
    if (failLine == 0) {
        QCOMPARE(r.outcome, Outcome::Completed);
    } else {
        QCOMPARE(r.outcome, Outcome::Failed);
        QCOMPARE(r.lineNo, failLine);
        QCOMPARE(QString::fromStdString(r.message),
                 QString("输入错误：第%1行有错\n%2").arg(failLine).arg(reason));
    }
}

void TestComputation::message()
{
    QCOMPARE(inputErrorMessage(3), std::string("输入错误：第3行有错"));
    QCOMPARE(inputErrorMessage(1234), std::string("输入错误：第1234行有错"));
    QCOMPARE(inputErrorMessage(31, SurveyLineFault::EmptyLine),
             std::string("输入错误：第31行有错\n空行"));
    // A fault of None adds no second line, the same as leaving the argument out.
    QCOMPARE(inputErrorMessage(7, SurveyLineFault::None), std::string("输入错误：第7行有错"));
}

// Runs without a GUI application, so no display is needed. The .moc include below is required
// because the Q_OBJECT class is defined in a .cpp.
QTEST_GUILESS_MAIN(TestComputation)
#include "test_computation.moc"
