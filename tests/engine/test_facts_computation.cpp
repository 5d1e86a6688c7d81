// The computation with the well's facts: nothing set changes nothing, to the
// last bit; a tie-on, alone and with a declination, in metres and in feet,
// worked by hand; the lines a tie-on refuses; the query from a tie-on; and a
// well cut at a station and continued from it as the tie-on.
#include "engine/computation.h"
#include "engine/facts_computation.h"
#include "engine/number_format.h"
#include "engine/roc_calculation.h"
#include "engine/station_table.h"
#include "engine/well_query.h"

#include <QtTest>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

using namespace norvessa;

Q_DECLARE_METATYPE(norvessa::SurveyMethod)

namespace {

constexpr double Pi = 3.14159265358979323846;

double rad(double degrees)
{
    return degrees * Pi / 180;
}

bool near(double actual, double expected, double tolerance)
{
    return std::abs(actual - expected) <= tolerance;
}

// Surveys of every kind of segment: the design's example, vertical, across
// north, holds and builds and a return to vertical, north typed 0 and 360, a
// first station at or above the wellhead and a well past horizontal, a turn
// of 180, and 201 stations of a deterministic random well.
std::vector<std::string> surveys()
{
    std::vector<std::string> out = {
        "300,1.5,345.56\r\n400,4.5,245.56\r\n800,10.67,123\r\n1300,16.5,89",
        "100,0,0\r\n200,0,45\r\n300,0,360",
        "100,10,350\r\n200,10,10\r\n300,12,355\r\n400,12,5",
        "100,0,45\r\n200,5,45\r\n300,5,45\r\n400,0,200\r\n500,3,100",
        "100,5,0\r\n200,5,360\r\n300,6,0\r\n400,7,360",
        "-50,2,30\r\n0,4,31\r\n1000,95,120\r\n1500,120,130\r\n2000,180,0",
        "1000,30,0\r\n1100,30,180\r\n1200,45,270.5",
    };
    std::uint32_t x = 12345;
    const auto next = [&x] {
        x = x * 1103515245u + 12345u;
        return (x >> 8) % 100000;
    };
    std::string s;
    double md = 0;
    for (int k = 0; k < 201; ++k) {
        md += 1 + next() / 1000.0;
        const double inc = k % 37 == 0 ? 0 : next() / 1000.0 * 1.2;
        const double azi = next() / 100000.0 * 360;
        s += std::to_string(md) + "," + std::to_string(inc) + "," + std::to_string(azi);
        if (k < 200)
            s += "\r\n";
    }
    out.push_back(s);
    return out;
}

// FNV-1a over the bytes of every value.
struct Fingerprint {
    std::uint64_t h = 1469598103934665603ull;
    void add(double v)
    {
        unsigned char b[sizeof v];
        std::memcpy(b, &v, sizeof v);
        for (unsigned char c : b) {
            h ^= c;
            h *= 1099511628211ull;
        }
    }
    void add(const std::string& text)
    {
        for (unsigned char c : text) {
            h ^= c;
            h *= 1099511628211ull;
        }
    }
};

void addComputed(Fingerprint& f, const WellData& d, const ComputeResult& r)
{
    f.add(static_cast<double>(r.outcome == Outcome::Completed));
    for (int k = 0; k < d.stationCount && k < MaxStations; ++k) {
        const auto i = static_cast<std::size_t>(k);
        for (double v : {d.md[i], d.incl[i], d.azi[i], d.tvd[i], d.north[i], d.east[i],
                         d.displacement[i], d.closureAzi[i], d.projDisplacement[i], d.dogleg[i]})
            f.add(v);
        if (k > 0) {
            f.add(d.segLength[i]);
            f.add(d.avgInclRad[i]);
        }
    }
    for (double v : {d.maxNorth, d.minNorth, d.maxEast, d.minEast, d.maxDisplacement, d.maxDogleg})
        f.add(v);
    f.add(r.readouts.maxDisplacement + "|" + r.readouts.maxDisplacementMd + "|" +
          r.readouts.maxDogleg25 + "|" + r.readouts.maxDoglegMd);
}

bool sameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

bool sameArrays(const StationArray& a, const StationArray& b)
{
    return std::memcmp(a.data(), b.data(), sizeof(double) * a.size()) == 0;
}

ComputeResult computeFacts(WellData& d, const char* text, const WellFacts& facts,
                           SurveyMethod method = SurveyMethod::MinimumCurvature)
{
    d.method = method;
    CalculationState s;
    return computeWithFacts(d, s, text, "", facts);
}

WellFacts tieOn(const TieOn& t)
{
    WellFacts f;
    f.tieOn = t;
    return f;
}

// A position and direction of an independent minimum-curvature well.
struct Station {
    double md, incl, azi, tvd, north, east;
};

// Minimum curvature as a textbook writes it, with pi: from the wellhead
// (vertical at md 0 with the first station's azimuth) station by station.
std::vector<Station> minimumCurvature(const std::vector<Station>& survey)
{
    std::vector<Station> out;
    Station prev{0, 0, survey.front().azi, 0, 0, 0};
    for (Station s : survey) {
        const double i1 = rad(prev.incl), a1 = rad(prev.azi);
        const double i2 = rad(s.incl), a2 = rad(s.azi);
        const double l = s.md - prev.md;
        const double beta =
            std::acos(std::cos(i2 - i1) - std::sin(i1) * std::sin(i2) * (1 - std::cos(a2 - a1)));
        const double rf = beta < 1e-9 ? 1 : 2 / beta * std::tan(beta / 2);
        s.north =
            prev.north + l / 2 * (std::sin(i1) * std::cos(a1) + std::sin(i2) * std::cos(a2)) * rf;
        s.east =
            prev.east + l / 2 * (std::sin(i1) * std::sin(a1) + std::sin(i2) * std::sin(a2)) * rf;
        s.tvd = prev.tvd + l / 2 * (std::cos(i1) + std::cos(i2)) * rf;
        out.push_back(s);
        prev = s;
    }
    return out;
}

std::string surveyText(const std::vector<Station>& stations, std::size_t from)
{
    std::string text;
    for (std::size_t k = from; k < stations.size(); ++k) {
        if (!text.empty())
            text += "\r\n";
        text += formatRoundTrip(stations[k].md) + "," + formatRoundTrip(stations[k].incl) + "," +
                formatRoundTrip(stations[k].azi);
    }
    return text;
}

// A well of twelve stations, building from 2 to 38 degrees while it turns
// from 120 to 178.
std::vector<Station> ownWell()
{
    const double incl[] = {2, 5, 9, 14, 18, 22, 27, 31, 34, 36, 37, 38};
    const double azi[] = {120, 125, 131, 138, 143, 150, 155, 161, 166, 170, 175, 178};
    std::vector<Station> s;
    for (int k = 0; k < 12; ++k)
        s.push_back({500.0 + 100 * k + (k % 3) * 7.5, incl[k], azi[k], 0, 0, 0});
    return s;
}

} // namespace

class TestFactsComputation final : public QObject {
    Q_OBJECT

private slots:
    void noFactChangesNothing();
    void tieOnHandWorked_data();
    void tieOnHandWorked();
    void tieOnWithDeclination();
    void feetWithTieOn();
    void linesAtOrAboveTieOn_data();
    void linesAtOrAboveTieOn();
    void queryFromTieOn();
    void tableFromTieOn();
    void cutAndContinue_data();
    void cutAndContinue();
};

// Every survey through every method, by js and by the computation with no
// fact set: every value of the store and every readout the same to the last
// bit, and the same as the release before the facts.
void TestFactsComputation::noFactChangesNothing()
{
    Fingerprint withoutFacts;
    Fingerprint withNoFacts;
    for (SurveyMethod method : AllSurveyMethods) {
        for (const std::string& text : surveys()) {
            auto a = std::make_unique<WellData>();
            auto b = std::make_unique<WellData>();
            a->method = method;
            b->method = method;
            CalculationState sa;
            CalculationState sb;
            const ComputeResult ra = js(*a, sa, text, "W");
            const ComputeResult rb = computeWithFacts(*b, sb, text, "W", WellFacts{});
            QCOMPARE(rb.outcome, ra.outcome);
            QCOMPARE(rb.message, ra.message);
            QCOMPARE(rb.readouts.maxDisplacement, ra.readouts.maxDisplacement);
            QCOMPARE(rb.readouts.maxDisplacementMd, ra.readouts.maxDisplacementMd);
            QCOMPARE(rb.readouts.maxDogleg25, ra.readouts.maxDogleg25);
            QCOMPARE(rb.readouts.maxDoglegMd, ra.readouts.maxDoglegMd);
            QCOMPARE(b->stationCount, a->stationCount);
            QCOMPARE(b->doglegBase, a->doglegBase);
            QVERIFY(b->md == a->md && b->incl == a->incl);
            QVERIFY(b->azi.size() == a->azi.size() &&
                    std::memcmp(b->azi.data(), a->azi.data(), sizeof(double) * a->azi.size()) == 0);
            QVERIFY(b->typedAzi.empty());
            for (const auto field :
                 {&WellData::tvd, &WellData::north, &WellData::east, &WellData::displacement,
                  &WellData::closureAzi, &WellData::projDisplacement, &WellData::dogleg,
                  &WellData::segLength, &WellData::avgInclRad})
                QVERIFY(sameArrays(*b.*field, *a.*field));
            for (const auto field :
                 {&WellData::maxNorth, &WellData::minNorth, &WellData::maxEast, &WellData::minEast,
                  &WellData::maxDisplacement, &WellData::maxDogleg})
                QVERIFY(sameBits(*b.*field, *a.*field));
            addComputed(withoutFacts, *a, ra);
            addComputed(withNoFacts, *b, rb);
            // The query sees the same well.
            if (ra.outcome == Outcome::Completed) {
                const double last = a->md[static_cast<std::size_t>(a->stationCount - 1)];
                for (double md : {a->md[0] / 2, last - 0.37, last + 55.5}) {
                    const PointQuery qa = pointAtMd(*a, md);
                    const PointQuery qb = pointAtMd(*b, md);
                    QCOMPARE(qb.failure, qa.failure);
                    QVERIFY(sameBits(qb.point.tvd, qa.point.tvd));
                    QVERIFY(sameBits(qb.point.north, qa.point.north));
                    QVERIFY(sameBits(qb.point.east, qa.point.east));
                }
            }
        }
    }
    // Every bit of every value above, taken together.
    QCOMPARE(withNoFacts.h, withoutFacts.h);
}

// One segment from the tie-on 1000, 30, 45 at tvd 900, 200 north and 200
// east, worked by hand: a hold adds 100 (sin 30 cos 45, sin 30 sin 45,
// cos 30) by every method (with P = 3.14159 for radius of curvature); a
// build in one plane adds R (sin I2 - sin I1) down and R (cos I1 - cos I2)
// along its azimuth, R = L / b.
void TestFactsComputation::tieOnHandWorked_data()
{
    QTest::addColumn<SurveyMethod>("method");
    QTest::addColumn<QByteArray>("survey");
    QTest::addColumn<double>("tvd");
    QTest::addColumn<double>("north");
    QTest::addColumn<double>("east");
    QTest::addColumn<double>("dogleg"); // per 100 m
    const double p = 3.14159;
    for (SurveyMethod m : AllSurveyMethods) {
        const bool roc = m == SurveyMethod::RadiusOfCurvature;
        const double c30 = roc ? std::cos(30 * p / 180) : std::cos(rad(30));
        const double s30 = roc ? std::sin(30 * p / 180) : std::sin(rad(30));
        const double s45 = roc ? std::sin(45 * p / 180) : std::sin(rad(45));
        const double c45 = roc ? std::cos(45 * p / 180) : std::cos(rad(45));
        QTest::newRow(("hold " + methodKey(m)).c_str())
            << m << QByteArray("1100,30,45") << 900 + 100 * c30 << 200 + 100 * s30 * c45
            << 200 + 100 * s30 * s45 << 0.0;
    }
    // 30 to 40 due east over 100 m: b = 10 degrees.
    const double r = 100 / rad(10);
    QTest::newRow("build mcm") << SurveyMethod::MinimumCurvature << QByteArray("1100,40,90")
                               << 900 + r * (std::sin(rad(40)) - std::sin(rad(30)))
                               << 200 + 100 * 0.0
                               << 200 + r * (std::cos(rad(30)) - std::cos(rad(40))) << 10.0;
    const double rp = 100 * 180 / p / 10;
    QTest::newRow("build roc") << SurveyMethod::RadiusOfCurvature << QByteArray("1100,40,90")
                               << 900 + rp * (std::sin(40 * p / 180) - std::sin(30 * p / 180))
                               << 200.0
                               << 200 + rp * (std::cos(30 * p / 180) - std::cos(40 * p / 180))
                               << 10.0;
}

void TestFactsComputation::tieOnHandWorked()
{
    QFETCH(SurveyMethod, method);
    QFETCH(QByteArray, survey);
    QFETCH(double, tvd);
    QFETCH(double, north);
    QFETCH(double, east);
    QFETCH(double, dogleg);
    // The tie-on's azimuth is 45 also for the build due east: its turn to 90
    // there is no part of these rows, so that row starts due east.
    const double tieAzi = survey.endsWith(",90") ? 90 : 45;
    WellData d;
    QCOMPARE(computeFacts(d, survey.constData(), tieOn({1000, 30, tieAzi, 900, 200, 200}), method)
                 .outcome,
             Outcome::Completed);
    // Radius of curvature's 3.14159 leaves traces of about 1e-5 m beside
    // a north that should stay.
    const double tol = method == SurveyMethod::RadiusOfCurvature ? 1e-4 : 1e-9;
    QVERIFY2(near(d.tvd[0], tvd, 1e-9), qPrintable(QString::number(d.tvd[0] - tvd)));
    QVERIFY2(near(d.north[0], north, tol), qPrintable(QString::number(d.north[0] - north)));
    QVERIFY(near(d.east[0], east, 1e-9));
    QVERIFY(near(d.dogleg[0], dogleg, 1e-9));
    // Displacement and closure from the wellhead, not from the tie-on.
    QVERIFY(near(d.displacement[0], std::hypot(north, east), tol));
    QVERIFY(near(d.closureAzi[0], std::atan2(east, north) * 180 / Pi, 1e-3));
    QCOMPARE(d.segLength[0], 100.0);
}

// The tie-on's azimuth is typed in the survey's north and corrected with
// the stations: magnetic 50 with D = -5 is the true hold of the row above.
void TestFactsComputation::tieOnWithDeclination()
{
    WellFacts f = tieOn({1000, 30, 50, 900, 200, 200});
    f.north.survey = AzimuthReference::Magnetic;
    f.north.declination = -5;
    WellData d;
    QCOMPARE(computeFacts(d, "1100,30,50\r\n1200,30,50", f).outcome, Outcome::Completed);
    for (std::size_t k = 0; k < 2; ++k) {
        const double along = 100.0 * static_cast<double>(k + 1);
        QVERIFY(near(d.tvd[k], 900 + along * std::cos(rad(30)), 1e-9));
        QVERIFY(near(d.north[k], 200 + along * std::sin(rad(30)) * std::cos(rad(45)), 1e-9));
        QVERIFY(near(d.east[k], 200 + along * std::sin(rad(30)) * std::sin(rad(45)), 1e-9));
        QCOMPARE(d.dogleg[k], 0.0); // no turn from the tie-on: both corrected alike
    }
    QCOMPARE(correctedTieOn(d.facts)->azi, 45.0);
    QCOMPARE(d.facts.tieOn->azi, 50.0); // the facts keep what was typed
}

// Feet: the tie-on 3000 ft vertical, a build of 10 degrees due east over
// 100 ft: R = 100 / b ft, a dogleg of 10 per 100 ft, shown as held.
void TestFactsComputation::feetWithTieOn()
{
    WellFacts f = tieOn({3000, 0, 90, 3000, 0, 0});
    f.unit = DepthUnit::Feet;
    f.elevation = 80;
    WellData d;
    d.doglegBase = DoglegBase::Per30m; // a metre base chosen: the unit's wins
    const ComputeResult r = computeFacts(d, "3100,10,90\r\n3200,10,90", f);
    QCOMPARE(r.outcome, Outcome::Completed);
    const double radius = 100 / rad(10);
    QVERIFY(near(d.tvd[0], 3000 + radius * std::sin(rad(10)), 1e-9));
    QVERIFY(near(d.east[0], radius * (1 - std::cos(rad(10))), 1e-9));
    QVERIFY(near(d.dogleg[0], 10, 1e-9));
    QCOMPARE(d.doglegBase, DoglegBase::Per100ft);
    QCOMPARE(r.readouts.maxDogleg25, std::string("10.00"));
    QCOMPARE(r.readouts.maxDoglegMd, std::string("3100.00"));
    QVERIFY(near(*stationSubseaTvd(d, 1), 80 - (d.tvd[0] + 100 * std::cos(rad(10))), 1e-9));
    // The same survey in metres keeps the chosen base: 10 per 100 m is 3 per 30 m.
    f.unit = DepthUnit::Metres;
    WellData m;
    m.doglegBase = DoglegBase::Per30m;
    QCOMPARE(computeFacts(m, "3100,10,90\r\n3200,10,90", f).readouts.maxDogleg25,
             std::string("3.00"));
    QCOMPARE(m.doglegBase, DoglegBase::Per30m);
    QVERIFY(sameBits(m.east[1], d.east[1])); // the calculation knows no unit
}

void TestFactsComputation::linesAtOrAboveTieOn_data()
{
    QTest::addColumn<QByteArray>("survey");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("message");
    const QString tie = QStringLiteral("井深必须大于连接点井深");
    QTest::newRow("at the tie-on") << QByteArray("1000,30,45\r\n1100,30,45") << 1
                                   << QStringLiteral("输入错误：第1行有错\n") + tie;
    QTest::newRow("above it") << QByteArray("900,30,45\r\n1100,30,45") << 1
                              << QStringLiteral("输入错误：第1行有错\n") + tie;
    QTest::newRow("above it before a bad line")
        << QByteArray("900,30,45\r\n1100,30") << 1 << QStringLiteral("输入错误：第1行有错\n") + tie;
    QTest::newRow("then not increasing")
        << QByteArray("1100,30,45\r\n1050,30,45") << 2
        << QStringLiteral("输入错误：第2行有错\n井深必须大于上一行的井深");
    QTest::newRow("below it") << QByteArray("1000.01,30,45") << 0 << QString();
}

void TestFactsComputation::linesAtOrAboveTieOn()
{
    QFETCH(QByteArray, survey);
    QFETCH(int, line);
    QFETCH(QString, message);
    WellData d;
    QCOMPARE(computeFacts(d, "2000,10,10", WellFacts{}).outcome, Outcome::Completed);
    const ComputeResult r = computeFacts(d, survey.constData(), tieOn({1000, 30, 45, 900, 0, 0}));
    QCOMPARE(r.lineNo, line);
    QCOMPARE(QString::fromStdString(r.message), message);
    if (line > 0) {
        // A bad line keeps the previous survey, its facts and its results.
        QCOMPARE(d.md, std::vector<double>{2000});
        QVERIFY(!d.facts.tieOn);
    } else {
        QCOMPARE(r.outcome, Outcome::Completed);
    }
}

// The query starts at the tie-on: 1000, 20, 90 at tvd 800, 300 east, built
// to 30 by 1100 due east (minimum curvature: an arc of R = 100 / b).
void TestFactsComputation::queryFromTieOn()
{
    WellData d;
    QCOMPARE(
        computeFacts(d, "1100,30,90\r\n1200,30,90", tieOn({1000, 20, 90, 800, 0, 300})).outcome,
        Outcome::Completed);
    QCOMPARE(pointAtMd(d, 999.99).failure, QueryFailure::NegativeDepth);
    QCOMPARE(pointAtMd(d, 0).failure, QueryFailure::NegativeDepth);
    const PointQuery at = pointAtMd(d, 1000);
    QVERIFY(at.ok());
    QCOMPARE(at.point.tvd, 800.0);
    QCOMPARE(at.point.east, 300.0);
    QCOMPARE(at.point.incl, 20.0);
    QCOMPARE(at.point.displacement, 300.0);
    const double r = 100 / rad(10);
    const double tvd = 800 + r * (std::sin(rad(25)) - std::sin(rad(20)));
    const double east = 300 + r * (std::cos(rad(20)) - std::cos(rad(25)));
    const PointQuery mid = pointAtMd(d, 1050);
    QVERIFY(mid.ok());
    QCOMPARE(mid.point.kind, PointKind::Interpolated);
    QCOMPARE(mid.point.station, 0);
    QVERIFY(near(mid.point.incl, 25, 1e-9));
    QVERIFY(near(mid.point.tvd, tvd, 1e-9));
    QVERIFY(near(mid.point.east, east, 1e-9));
    QCOMPARE(mid.point.segLength, 50.0);
    const PointQuery byTvd = pointAtTvd(d, tvd);
    QVERIFY(byTvd.ok());
    QVERIFY(near(byTvd.point.md, 1050, 1e-6));
    QCOMPARE(pointAtTvd(d, 700).failure, QueryFailure::NotReached); // above the tie-on
    // Every method reaches the first station from the tie-on.
    for (SurveyMethod m : AllSurveyMethods) {
        d.method = m;
        CalculationState s;
        QCOMPARE(computeWithFacts(d, s, "1100,30,90\r\n1200,30,90", "",
                                  tieOn({1000, 20, 90, 800, 0, 300}))
                     .outcome,
                 Outcome::Completed);
        QVERIFY(pointAtMd(d, 1050).ok());
        QVERIFY(pointAtMd(d, 1250).ok()); // ahead of the last station
        QCOMPARE(pointAtMd(d, 1100).point.tvd, d.tvd[0]);
    }
}

// The data table's segment of station 0 starts at the tie-on; its azimuth
// column shows the azimuths as typed.
void TestFactsComputation::tableFromTieOn()
{
    WellFacts f = tieOn({1000, 20, 93, 800, 0, 300});
    f.north.survey = AzimuthReference::Magnetic;
    f.north.declination = -3;
    WellData d;
    QCOMPARE(computeFacts(d, "1100,30,93\r\n1250,30,93", f).outcome, Outcome::Completed);
    const auto first = stationTableValues(d, 0);
    QCOMPARE(first[2], 93.0);
    QCOMPARE(first[3], 100.0);
    QCOMPARE(stationTableValues(d, 1)[3], 150.0);
    QCOMPARE(d.azi[0], 90.0);
    // Without facts the first segment is md(0) itself, as always.
    CalculationState s;
    QCOMPARE(js(d, s, "1100,30,93", "").outcome, Outcome::Completed);
    QCOMPARE(stationTableValues(d, 0)[3], 1100.0);
}

// The well cut at its middle station and continued from that station as the
// tie-on lands where the whole well does: against minimum curvature worked
// in this test for the method itself, and for every method against its own
// whole well (each segment depends on its two ends only).
void TestFactsComputation::cutAndContinue_data()
{
    QTest::addColumn<SurveyMethod>("method");
    for (SurveyMethod m : AllSurveyMethods)
        QTest::newRow(methodKey(m).c_str()) << m;
}

void TestFactsComputation::cutAndContinue()
{
    QFETCH(SurveyMethod, method);
    const std::vector<Station> well = ownWell();
    const std::vector<Station> reference = minimumCurvature(well);
    const std::size_t cut = 5;

    WellData whole;
    QCOMPARE(computeFacts(whole, surveyText(well, 0).c_str(), WellFacts{}, method).outcome,
             Outcome::Completed);
    const auto k = cut;
    WellFacts f =
        tieOn({well[k].md, well[k].incl, well[k].azi, whole.tvd[k], whole.north[k], whole.east[k]});
    if (method == SurveyMethod::MinimumCurvature) {
        for (std::size_t j = 0; j < well.size(); ++j) {
            QVERIFY(near(whole.tvd[j], reference[j].tvd, 1e-9));
            QVERIFY(near(whole.north[j], reference[j].north, 1e-9));
            QVERIFY(near(whole.east[j], reference[j].east, 1e-9));
        }
        f.tieOn = TieOn{well[k].md,       well[k].incl,       well[k].azi,
                        reference[k].tvd, reference[k].north, reference[k].east};
    }
    WellData continued;
    QCOMPARE(computeFacts(continued, surveyText(well, cut + 1).c_str(), f, method).outcome,
             Outcome::Completed);
    QCOMPARE(continued.stationCount, static_cast<std::int32_t>(well.size() - cut - 1));
    for (std::size_t j = cut + 1; j < well.size(); ++j) {
        const std::size_t c = j - cut - 1;
        const bool mcm = method == SurveyMethod::MinimumCurvature;
        const double tvd = mcm ? reference[j].tvd : whole.tvd[j];
        const double north = mcm ? reference[j].north : whole.north[j];
        const double east = mcm ? reference[j].east : whole.east[j];
        QVERIFY2(near(continued.tvd[c], tvd, 1e-9), qPrintable(QString::number(j)));
        QVERIFY(near(continued.north[c], north, 1e-9));
        QVERIFY(near(continued.east[c], east, 1e-9));
        QVERIFY(near(continued.displacement[c], whole.displacement[j], 1e-9));
        QVERIFY(near(continued.closureAzi[c], whole.closureAzi[j], 1e-9));
        QVERIFY(near(continued.dogleg[c], whole.dogleg[j], 1e-9));
    }
}

QTEST_GUILESS_MAIN(TestFactsComputation)
#include "test_facts_computation.moc"
