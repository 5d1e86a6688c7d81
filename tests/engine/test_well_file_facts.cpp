// The well file with the well's facts: the facts record written and read
// back, files without facts as they have always been, and the reading code
// of the release before this one (prev_well_reader) refusing every file with
// facts while reading every file without them to the same positions.
#include "engine/facts_computation.h"
#include "engine/number_format.h"
#include "engine/well_file_format.h"
#include "engine/well_file_kind.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace norvessa;

Q_DECLARE_METATYPE(norvessa::WellFacts)

namespace {

const WellFileHeader Header{"W1", "2027-01-05", "Z"};
const std::string HeaderLine = "\"W1\",\"2027-01-05\",\"Z\"\r\n";
const std::string Survey = "1500,12.5,45\r\n1600,14,50.25\r\n";

// The survey computed with `facts`.
WellData computed(const std::string& survey, const WellFacts& facts)
{
    WellData data;
    CalculationState state;
    const ComputeResult r = computeWithFacts(data, state, survey, Header.wellNo, facts);
    if (r.outcome != Outcome::Completed)
        qFatal("the test survey does not compute: %s", r.message.c_str());
    return data;
}

WellFacts magneticWithTieOn()
{
    WellFacts f;
    f.tieOn = TieOn{1410, 12, 44.5, 1398.25, -20.5, 30};
    f.north = {AzimuthReference::Magnetic, -4, 0, OutputNorth::True};
    return f;
}

} // namespace

class TestWellFileFacts final : public QObject {
    Q_OBJECT

private slots:
    void writesWithoutFactsAsBefore();
    void writesFactsRecord();
    void roundTrip_data();
    void roundTrip();
    void readsAsItAlwaysHas_data();
    void readsAsItAlwaysHas();
    void badFactsRecord_data();
    void badFactsRecord();
    void previousRelease();
};

void TestWellFileFacts::writesWithoutFactsAsBefore()
{
    // No fact set: the header and the stations, nothing between them.
    const std::string expected = HeaderLine + Survey;
    QCOMPARE(formatWellFile(Header, computed(Survey, WellFacts{})), expected);
}

void TestWellFileFacts::writesFactsRecord()
{
    // The survey's azimuths as typed (45, 50.25), not as corrected by the
    // declination (41, 46.25).
    const WellData data = computed(Survey, magneticWithTieOn());
    QCOMPARE(data.azi[0], 41.0);
    const std::string expected =
        HeaderLine +
        "\"facts\",\"tie-on=1410,12,44.5,1398.25,-20.5,30\",\"azimuth-ref=magnetic\","
        "\"declination=-4\",\"convergence=0\",\"to-north=true\",\"unit=m\",\"elevation=\"\r\n" +
        Survey;
    QCOMPARE(formatWellFile(Header, data), expected);

    WellFacts feet;
    feet.unit = DepthUnit::Feet;
    feet.elevation = 82.35;
    feet.north = {AzimuthReference::Grid, 0, 1.25, OutputNorth::True};
    QCOMPARE(formatWellFile(Header, computed(Survey, feet)),
             HeaderLine +
                 "\"facts\",\"tie-on=\",\"azimuth-ref=grid\",\"declination=0\","
                 "\"convergence=1.25\",\"to-north=true\",\"unit=ft\",\"elevation=82.35\"\r\n" +
                 Survey);
}

void TestWellFileFacts::roundTrip_data()
{
    QTest::addColumn<WellFacts>("facts");
    QTest::newRow("tie-on, magnetic") << magneticWithTieOn();
    WellFacts grid;
    grid.north = {AzimuthReference::Magnetic, 7.125, -1.5, OutputNorth::Grid};
    grid.elevation = -12.5; // a floor below sea level
    QTest::newRow("magnetic to grid, below sea level") << grid;
    WellFacts exact;
    exact.tieOn = TieOn{1400.004, 0.1 + 0.2, 359.99999999999994, 1e-7, 0, -0.0};
    exact.unit = DepthUnit::Feet;
    QTest::newRow("values of every digit, feet") << exact;
}

void TestWellFileFacts::roundTrip()
{
    QFETCH(WellFacts, facts);
    const WellData data = computed(Survey, facts);
    const std::optional<WellFileContent> back = parseWellFile(formatWellFile(Header, data));
    QVERIFY(back);
    QVERIFY(back->facts == facts);
    QCOMPARE(back->surveyText, Survey);
    QCOMPARE(back->header.wellNo, Header.wellNo);
    // The stations stand on lines 3 and 4 of the file, below the facts.
    QCOMPARE(back->surveyFileLines, (std::vector<std::uint32_t>{3, 4}));
}

void TestWellFileFacts::readsAsItAlwaysHas_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("survey");
    // A station record whose first field is "facts": a survey line as ever
    // (a bad one, which the survey reader names).
    QTest::newRow("facts as a station")
        << QByteArray("\"W\",\"D\",\"O\"\r\nfacts,1,2\r\n") << QByteArray("facts,1,2\r\n");
    // A facts record followed by one field more: nine fields, three triples,
    // which the file has always been.
    QTest::newRow("nine fields")
        << QByteArray("\"W\",\"D\",\"O\"\r\n\"facts\",\"tie-on=\",\"azimuth-ref=true\","
                      "\"declination=0\",\"convergence=0\",\"to-north=true\",\"unit=m\","
                      "\"elevation=\",x\r\n")
        << QByteArray("facts,tie-on=,azimuth-ref=true\r\ndeclination=0,convergence=0,to-north="
                      "true\r\nunit=m,elevation=,x\r\n");
}

void TestWellFileFacts::readsAsItAlwaysHas()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, survey);
    bool badFacts = false;
    const std::optional<WellFileContent> read = readWellOrSurveyFile(text.toStdString(), &badFacts);
    QVERIFY(read);
    QVERIFY(!badFacts);
    QCOMPARE(QByteArray::fromStdString(read->surveyText), survey);
    QVERIFY(!anyFactSet(read->facts));
}

void TestWellFileFacts::badFactsRecord_data()
{
    QTest::addColumn<QByteArray>("facts");
    const QByteArray good = "\"tie-on=\",\"azimuth-ref=true\",\"declination=0\","
                            "\"convergence=0\",\"to-north=true\",\"unit=m\",\"elevation=\"";
    QTest::newRow("reference") << QByteArray(good).replace("ref=true", "ref=compass");
    QTest::newRow("declination") << QByteArray(good).replace("declination=0", "declination=");
    QTest::newRow("exponent") << QByteArray(good).replace("convergence=0", "convergence=1e1");
    QTest::newRow("unit") << QByteArray(good).replace("unit=m", "unit=yd");
    QTest::newRow("five tie-on numbers") << QByteArray(good).replace("on=", "on=1,2,3,4,5");
    QTest::newRow("tie-on inclination")
        << QByteArray(good).replace("on=", "on=1000,190,0,1000,0,0");
    QTest::newRow("elevation") << QByteArray(good).replace("elevation=", "elevation=high");
    QTest::newRow("keys out of order") << QByteArray(good)
                                              .replace("to-north=true", "XX")
                                              .replace("unit=m", "to-north=true")
                                              .replace("XX", "unit=m");
    QTest::newRow("a field short") << QByteArray(good).replace(",\"elevation=\"", "");
}

void TestWellFileFacts::badFactsRecord()
{
    QFETCH(QByteArray, facts);
    // Unreadable facts refuse the file: a well never computed without the
    // facts it was saved with.
    const std::string text = HeaderLine + "\"facts\"," + facts.toStdString() + "\r\n" + Survey;
    bool badFacts = false;
    QVERIFY(!readWellOrSurveyFile(text, &badFacts));
    QVERIFY(badFacts);
}

void TestWellFileFacts::previousRelease()
{
    const QString reader = QStringLiteral(NORVESSA_PREV_READER_PATH);
    if (reader.isEmpty())
        QSKIP("the previous release's reader could not be built from the repository's history");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const auto readByPrevious = [&](const std::string& text, QByteArray& out) {
        const QString path = dir.filePath(QStringLiteral("well.txt"));
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            f.write(text.data(), static_cast<qint64>(text.size())) !=
                static_cast<qint64>(text.size()))
            return -1;
        f.close();
        QProcess p;
        p.start(reader, {path});
        if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit)
            return -1;
        out = p.readAllStandardOutput();
        return p.exitCode();
    };

    // Every file with facts is refused whole, whichever facts and however
    // many stations (none at all, one, three).
    WellFacts elevationOnly;
    elevationOnly.elevation = 25;
    WellFacts feetOnly;
    feetOnly.unit = DepthUnit::Feet;
    WellFacts gridOnly;
    gridOnly.north.output = OutputNorth::Grid;
    for (const WellFacts& facts : {magneticWithTieOn(), elevationOnly, feetOnly, gridOnly}) {
        for (const std::string& survey :
             {std::string(" "), std::string("1500,12.5,45\r\n"), Survey + "1700,14,50.25\r\n"}) {
            const std::string text = formatWellFile(Header, computed(survey, facts));
            QVERIFY(text.find("\"facts\"") != std::string::npos);
            QByteArray out;
            QCOMPARE(readByPrevious(text, out), 3);
            QCOMPARE(out, QByteArray("refused\n"));
        }
    }

    // A file without facts: the previous release computes the positions the
    // current one does, to the last bit.
    const std::string survey = "300,1.5,345.56\r\n400,4.5,245.56\r\n800,10.67,123\r\n";
    const WellData data = computed(survey, WellFacts{});
    QByteArray expected;
    for (std::size_t k = 0; k < 3; ++k)
        expected += QByteArray::fromStdString(
            formatRoundTrip(data.md[k]) + "," + formatRoundTrip(data.north[k]) + "," +
            formatRoundTrip(data.east[k]) + "," + formatRoundTrip(data.tvd[k]) + "\n");
    QByteArray out;
    QCOMPARE(readByPrevious(formatWellFile(Header, data), out), 0);
    QCOMPARE(out, expected);
}

QTEST_GUILESS_MAIN(TestWellFileFacts)
#include "test_well_file_facts.moc"
