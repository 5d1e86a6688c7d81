// The number texts every window, report and file shares.
#include "engine/number_format.h"

#include <cmath>
#include <limits>

#include <QtTest>

using namespace norvessa;

// Pins down, digit for digit, the text that the number formatters give for a double, and the value
// roundTo2 gives. Qt Test runs a _data slot first, then the slot of the same name once per row,
// which fetches value and expected and compares the formatted text with the latter. The expected
// strings are the contract, so a change in rounding, sign or digit count shows up here as a text
// difference. roundTo2Reads and nonFinite need no table and hold their cases inline.
class TestNumberFormat final : public QObject {
    Q_OBJECT

private slots:
    void fixed2_data();
    void fixed2();
    void roundTo2Reads();
    void plain_data();
    void plain();
    void printed_data();
    void printed();
    void roundTrip_data();
    void roundTrip();
    void nonFinite();
};

void TestNumberFormat::fixed2_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    // Halves decided on the 15-digit decimal form, away from zero.
    QTest::newRow("12.125") << 12.125 << "12.13";
    // The double nearest 1.005 lies just below it, about 1.00499999999999989, so rounding the
    // binary value would give 1.00. Rounded to 15 significant digits first it is exactly 1.005, a
    // true half, which goes up to 1.01.
    QTest::newRow("1.005") << 1.005 << "1.01";
    QTest::newRow("345.556") << 345.556 << "345.56";
    QTest::newRow("2.675") << 2.675 << "2.68";
    QTest::newRow("-2.675") << -2.675 << "-2.68";
    QTest::newRow("1.0049") << 1.0049 << "1.00";
    QTest::newRow("0.005") << 0.005 << "0.01";
    QTest::newRow("-0.005") << -0.005 << "-0.01";
    QTest::newRow("0.0049") << 0.0049 << "0.00";
    QTest::newRow("0.0005") << 0.0005 << "0.00";
    QTest::newRow("9.995 carries") << 9.995 << "10.00";
    QTest::newRow("999.999 carries") << 999.999 << "1000.00";
    QTest::newRow("zero") << 0.0 << "0.00";
    // The sign goes whenever the rounded result is zero: -0.004 must not print as -0.00, while
    // -0.005 above rounds to a non-zero value and keeps its minus.
    QTest::newRow("-0 has no sign") << -0.0 << "0.00";
    QTest::newRow("-0.004 has no sign") << -0.004 << "0.00";
    QTest::newRow("tiny negative") << -1e-300 << "0.00";
    QTest::newRow("1.5075 (6.03/4)") << 6.03 / 4 << "1.51";
    QTest::newRow("0.1+0.2") << 0.1 + 0.2 << "0.30";
    QTest::newRow("integer") << 1300.0 << "1300.00";
    QTest::newRow("negative") << -69.2468 << "-69.25";
    // No exponent, ever: large values in full digits from 15 significant ones.
    QTest::newRow("1e20") << 1e20 << "100000000000000000000.00";
    // At 15 significant digits this is 1.23456789012346e17, and the places left before the point
    // are filled with zeros.
    QTest::newRow("1.23456789012345678e17") << 1.23456789012345678e17 << "123456789012346000.00";
    QTest::newRow("-1e16") << -1e16 << "-10000000000000000.00";
    QTest::newRow("1e-7") << 1e-7 << "0.00";
}

void TestNumberFormat::fixed2()
{
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(QString::fromStdString(formatFixed2(value)), expected);
    // One table serves both functions: the report text must match the fixed text in each row.
    QCOMPARE(QString::fromStdString(formatReport(value)), expected);
}

void TestNumberFormat::roundTo2Reads()
{
    QCOMPARE(roundTo2(1.005), 1.01);
    QCOMPARE(roundTo2(123.9853), 123.99);
    QCOMPARE(roundTo2(1.004), 1.0);
    QCOMPARE(roundTo2(-2.675), -2.68);
    QCOMPARE(roundTo2(1e20), 1e20);
    // 0.0 == -0.0 holds, so a comparison could not reveal a negative zero; only the sign bit can.
    QVERIFY(!std::signbit(roundTo2(-0.001)));
}

void TestNumberFormat::plain_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("123.99") << 123.99 << "123.99";
    QTest::newRow("12.3") << 12.3 << "12.3";
    QTest::newRow("124") << 124.0 << "124";
    QTest::newRow("0") << 0.0 << "0";
    QTest::newRow("-0") << -0.0 << "0";
    QTest::newRow("-0.5") << -0.5 << "-0.5";
    // The sum needs 17 digits to show as 0.30000000000000004. At 15 the tail rounds away and the
    // trailing zeros are dropped; the roundTrip table expects the long form for the same input.
    QTest::newRow("0.1+0.2 at 15 digits") << 0.1 + 0.2 << "0.3";
    QTest::newRow("1/3") << 1.0 / 3 << "0.333333333333333";
    QTest::newRow("small") << 0.00012 << "0.00012";
    QTest::newRow("1e-20") << 1e-20 << "0.00000000000000000001";
    QTest::newRow("1e20") << 1e20 << "100000000000000000000";
    QTest::newRow("345.56") << 345.56 << "345.56";
    QTest::newRow("rounds to 15 digits") << 1234567.8901234567 << "1234567.89012346";
}

void TestNumberFormat::plain()
{
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(QString::fromStdString(formatPlain(value)), expected);
}

void TestNumberFormat::printed_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    // A space stands where a minus sign would be, and another follows the number whatever its
    // sign.
    QTest::newRow("12") << 12.0 << " 12 ";
    QTest::newRow("0") << 0.0 << " 0 ";
    QTest::newRow("-3") << -3.0 << "-3 ";
    QTest::newRow("2.5") << 2.5 << " 2.5 ";
}

void TestNumberFormat::printed()
{
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(QString::fromStdString(formatPrinted(value)), expected);
}

void TestNumberFormat::roundTrip_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("0.1+0.2") << 0.1 + 0.2 << "0.30000000000000004";
    QTest::newRow("300") << 300.0 << "300";
    QTest::newRow("-0") << -0.0 << "0";
    QTest::newRow("-69.25") << -69.25 << "-69.25";
    QTest::newRow("1e300") << 1e300 << "1e+300";
}

void TestNumberFormat::roundTrip()
{
    QFETCH(double, value);
    QFETCH(QString, expected);
    const QString text = QString::fromStdString(formatRoundTrip(value));
    QCOMPARE(text, expected);
    // QCOMPARE on doubles allows a relative difference of about 1e-12 and takes 0 and -0 as equal,
    // so the -0 row passes although its text has no sign. The exact digits are held by the text
    // comparison above.
    QCOMPARE(text.toDouble(), value);
}

void TestNumberFormat::nonFinite()
{
    const double inf = std::numeric_limits<double>::infinity();
    QCOMPARE(formatFixed2(std::nan("")), std::string("NaN"));
    QCOMPARE(formatPlain(-inf), std::string("-Infinity"));
    QCOMPARE(formatRoundTrip(inf), std::string("Infinity"));
}

// The Q_OBJECT class is defined in a .cpp file, so the generated moc code has to be included after
// it.
QTEST_GUILESS_MAIN(TestNumberFormat)
#include "test_number_format.moc"
