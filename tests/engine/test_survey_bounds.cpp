// The survey reader on texts far larger than any survey: what it keeps, what
// it still checks, and numbers with runs of digits longer than any counter of
// the field's own size could hold; plus the survey box's line ends.
#include "engine/survey_parser.h"
#include "engine/survey_text.h"
#include "engine/well_data.h"

#include <string>

#include <QtTest>

using namespace norvessa;

class TestSurveyBounds final : public QObject {
    Q_OBJECT

private slots:
    void laterLinesAreCheckedNotKept();
    void longDigitRuns_data();
    void longDigitRuns();
    void lineEnds_data();
    void lineEnds();
};

void TestSurveyBounds::laterLinesAreCheckedNotKept()
{
    // 50 good stations more than a survey may have, then a depth below the
    // last one: the reader must still know the last depth although it kept
    // only the first MaxStations.
    std::string text;
    const int lines = MaxStations + 50;
    for (int i = 1; i <= lines; ++i) {
        text += std::to_string(i * 10) + ",1,2\r\n";
    }
    SurveyStations s;
    QVERIFY(readSurvey(text, s).ok);
    QCOMPARE(int(s.md.size()), MaxStations);
    QCOMPARE(s.md.back(), 10.0 * MaxStations);
    QVERIFY(s.md.capacity() <= size_t(2 * MaxStations));

    text += std::to_string(lines * 10 - 5) + ",1,2\r\n"; // below the last depth
    const SurveyReadResult bad = readSurvey(text, s);
    QVERIFY(!bad.ok);
    QCOMPARE(bad.lineNo, lines + 1);

    // A text of nothing but line feeds (no CR LF, so one line) reserves
    // nothing for them; the line is far too long to be a survey line.
    SurveyStations lf;
    const SurveyReadResult r = readSurvey(std::string(10'000'000, '\n') + "1,2,3", lf);
    QVERIFY(!r.ok);
    QCOMPARE(r.lineNo, 1);
    QVERIFY(lf.md.capacity() <= size_t(2 * MaxStations));
}

void TestSurveyBounds::longDigitRuns_data()
{
    // Runs of 30 million digits: far past 15 significant digits, 800 kept
    // digits and the exact powers of ten; the values are worked out by hand.
    const std::string zeros(30'000'000, '0');
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<bool>("readable");
    QTest::addColumn<double>("value");
    const auto row = [](const char* name, const std::string& f, bool ok, double v) {
        QTest::newRow(name) << QByteArray::fromStdString(f) << ok << v;
    };
    row("zeros", zeros, true, 0.0);
    row("point and zeros", "0." + zeros, true, 0.0);
    row("point, zeros, 5", "." + zeros + "5", true, 0.0); // 5e-30000001: too small
    row("point, zeros, 1, exponent back", "0." + zeros + "1e30000001", true, 1.0);
    row("point, zeros, 125, exponent back", "-0." + zeros + "125E30000001", true, -1.25);
    row("leading zeros", zeros + "42.5", true, 42.5);
    row("1 and zeros", "1" + zeros, false, 0.0); // 1e30000000: too large
    row("1, zeros, exponent back", "1" + zeros + "e-30000000", true, 1.0);
    row("2.5 then zeros", "2.5" + zeros, true, 2.5);
    // 0.1 + 0.2 written with a long tail past the 800 kept digits: the tail
    // decides nothing, the value is the nearest double to 0.3.
    row("long tail", "0.3" + zeros + "1", true, 0.3);
}

void TestSurveyBounds::longDigitRuns()
{
    QFETCH(QByteArray, field);
    QFETCH(bool, readable);
    QFETCH(double, value);
    const std::optional<double> v =
        readLenientNumber(std::string_view(field.constData(), size_t(field.size())));
    QCOMPARE(v.has_value(), readable);
    if (readable) {
        QCOMPARE(*v, value);
    }
}

void TestSurveyBounds::lineEnds_data()
{
    QTest::addColumn<QByteArray>("in");
    QTest::addColumn<QByteArray>("out");
    QTest::newRow("CR LF stays") << QByteArray("1,2,3\r\n4,5,6\r\n")
                                 << QByteArray("1,2,3\r\n4,5,6\r\n");
    QTest::newRow("LF") << QByteArray("1,2,3\n4,5,6\n") << QByteArray("1,2,3\r\n4,5,6\r\n");
    QTest::newRow("lone CR") << QByteArray("1,2,3\r4,5,6\r") << QByteArray("1,2,3\r\n4,5,6\r\n");
    QTest::newRow("LF CR is two ends") << QByteArray("a\n\rb") << QByteArray("a\r\n\r\nb");
    QTest::newRow("CR CR LF") << QByteArray("a\r\r\nb") << QByteArray("a\r\n\r\nb");
    QTest::newRow("only ends") << QByteArray("\r\n\n\r") << QByteArray("\r\n\r\n\r\n");
    QTest::newRow("first and last") << QByteArray("\nx\r") << QByteArray("\r\nx\r\n");
    QTest::newRow("none") << QByteArray("300,1.5,345") << QByteArray("300,1.5,345");
    QTest::newRow("empty") << QByteArray() << QByteArray();
}

void TestSurveyBounds::lineEnds()
{
    QFETCH(QByteArray, in);
    QFETCH(QByteArray, out);
    const std::string expected = out.toStdString();
    QCOMPARE(surveyBoxText(in.toStdString()), expected);
    std::string inPlace = in.toStdString();
    toSurveyBoxText(inPlace);
    QCOMPARE(inPlace, expected);
}

QTEST_GUILESS_MAIN(TestSurveyBounds)
#include "test_survey_bounds.moc"
