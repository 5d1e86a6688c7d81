// The vertical section: VS per station on a projection azimuth, its window,
// its default azimuth and the reading of a typed azimuth.
//
// The expected VS values were worked out apart from the engine: the
// four-station example recomputed by the radius-of-curvature formulas in a
// separate script with P = 3.14159, then VS = displacement * cos((theta -
// closure) * P / 180). With P in place of pi, theta = 360 is not quite
// theta = 0 (cos(2 P) differs from 1 in the eleventh decimal and the last
// station shows it in the fourth).
#include "engine/vertical_section.h"

#include <cmath>
#include <cstring>

#include <QtTest>

#include "../support/computed_well.h"
#include "engine/computation.h"

using namespace norvessa;

namespace {

constexpr const char* ExampleSurvey =
    "300,1.5,345.56\r\n400,4.5,245.56\r\n800,10.67,123\r\n1300,16.5,89";

WellData computed(const char* survey)
{
    return test::computedWell(survey, "X1");
}

bool sameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

} // namespace

class VerticalSectionTest final : public QObject {
    Q_OBJECT
private slots:
    void exampleSection_data();
    void exampleSection();
    void zeroAzimuthIsProjectedDisplacement_data();
    void zeroAzimuthIsProjectedDisplacement();
    void exampleExtentsAndWindow();
    void verticalWellWindow();
    void defaultAzimuth();
    void parsing_data();
    void parsing();
};

void VerticalSectionTest::exampleSection_data()
{
    QTest::addColumn<double>("theta");
    QTest::addColumn<QVector<double>>("expected"); // stations 0 to 3, m

    QTest::newRow("0") << 0.0 << QVector<double>{3.802704, 5.784617, -37.366656, -69.251420};
    // Due east: VS is the east coordinate (up to the traces of P).
    QTest::newRow("90") << 90.0 << QVector<double>{-0.979236, -5.123330, -8.352553, 102.844559};
    // The closure of the last station: its VS is nearly its displacement.
    QTest::newRow("123.95") << 123.95
                            << QVector<double>{-2.935993, -7.480465, 13.939449, 123.987020};
    QTest::newRow("360") << 360.0 << QVector<double>{3.802709, 5.784644, -37.366612, -69.251966};
}

void VerticalSectionTest::exampleSection()
{
    QFETCH(double, theta);
    QFETCH(QVector<double>, expected);
    const WellData data = computed(ExampleSurvey);
    QCOMPARE(data.stationCount, 4);
    for (int k = 0; k < 4; ++k) {
        const double vs = verticalSection(data, k, theta);
        QVERIFY2(std::abs(vs - expected[k]) < 2e-6,
                 qPrintable(QStringLiteral("station %1: %2, expected %3")
                                .arg(k)
                                .arg(vs, 0, 'f', 7)
                                .arg(expected[k], 0, 'f', 6)));
    }
}

void VerticalSectionTest::zeroAzimuthIsProjectedDisplacement_data()
{
    QTest::addColumn<QString>("survey");
    QTest::newRow("example") << QString::fromLatin1(ExampleSurvey);
    QTest::newRow("every quadrant") << QStringLiteral(
        "100,10,45\r\n200,20,135\r\n300,30,225\r\n400,40,315\r\n500,45,359.99\r\n600,50,0.01");
    QTest::newRow("vertical") << QStringLiteral("100,0,0\r\n200,0,0");
    QTest::newRow("due east and west")
        << QStringLiteral("100,5,90\r\n200,10,90\r\n300,10,270\r\n400,20,270");
}

// theta = 0 must reproduce the stored projected displacement to the last bit.
void VerticalSectionTest::zeroAzimuthIsProjectedDisplacement()
{
    QFETCH(QString, survey);
    const WellData data = computed(survey.toLatin1().constData());
    QVERIFY(data.stationCount > 0);
    for (int k = 0; k < data.stationCount; ++k)
        QVERIFY2(sameBits(verticalSection(data, k, 0), data.projDisplacement[std::size_t(k)]),
                 qPrintable(QString::number(k)));
}

void VerticalSectionTest::exampleExtentsAndWindow()
{
    const WellData data = computed(ExampleSurvey);
    // On the closure azimuth: VS from -7.480465 (station 1) to 123.987020
    // (station 3), tvd from the wellhead 0 to 1281.9274.
    const SectionExtents e = sectionExtents(data, 123.95);
    QVERIFY(std::abs(e.minSection - -7.480465) < 2e-6);
    QVERIFY(std::abs(e.maxSection - 123.987020) < 2e-6);
    QCOMPARE(e.minTvd, 0.0);
    QVERIFY(std::abs(e.maxTvd - 1281.9274) < 1e-4);

    // The depth range dominates: span 1281.9274, margin 128.19274; the VS
    // axis (range 131.467485) is centred in the square.
    const ProjectionWindow w = sectionWindow(data, 123.95);
    const double span = 1281.9274;
    const double pad = (span - 131.467485) / 2 + 0.1 * span;
    QVERIFY(std::abs(w.plotSpan - span) < 1e-4);
    QVERIFY(std::abs(w.plotTop - 0.1 * span) < 1e-4);
    QVERIFY(std::abs(w.plotBottom - (-span - 0.1 * span)) < 1e-4);
    QVERIFY(std::abs(w.plotLeft - (-7.480465 - pad)) < 1e-4);
    QVERIFY(std::abs(w.plotRight - (123.987020 + pad)) < 1e-4);
    QVERIFY(std::abs((w.plotRight - w.plotLeft) - (w.plotTop - w.plotBottom)) < 1e-9);
}

// Every station below the wellhead: VS is 0 throughout, the depth range
// alone sets the square, centred on VS = 0.
void VerticalSectionTest::verticalWellWindow()
{
    const WellData data = computed("100,0,0\r\n200,0,0\r\n300,0,0");
    for (double theta : {0.0, 90.0, 271.5}) {
        const SectionExtents e = sectionExtents(data, theta);
        QCOMPARE(e.minSection, 0.0);
        QCOMPARE(e.maxSection, 0.0);
        QCOMPARE(e.maxTvd, 300.0);
        const ProjectionWindow w = sectionWindow(data, theta);
        QCOMPARE(w.plotSpan, 300.0);
        QCOMPARE(w.plotLeft, -180.0);
        QCOMPARE(w.plotRight, 180.0);
        QCOMPARE(w.plotTop, 30.0);
        QCOMPARE(w.plotBottom, -330.0);
        QCOMPARE(w.arrowLen, 6.0);
    }
    // Without stations only the wellhead is left: the nominal span.
    WellData empty;
    const ProjectionWindow w = sectionWindow(empty, 45);
    QCOMPARE(w.plotSpan, NominalPlotSpan);
    QCOMPARE(w.plotLeft, -6.0);
    QCOMPARE(w.plotTop, 6.0);
}

void VerticalSectionTest::defaultAzimuth()
{
    QCOMPARE(defaultSectionAzimuth(computed(ExampleSurvey)), 123.95); // 123.9548
    QCOMPARE(defaultSectionAzimuth(computed("100,0,0")), 0.0);
    QCOMPARE(defaultSectionAzimuth(WellData{}), 0.0);
    // A closure just below 360 rounds to 360.00, still a valid azimuth.
    WellData nearNorth;
    nearNorth.stationCount = 1;
    sizeResults(nearNorth);
    nearNorth.closureAzi[0] = 359.996;
    QCOMPARE(defaultSectionAzimuth(nearNorth), 360.0);
}

void VerticalSectionTest::parsing_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<double>("value");

    QTest::newRow("whole") << "90" << true << 90.0;
    QTest::newRow("decimals") << "123.95" << true << 123.95;
    QTest::newRow("blanks around") << " \t45.5 " << true << 45.5;
    QTest::newRow("zero") << "0" << true << 0.0;
    QTest::newRow("minus zero") << "-0" << true << 0.0;
    QTest::newRow("plus sign") << "+12" << true << 12.0;
    QTest::newRow("360") << "360" << true << 360.0;
    QTest::newRow("360.000") << "360.000" << true << 360.0;
    QTest::newRow("leading point") << ".5" << true << 0.5;
    QTest::newRow("trailing point") << "12." << true << 12.0;
    QTest::newRow("just above 360") << "360.001" << false << 0.0;
    QTest::newRow("negative") << "-5" << false << 0.0;
    QTest::newRow("empty") << "" << false << 0.0;
    QTest::newRow("blanks") << "   " << false << 0.0;
    QTest::newRow("point alone") << "." << false << 0.0;
    QTest::newRow("sign alone") << "-" << false << 0.0;
    QTest::newRow("two signs") << "+-5" << false << 0.0;
    QTest::newRow("two points") << "1.2.3" << false << 0.0;
    QTest::newRow("comma decimal") << "12,5" << false << 0.0;
    QTest::newRow("exponent") << "1e2" << false << 0.0;
    QTest::newRow("inf") << "inf" << false << 0.0;
    QTest::newRow("nan") << "nan" << false << 0.0;
    QTest::newRow("letters after") << "45度" << false << 0.0;
    QTest::newRow("inner blank") << "4 5" << false << 0.0;
    QTest::newRow("hex") << "0x10" << false << 0.0;
    QTest::newRow("full-width digits") << "４５" << false << 0.0;
    // Below the smallest double a decimal reads 0, as it is; past the largest
    // it is no number.
    QTest::newRow("too small for a double")
        << QStringLiteral("0.") + QString(400, QLatin1Char('0')) + QStringLiteral("5") << true
        << 0.0;
    QTest::newRow("too small, negative")
        << QStringLiteral("-.") + QString(400, QLatin1Char('0')) + QStringLiteral("5") << true
        << 0.0;
    QTest::newRow("smallest double") << QStringLiteral("0.") + QString(323, QLatin1Char('0')) + "5"
                                     << true << 4.9406564584124654e-324;
    QTest::newRow("too large for a double") << QString(400, QLatin1Char('9')) << false << 0.0;
}

void VerticalSectionTest::parsing()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(double, value);
    const QByteArray utf8 = text.toUtf8();
    const std::optional<double> parsed =
        parseSectionAzimuth(std::string_view(utf8.constData(), std::size_t(utf8.size())));
    QCOMPARE(parsed.has_value(), valid);
    if (valid) {
        QCOMPARE(*parsed, value);
        QVERIFY(!std::signbit(*parsed));
    }
}

QTEST_GUILESS_MAIN(VerticalSectionTest)
#include "test_vertical_section.moc"
