// The well file with the well's design (plan and targets): the records
// written and read back, files without a design as they have always been,
// designs the file cannot keep refused with their reasons, and the reading
// code of the two earlier releases (prev_well_reader, facts_well_reader)
// refusing every file with a design while reading every file without one to
// the positions the current release computes.
#include "engine/facts_computation.h"
#include "engine/number_format.h"
#include "engine/survey_line_rules.h"
#include "engine/well_file_format.h"
#include "engine/well_file_kind.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <limits>

using namespace norvessa;

Q_DECLARE_METATYPE(norvessa::WellDesign)

namespace {

const WellFileHeader Header{"W1", "2027-01-05", "Z"};
const std::string HeaderLine = "\"W1\",\"2027-01-05\",\"Z\"\r\n";
const std::string Survey = "1500,12.5,45\r\n1600,14,50.25\r\n";
const std::string FactsLine =
    "\"facts\",\"tie-on=1410,12,44.5,1398.25,-20.5,30\",\"azimuth-ref=magnetic\","
    "\"declination=-4\",\"convergence=0\",\"to-north=true\",\"unit=m\",\"elevation=\"\r\n";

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

WellDesign design(std::string planText, std::vector<Target> targets)
{
    WellDesign d;
    d.planText = std::move(planText);
    d.targets = std::move(targets);
    return d;
}

// A plan typed with blanks and trailing zeros, and two targets: one with a
// comma, an equals sign and Chinese in its name and a value of every digit.
WellDesign fullDesign()
{
    return design(
        "0,0,0\r\n1000.00, 0 ,0\r\n1500,30.50,45",
        {Target{"A1", 1650, 30, 40, 5}, Target{"靶,2=东", 1700.25, -12.5, 0.1 + 0.2, 2.5}});
}

bool sameTargets(const std::vector<Target>& a, const std::vector<Target>& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t k = 0; k < a.size(); ++k) {
        if (a[k].name != b[k].name || a[k].tvd != b[k].tvd || a[k].north != b[k].north ||
            a[k].east != b[k].east || a[k].radius != b[k].radius)
            return false;
    }
    return true;
}

} // namespace

class TestWellFileDesign final : public QObject {
    Q_OBJECT

private slots:
    void writesWithoutDesignAsBefore();
    void writesDesignRecords();
    void roundTrip_data();
    void roundTrip();
    void readsAsItAlwaysHas();
    void badDesignRecord_data();
    void badDesignRecord();
    void designFault_data();
    void designFault();
    void longestName();
    void earlierReleases();
};

void TestWellFileDesign::writesWithoutDesignAsBefore()
{
    // No design, or a plan box of blanks with no target: the file of before.
    const WellData data = computed(Survey, WellFacts{});
    for (const WellDesign& d : {WellDesign{}, design(" ", {})})
        QCOMPARE(formatWellFile(Header, data, d), HeaderLine + Survey);
    const WellData withFacts = computed(Survey, magneticWithTieOn());
    QCOMPARE(formatWellFile(Header, withFacts, WellDesign{}), HeaderLine + FactsLine + Survey);
}

void TestWellFileDesign::writesDesignRecords()
{
    const std::string records =
        "\"plan\",\"0,0,0\r\n1000,0,0\r\n1500,30.5,45\"\r\n"
        "\"target\",\"name=A1\",\"tvd=1650\",\"north=30\",\"east=40\",\"radius=5\"\r\n"
        "\"target\",\"name=靶,2=东\",\"tvd=1700.25\",\"north=-12.5\","
        "\"east=0.30000000000000004\",\"radius=2.5\"\r\n";
    QCOMPARE(formatWellFile(Header, computed(Survey, WellFacts{}), fullDesign()),
             HeaderLine + records + Survey);
    // After the facts record.
    QCOMPARE(formatWellFile(Header, computed(Survey, magneticWithTieOn()), fullDesign()),
             HeaderLine + FactsLine + records + Survey);
    // Targets only: an empty plan field; a plan only: no target record.
    QCOMPARE(formatWellFile(Header, computed(Survey, WellFacts{}),
                            design("", {Target{"T", 1, 0, 0, 0.5}})),
             HeaderLine +
                 "\"plan\",\"\"\r\n"
                 "\"target\",\"name=T\",\"tvd=1\",\"north=0\",\"east=0\",\"radius=0.5\"\r\n" +
                 Survey);
    QCOMPARE(formatWellFile(Header, computed(Survey, WellFacts{}), design("100,1,360", {})),
             HeaderLine + "\"plan\",\"100,1,360\"\r\n" + Survey);
}

void TestWellFileDesign::roundTrip_data()
{
    QTest::addColumn<WellDesign>("written");
    QTest::addColumn<bool>("withFacts");
    QTest::addColumn<QByteArray>("planText");
    QTest::addColumn<QVector<int>>("stationLines");
    const QByteArray plan = "0,0,0\r\n1000,0,0\r\n1500,30.5,45";
    // Lines: header 1, plan 2 to 4, targets 5 and 6, stations 7 and 8.
    QTest::newRow("plan and targets") << fullDesign() << false << plan << QVector<int>{7, 8};
    QTest::newRow("with facts") << fullDesign() << true << plan << QVector<int>{8, 9};
    QTest::newRow("targets only") << design("", {Target{"T", 1, 0, 0, 0.5}}) << false
                                  << QByteArray() << QVector<int>{4, 5};
    QTest::newRow("plan only, digits of every kind")
        << design("100.004,0.30000000000000004,359.99999999999994", {}) << false
        << QByteArray("100.004,0.30000000000000004,359.99999999999994") << QVector<int>{3, 4};
}

void TestWellFileDesign::roundTrip()
{
    QFETCH(WellDesign, written);
    QFETCH(bool, withFacts);
    QFETCH(QByteArray, planText);
    QFETCH(QVector<int>, stationLines);
    const WellFacts facts = withFacts ? magneticWithTieOn() : WellFacts{};
    bool badFacts = false;
    bool badDesign = false;
    const std::optional<WellFileContent> back = readWellOrSurveyFile(
        formatWellFile(Header, computed(Survey, facts), written), &badFacts, &badDesign);
    QVERIFY(back);
    QVERIFY(!badFacts && !badDesign);
    QCOMPARE(QByteArray::fromStdString(back->planText), planText);
    QVERIFY(sameTargets(back->targets, written.targets));
    QVERIFY(back->facts == facts);
    QCOMPARE(back->surveyText, Survey);
    std::vector<std::uint32_t> lines(stationLines.begin(), stationLines.end());
    QCOMPARE(back->surveyFileLines, lines);
    // Written again, the same text.
    const WellDesign again = design(back->planText, back->targets);
    QCOMPARE(formatWellFile(Header, computed(Survey, facts), again),
             formatWellFile(Header, computed(Survey, facts), written));
}

void TestWellFileDesign::readsAsItAlwaysHas()
{
    // "plan" or "target" as a station's first field: a survey line as ever
    // (a bad one, which the survey reader names).
    for (const std::string& line : {std::string("plan,1,2\r\n"), std::string("target,1,2\r\n")}) {
        bool badDesign = false;
        const std::optional<WellFileContent> read =
            readWellOrSurveyFile(HeaderLine + line + Survey, nullptr, &badDesign);
        QVERIFY(read);
        QVERIFY(!badDesign);
        QCOMPARE(read->surveyText, line + Survey);
        QVERIFY(read->planText.empty() && read->targets.empty());
    }
    // A plan field written with lone LFs reads as CR LF lines, never as one
    // line whose numbers run together.
    const std::optional<WellFileContent> lf =
        readWellOrSurveyFile(HeaderLine + "\"plan\",\"0,0,0\n1000,0,0\rx\"\r\n" + Survey);
    QVERIFY(!lf); // "x" is no station
    const std::optional<WellFileContent> lf2 =
        readWellOrSurveyFile(HeaderLine + "\"plan\",\"0,0,0\n1000,0,0\"\r\n" + Survey);
    QVERIFY(lf2);
    QCOMPARE(lf2->planText, std::string("0,0,0\r\n1000,0,0"));
}

void TestWellFileDesign::badDesignRecord_data()
{
    QTest::addColumn<QByteArray>("records");
    QTest::addColumn<bool>("withFacts");
    const QByteArray plan = "\"plan\",\"\"\r\n";
    const QByteArray good = "\"target\",\"name=A\",\"tvd=1\",\"north=0\",\"east=0\",\"radius=1\"";
    QTest::newRow("plan line of two numbers") << QByteArray("\"plan\",\"1500,12.5\"") << false;
    QTest::newRow("plan depths decreasing")
        << QByteArray("\"plan\",\"1500,1,1\r\n1400,1,1\"") << false;
    QTest::newRow("plan with an empty line")
        << QByteArray("\"plan\",\"1500,1,1\r\n\r\n1600,1,1\"") << false;
    QTest::newRow("no plan field") << QByteArray("\"plan\"") << false;
    QTest::newRow("radius 0") << plan + QByteArray(good).replace("radius=1", "radius=0") << false;
    QTest::newRow("radius below 0")
        << plan + QByteArray(good).replace("radius=1", "radius=-1") << false;
    QTest::newRow("exponent") << plan + QByteArray(good).replace("tvd=1", "tvd=1e3") << false;
    QTest::newRow("no number") << plan + QByteArray(good).replace("east=0", "east=") << false;
    QTest::newRow("empty name") << plan + QByteArray(good).replace("name=A", "name=") << false;
    QTest::newRow("blank name") << plan + QByteArray(good).replace("name=A", "name=  ") << false;
    QTest::newRow("name with a line end")
        << plan + QByteArray(good).replace("name=A", "name=A\r\nB") << false;
    QTest::newRow("keys out of order") << plan + QByteArray(good)
                                                     .replace("north=0", "XX")
                                                     .replace("east=0", "north=0")
                                                     .replace("XX", "east=0")
                                       << false;
    QTest::newRow("a field short") << plan + QByteArray(good).replace(",\"radius=1\"", "") << false;
    QTest::newRow("after good facts")
        << plan + QByteArray(good).replace("radius=1", "radius=0") << true;
}

void TestWellFileDesign::badDesignRecord()
{
    QFETCH(QByteArray, records);
    QFETCH(bool, withFacts);
    // A design that cannot be read refuses the file: a well is never
    // computed without the plan and targets it was saved with, nor with
    // others.
    const std::string text = HeaderLine + (withFacts ? FactsLine : std::string()) +
                             records.toStdString() + "\r\n" + Survey;
    bool badFacts = false;
    bool badDesign = false;
    QVERIFY(!readWellOrSurveyFile(text, &badFacts, &badDesign));
    QVERIFY(badDesign);
    QVERIFY(!badFacts);
}

void TestWellFileDesign::designFault_data()
{
    QTest::addColumn<WellDesign>("written");
    QTest::addColumn<QString>("fault");
    const auto one = [](Target t) { return design("", {std::move(t)}); };
    QTest::newRow("good") << fullDesign() << QString();
    QTest::newRow("plan line of two numbers")
        << design("0,0,0\r\n1500,12.5", {})
        << QStringLiteral("设计轨道第2行有错：需要三个数，用逗号隔开");
    QTest::newRow("plan depths decreasing")
        << design("1500,1,1\r\n1400,1,1", {})
        << QStringLiteral("设计轨道第2行有错：井深必须大于上一行的井深");
    QTest::newRow("plan azimuth") << design("1500,1,361", {})
                                  << QStringLiteral("设计轨道第1行有错：方位不能大于360");
    QTest::newRow("empty name") << one({"", 1, 0, 0, 1}) << QStringLiteral("靶点名称必须填");
    QTest::newRow("blank name") << one({" \t", 1, 0, 0, 1}) << QStringLiteral("靶点名称必须填");
    // A file is read without its format characters: this name would read back empty.
    QTest::newRow("format characters only")
        << one({"\u200B\uFEFF", 1, 0, 0, 1}) << QStringLiteral("靶点名称必须填");
    QTest::newRow("quote") << one({"A\"1", 1, 0, 0, 1})
                           << QStringLiteral("靶点名称中不能含有双引号(\")");
    QTest::newRow("CR LF") << one({"A\r\nB", 1, 0, 0, 1})
                           << QStringLiteral("靶点名称中不能含有换行");
    QTest::newRow("LF") << one({"A\nB", 1, 0, 0, 1}) << QStringLiteral("靶点名称中不能含有换行");
    QTest::newRow("U+2028") << one({"A\u2028B", 1, 0, 0, 1})
                            << QStringLiteral("靶点名称中不能含有换行");
    QTest::newRow("radius 0") << one({"A1", 1, 0, 0, 0}) << QStringLiteral("靶点 A1 的数不对");
    QTest::newRow("radius below 0")
        << one({"A1", 1, 0, 0, -2}) << QStringLiteral("靶点 A1 的数不对");
    QTest::newRow("NaN depth") << one({"A1", std::numeric_limits<double>::quiet_NaN(), 0, 0, 1})
                               << QStringLiteral("靶点 A1 的数不对");
    QTest::newRow("infinite east") << one({"A1", 1, 0, std::numeric_limits<double>::infinity(), 1})
                                   << QStringLiteral("靶点 A1 的数不对");
}

void TestWellFileDesign::designFault()
{
    QFETCH(WellDesign, written);
    QFETCH(QString, fault);
    const std::optional<std::string> got = wellDesignFileFault(written);
    QCOMPARE(got ? QString::fromStdString(*got) : QString(), fault);
}

void TestWellFileDesign::longestName()
{
    // The record "target","name=…","tvd=1","north=0","east=0","radius=1" has
    // 54 characters besides the name: a name of 946 characters (Chinese ones
    // count one each) fills the 1000 a line of the file may hold, and reads
    // back; one more is refused.
    std::string name;
    for (int k = 0; k < 946; ++k)
        name += "靶";
    const WellDesign fits = design("", {Target{name, 1, 0, 0, 1}});
    QVERIFY(!wellDesignFileFault(fits));
    const std::string text = formatWellFile(Header, computed(Survey, WellFacts{}), fits);
    QCOMPARE(firstOverlongLine(text), std::size_t(0));
    const std::optional<WellFileContent> back = parseWellFile(text);
    QVERIFY(back);
    QVERIFY(sameTargets(back->targets, fits.targets));

    const std::string longer = name + "x";
    const std::optional<std::string> fault =
        wellDesignFileFault(design("", {Target{longer, 1, 0, 0, 1}}));
    QVERIFY(fault);
    QCOMPARE(*fault, "靶点 " + longer + " 的名称太长");
}

void TestWellFileDesign::earlierReleases()
{
    const QString prev = QStringLiteral(NORVESSA_PREV_READER_PATH);
    const QString factsRelease = QStringLiteral(NORVESSA_FACTS_READER_PATH);
    if (prev.isEmpty() || factsRelease.isEmpty())
        QSKIP("the earlier releases' readers could not be built from the repository's history");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const auto readBy = [&](const QString& reader, const std::string& text, QByteArray& out) {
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

    // Every file with a design is refused whole by both, whichever design,
    // with or without facts, however many stations (none, one, three).
    const Target t1{"A1", 1650, 30, 40, 5};
    const Target t2{"B,2", 1700, -3, 4, 2};
    const Target t3{"C", 1800, 0, 0, 1};
    const std::vector<WellDesign> designs = {design("0,0,0\r\n1500,30,45", {}), design("", {t1}),
                                             design("1000,0,0", {t1, t2}), design("", {t1, t2, t3}),
                                             fullDesign()};
    for (const QString& reader : {prev, factsRelease}) {
        for (const WellFacts& facts : {WellFacts{}, magneticWithTieOn()}) {
            for (const std::string& survey : {std::string(" "), std::string("1500,12.5,45\r\n"),
                                              Survey + "1700,14,50.25\r\n"}) {
                const WellData data = computed(survey, facts);
                for (const WellDesign& d : designs) {
                    const std::string text = formatWellFile(Header, data, d);
                    QVERIFY(text.find("\"plan\"") != std::string::npos);
                    QByteArray out;
                    QCOMPARE(readBy(reader, text, out), 3);
                    QCOMPARE(out, QByteArray("refused\n"));
                }
            }
        }
    }

    // A marker is no refusal by itself: both earlier readers take a field
    // without digits as 0, so a design record read as a triple would be a
    // station at the wellhead, computed without a word. Only the count of
    // the design's fields keeps them from ever being read as triples.
    for (const QString& reader : {prev, factsRelease}) {
        QByteArray out;
        QCOMPARE(readBy(reader, HeaderLine + "\"plan\",\"x\",\"y\"\r\n" + Survey, out), 0);
        QVERIFY2(out.startsWith("0,0,0,0\n1500,"), out.constData());
    }

    // A file without a design: each reads the positions the current release
    // computes, to the last bit (the earlier one without facts, the facts
    // release also with them).
    const std::string survey = "300,1.5,345.56\r\n400,4.5,245.56\r\n1500,10.67,123\r\n";
    const auto positions = [](const WellData& data) {
        QByteArray lines;
        for (std::size_t k = 0; k < static_cast<std::size_t>(data.stationCount); ++k)
            lines += QByteArray::fromStdString(
                formatRoundTrip(data.md[k]) + "," + formatRoundTrip(data.north[k]) + "," +
                formatRoundTrip(data.east[k]) + "," + formatRoundTrip(data.tvd[k]) + "\n");
        return lines;
    };
    const WellData plain = computed(survey, WellFacts{});
    for (const QString& reader : {prev, factsRelease}) {
        QByteArray out;
        QCOMPARE(readBy(reader, formatWellFile(Header, plain, WellDesign{}), out), 0);
        QCOMPARE(out, positions(plain));
    }
    const WellData withFacts = computed(survey.substr(survey.find("1500")), magneticWithTieOn());
    QByteArray out;
    QCOMPARE(readBy(factsRelease, formatWellFile(Header, withFacts, WellDesign{}), out), 0);
    QCOMPARE(out, positions(withFacts));
}

QTEST_GUILESS_MAIN(TestWellFileDesign)
#include "test_well_file_design.moc"
