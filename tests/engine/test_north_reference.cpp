// North references: the correction of every pair of norths, azimuths brought
// into [0, 360), corrections across north, and a corrected survey against
// the same survey typed with the corrected azimuths.
#include "engine/computation.h"
#include "engine/facts_computation.h"
#include "engine/north_reference.h"

#include <QtTest>

#include <cmath>
#include <cstring>

using namespace norvessa;

Q_DECLARE_METATYPE(norvessa::AzimuthReference)
Q_DECLARE_METATYPE(norvessa::OutputNorth)
Q_DECLARE_METATYPE(norvessa::SurveyMethod)

namespace {

bool sameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

WellFacts magnetic(double declination)
{
    WellFacts f;
    f.north.survey = AzimuthReference::Magnetic;
    f.north.declination = declination;
    return f;
}

} // namespace

class TestNorthReference final : public QObject {
    Q_OBJECT

private slots:
    void correction_data();
    void correction();
    void wrapped_data();
    void wrapped();
    void acrossNorthIsTheTypedTurn_data();
    void acrossNorthIsTheTypedTurn();
    void rotatesThePlan_data();
    void rotatesThePlan();
    void keepsTheTypedAzimuths();
};

// D = -4 (magnetic north 4 degrees west of true), C = 1.5 (grid north 1.5
// degrees east of true): true = magnetic - 4, grid = true - 1.5.
void TestNorthReference::correction_data()
{
    QTest::addColumn<AzimuthReference>("survey");
    QTest::addColumn<OutputNorth>("output");
    QTest::addColumn<double>("expected");
    QTest::newRow("magnetic to true") << AzimuthReference::Magnetic << OutputNorth::True << -4.0;
    QTest::newRow("magnetic to grid") << AzimuthReference::Magnetic << OutputNorth::Grid << -5.5;
    QTest::newRow("true to true") << AzimuthReference::True << OutputNorth::True << 0.0;
    QTest::newRow("true to grid") << AzimuthReference::True << OutputNorth::Grid << -1.5;
    QTest::newRow("grid to true") << AzimuthReference::Grid << OutputNorth::True << 1.5;
    QTest::newRow("grid to grid") << AzimuthReference::Grid << OutputNorth::Grid << 0.0;
}

void TestNorthReference::correction()
{
    QFETCH(AzimuthReference, survey);
    QFETCH(OutputNorth, output);
    QFETCH(double, expected);
    NorthReference n;
    n.survey = survey;
    n.output = output;
    n.declination = -4;
    n.convergence = 1.5;
    QCOMPARE(azimuthCorrection(n), expected);
    QCOMPARE(correctedAzimuth(100, azimuthCorrection(n)), 100 + expected);
}

void TestNorthReference::wrapped_data()
{
    QTest::addColumn<double>("azimuth");
    QTest::addColumn<double>("correction");
    QTest::addColumn<double>("expected");
    QTest::newRow("within") << 345.5 << -4.0 << 341.5;
    QTest::newRow("past 360") << 359.0 << 2.0 << 1.0;
    QTest::newRow("below 0") << 1.0 << -4.0 << 357.0;
    QTest::newRow("north typed 0") << 0.0 << -4.0 << 356.0;
    QTest::newRow("north typed 360") << 360.0 << -4.0 << 356.0;
    QTest::newRow("onto north") << 356.0 << 4.0 << 0.0;
    QTest::newRow("onto north from below") << 4.0 << -4.0 << 0.0;
    QTest::newRow("no correction keeps 360") << 360.0 << 0.0 << 360.0;
    QTest::newRow("a whole turn") << 10.0 << 360.0 << 10.0;
}

void TestNorthReference::wrapped()
{
    QFETCH(double, azimuth);
    QFETCH(double, correction);
    QFETCH(double, expected);
    const double a = correctedAzimuth(azimuth, correction);
    QCOMPARE(a, expected);
    QVERIFY(a >= 0 && (a < 360 || correction == 0));
}

// A correction that takes a segment across north turns it the short way, as
// the same survey typed with the corrected azimuths does, to the last bit:
// 358 and 8 with D = +4 are 2 and 12; 5 and 15 with D = -10 are 355 and 5.
void TestNorthReference::acrossNorthIsTheTypedTurn_data()
{
    QTest::addColumn<SurveyMethod>("method");
    QTest::addColumn<QByteArray>("typed");
    QTest::addColumn<double>("declination");
    QTest::addColumn<QByteArray>("corrected");
    for (SurveyMethod m : AllSurveyMethods) {
        const QByteArray name = QByteArray::fromStdString(methodKey(m));
        QTest::newRow(name + " out of the west") << m << QByteArray("100,10,358\r\n200,12,8") << 4.0
                                                 << QByteArray("100,10,2\r\n200,12,12");
        QTest::newRow(name + " into the west")
            << m << QByteArray("100,10,5\r\n200,12,15\r\n300,12,25") << -10.0
            << QByteArray("100,10,355\r\n200,12,5\r\n300,12,15");
        QTest::newRow(name + " onto north") << m << QByteArray("100,10,350\r\n200,10,356") << 4.0
                                            << QByteArray("100,10,354\r\n200,10,0");
    }
}

void TestNorthReference::acrossNorthIsTheTypedTurn()
{
    QFETCH(SurveyMethod, method);
    QFETCH(QByteArray, typed);
    QFETCH(double, declination);
    QFETCH(QByteArray, corrected);
    WellData expected;
    expected.method = method;
    CalculationState s1;
    QCOMPARE(js(expected, s1, corrected.toStdString(), "").outcome, Outcome::Completed);
    WellData actual;
    actual.method = method;
    CalculationState s2;
    QCOMPARE(computeWithFacts(actual, s2, typed.toStdString(), "", magnetic(declination)).outcome,
             Outcome::Completed);
    for (std::size_t k = 0; k < static_cast<std::size_t>(expected.stationCount); ++k) {
        QVERIFY(sameBits(actual.azi[k], expected.azi[k]));
        QVERIFY(sameBits(actual.tvd[k], expected.tvd[k]));
        QVERIFY(sameBits(actual.north[k], expected.north[k]));
        QVERIFY(sameBits(actual.east[k], expected.east[k]));
        QVERIFY(sameBits(actual.dogleg[k], expected.dogleg[k]));
    }
}

// Correcting every azimuth by c turns the whole plan by c about the
// wellhead: vertical depth, displacement and dogleg stay, north and east
// turn by c (for radius of curvature by c of its own degrees, P = 3.14159;
// the survey stays clear of north, where its rule for crossing north leaves
// a trace of P).
void TestNorthReference::rotatesThePlan_data()
{
    QTest::addColumn<SurveyMethod>("method");
    QTest::addColumn<AzimuthReference>("survey");
    QTest::addColumn<OutputNorth>("output");
    QTest::addColumn<double>("turn"); // the expected correction, worked out by hand
    for (SurveyMethod m : AllSurveyMethods) {
        const QByteArray name = QByteArray::fromStdString(methodKey(m));
        QTest::newRow(name + " magnetic to true")
            << m << AzimuthReference::Magnetic << OutputNorth::True << 7.25;
        QTest::newRow(name + " magnetic to grid")
            << m << AzimuthReference::Magnetic << OutputNorth::Grid << 7.25 - 2.5;
        QTest::newRow(name + " true to grid")
            << m << AzimuthReference::True << OutputNorth::Grid << -2.5;
        QTest::newRow(name + " grid to true")
            << m << AzimuthReference::Grid << OutputNorth::True << 2.5;
    }
}

void TestNorthReference::rotatesThePlan()
{
    QFETCH(SurveyMethod, method);
    QFETCH(AzimuthReference, survey);
    QFETCH(OutputNorth, output);
    QFETCH(double, turn);
    const char* text = "500,2,120\r\n600,5,125\r\n700,9,131\r\n800,14,138\r\n900,18,143\r\n"
                       "1000,22,150\r\n1100,27,155\r\n1200,31,161";
    WellData plain;
    plain.method = method;
    CalculationState s1;
    QCOMPARE(js(plain, s1, text, "").outcome, Outcome::Completed);
    WellFacts facts;
    facts.north = {survey, 7.25, 2.5, output};
    WellData turned;
    turned.method = method;
    CalculationState s2;
    QCOMPARE(computeWithFacts(turned, s2, text, "", facts).outcome, Outcome::Completed);
    for (std::size_t k = 0; k < static_cast<std::size_t>(plain.stationCount); ++k) {
        QVERIFY(std::abs(turned.tvd[k] - plain.tvd[k]) < 1e-9);
        QVERIFY(std::abs(turned.displacement[k] - plain.displacement[k]) < 1e-9);
        QVERIFY(std::abs(turned.dogleg[k] - plain.dogleg[k]) < 1e-9);
        // The plan turns by the correction in the method's own degrees.
        const double pi = method == SurveyMethod::RadiusOfCurvature ? 3.14159 : M_PI;
        const double theta = turn * pi / 180;
        const double n = plain.north[k] * std::cos(theta) - plain.east[k] * std::sin(theta);
        const double e = plain.north[k] * std::sin(theta) + plain.east[k] * std::cos(theta);
        QVERIFY(std::abs(turned.north[k] - n) < 1e-9);
        QVERIFY(std::abs(turned.east[k] - e) < 1e-9);
    }
    // The closure azimuth, which takes 3.14159 for every method, moves by
    // the correction to within its traces of P.
    const std::size_t last = static_cast<std::size_t>(plain.stationCount - 1);
    QVERIFY(std::abs(turned.closureAzi[last] - (plain.closureAzi[last] + turn)) < 1e-4);
}

void TestNorthReference::keepsTheTypedAzimuths()
{
    WellData d;
    CalculationState s;
    QCOMPARE(computeWithFacts(d, s, "100,10,358\r\n200,12,8", "", magnetic(4)).outcome,
             Outcome::Completed);
    QCOMPARE(d.azi, (std::vector<double>{2, 12}));
    QCOMPARE(d.typedAzi, (std::vector<double>{358, 8}));
    QCOMPARE(typedAzimuth(d, 0), 358.0);
    // Without a correction the store holds the survey as typed, as js does.
    QCOMPARE(computeWithFacts(d, s, "100,10,360", "", magnetic(0)).outcome, Outcome::Completed);
    QCOMPARE(d.azi, (std::vector<double>{360}));
    QVERIFY(d.typedAzi.empty());
    QCOMPARE(typedAzimuth(d, 0), 360.0);
    // js computes without facts and says so in the store.
    QCOMPARE(computeWithFacts(d, s, "100,10,358", "", magnetic(4)).outcome, Outcome::Completed);
    QCOMPARE(js(d, s, "100,10,358", "").outcome, Outcome::Completed);
    QCOMPARE(d.azi, (std::vector<double>{358}));
    QVERIFY(d.typedAzi.empty());
    QVERIFY(!anyFactSet(d.facts));
}

QTEST_GUILESS_MAIN(TestNorthReference)
#include "test_north_reference.moc"
