// The line-length bound as the survey box breaks lines: CR LF, a lone CR or LF,
// U+2028 and U+2029, with characters (not bytes) counted; the range rules of
// a station's inclination and azimuth at their edges.
#include "engine/survey_line_rules.h"

#include <QtTest>

using namespace norvessa;

// Runs firstOverlongLine, inclinationFault and azimuthFault over tables of edge cases. Each _data
// slot fills typed columns, and Qt Test then calls the slot of the same name once per row, which
// fetches those columns by name. The expected line counts from 1, with 0 for a text whose lines
// all fit in 1000 characters. The fault enum is declared a metatype so that a column can hold it.
Q_DECLARE_METATYPE(norvessa::SurveyLineFault)

class TestSurveyLineRules final : public QObject {
    Q_OBJECT

private slots:
    void firstOverlong_data();
    void firstOverlong();
    void angleRanges_data();
    void angleRanges();
};

void TestSurveyLineRules::firstOverlong_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("line");
    const QByteArray full(1000, '7');
    const QByteArray hanzi = QByteArray("\xe4\xba\x95").repeated(1000); // 井, 3 bytes each
    QTest::newRow("empty") << QByteArray() << 0;
    QTest::newRow("1000 characters") << full << 0;
    QTest::newRow("1001 characters") << full + "7" << 1;
    QTest::newRow("1000 characters of 3 bytes") << hanzi << 0;
    QTest::newRow("1001 characters of 3 bytes") << hanzi + "1" << 1;
    QTest::newRow("after CR LF") << "1\r\n" + full + "\r\n" + full + "77" << 3;
    QTest::newRow("after lone CR and LF") << "1\r2\n" + full + "7" << 3;
    QTest::newRow("CR LF is one break") << "1\r\n\r\n" + full + "7" << 3;
    // If neither separator ended a line, the whole text would be one overlong line and the answer
    // 1.
    QTest::newRow("line separator ends a line")
        << full + "\xe2\x80\xa8" + full + "\xe2\x80\xa9" + full + "7" << 3;
    QTest::newRow("first of two") << full + "7\r\n" + full + "7" << 1;
    QTest::newRow("16 MiB in one line")
        << QByteArray("\"W\",\"D\",\"O\"\r\n") + QByteArray(16 << 20, '\t') << 2;
}

void TestSurveyLineRules::firstOverlong()
{
    QFETCH(QByteArray, text);
    QFETCH(int, line);
    QCOMPARE(firstOverlongLine(std::string_view(text.constData(), size_t(text.size()))),
             std::size_t(line));
}

void TestSurveyLineRules::angleRanges_data()
{
    QTest::addColumn<bool>("azimuth"); // false: an inclination
    QTest::addColumn<double>("value");
    QTest::addColumn<SurveyLineFault>("fault");
    const auto none = SurveyLineFault::None;
    const auto incl = SurveyLineFault::InclinationOutOfRange;
    QTest::newRow("inclination 0") << false << 0.0 << none;
    // -0.0 compares equal to 0, so a test of the sign bit instead of the value would fail this
    // row.
    QTest::newRow("inclination -0") << false << -0.0 << none;
    QTest::newRow("inclination 180") << false << 180.0 << none;
    QTest::newRow("inclination below 0") << false << -1e-300 << incl;
    // The next double above 180: the limit has no tolerance.
    QTest::newRow("inclination above 180") << false << std::nextafter(180.0, 181.0) << incl;
    QTest::newRow("azimuth 0") << true << 0.0 << none;
    QTest::newRow("azimuth -0") << true << -0.0 << none;
    QTest::newRow("azimuth 360") << true << 360.0 << none;
    QTest::newRow("azimuth above 360")
        << true << std::nextafter(360.0, 361.0) << SurveyLineFault::AzimuthAbove360;
    QTest::newRow("azimuth below 0") << true << -1e-300 << SurveyLineFault::AzimuthNegative;
}

void TestSurveyLineRules::angleRanges()
{
    QFETCH(bool, azimuth);
    QFETCH(double, value);
    QFETCH(SurveyLineFault, fault);
    QCOMPARE(azimuth ? azimuthFault(value) : inclinationFault(value), fault);
}

QTEST_GUILESS_MAIN(TestSurveyLineRules)
#include "test_survey_line_rules.moc"
