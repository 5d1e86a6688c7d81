// Reading and checking of the survey text, and the lenient number reader.
#include "engine/survey_parser.h"
#include "engine/well_data.h"

#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include <QtTest>

using namespace norvessa;

// Holds readLenientNumber and readSurvey to tables of texts and, for exact rounding, to
// std::from_chars. Qt Test runs a slot once for each row that its _data slot adds, and QFETCH
// picks the row's values up by column name and type, so both slots of a pair must agree on these.
// The slots share no state: those that read surveys build their own SurveyStations. The two random
// slots use fixed seeds, so a failing text comes up again on the next run.
class TestSurveyParser final : public QObject {
    Q_OBJECT

private slots:
    void numbers_data();
    void numbers();
    void numberTooLarge_data();
    void numberTooLarge();
    void agreesWithFromChars();
    void lines_data();
    void lines();
    void fieldsAsRead();
    void typedLinesAgreeWithFromChars();
    void longTextReadsEveryLine();
};

void TestSurveyParser::numbers_data()
{
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<double>("expected");
    QTest::newRow("plain") << QByteArray("345.56") << 345.56;
    // Text without a leading number gives the value 0, not an empty optional; the empty result is
    // kept for numbers too large for a double.
    QTest::newRow("abc reads 0") << QByteArray("abc") << 0.0;
    QTest::newRow("12abc") << QByteArray("12abc") << 12.0;
    QTest::newRow("stops at comma") << QByteArray("345,12") << 345.0;
    // Space, tab and LF are skipped even between digits, so this text reads as if it were "345.5".
    QTest::newRow("blanks anywhere") << QByteArray(" 3 4\t5 .\n5 ") << 345.5;
    QTest::newRow("sign then blank") << QByteArray("- 5") << -5.0;
    QTest::newRow("plus") << QByteArray("+7") << 7.0;
    QTest::newRow("leading point") << QByteArray(".5") << 0.5;
    QTest::newRow("trailing point") << QByteArray("5.") << 5.0;
    QTest::newRow("second point stops") << QByteArray("1.2.3") << 1.2;
    QTest::newRow("exponent") << QByteArray("1.5E2") << 150.0;
    QTest::newRow("lower-case exponent") << QByteArray("1.5e-2") << 0.015;
    QTest::newRow("exponent with blanks") << QByteArray("2 E + 3") << 2000.0;
    // An E counts as an exponent only when digits follow it, with or without a sign. Otherwise the
    // number ends before the E and keeps the value read so far, here 7.
    QTest::newRow("exponent without digits") << QByteArray("7E") << 7.0;
    QTest::newRow("exponent sign only") << QByteArray("7E-x") << 7.0;
    QTest::newRow("only blanks") << QByteArray("  \t ") << 0.0;
    QTest::newRow("empty") << QByteArray("") << 0.0;
    QTest::newRow("sign only") << QByteArray("-") << 0.0;
    // Unlike tab and LF, a CR ends the number: if it were skipped as they are, this would read
    // 123.
    QTest::newRow("CR is no blank") << QByteArray("12\r3") << 12.0;
    QTest::newRow("full-width digit stops") << QByteArray("1\xef\xbc\x92") << 1.0;
    QTest::newRow("leading zeros") << QByteArray("000123.4500") << 123.45;
    // Too small and too large are treated differently: a value below the range of double becomes
    // 0, while one above it is refused (see numberTooLarge_data).
    QTest::newRow("underflow reads 0") << QByteArray("1e-400") << 0.0;
    // The digits decide before the exponent does: zero times any power of ten is 0, so the huge
    // exponent must not make this too large.
    QTest::newRow("zero with huge exponent") << QByteArray("0e99999") << 0.0;
    QTest::newRow("17 digits") << QByteArray("0.30000000000000004") << 0.30000000000000004;
    // The blank must not count as a digit. The 16-digit value lies below 2^53 (9007199254740992),
    // so a double holds it exactly.
    QTest::newRow("16 digits, blanks") << QByteArray("1234567 890123456") << 1234567890123456.0;
    // 10^22 is the largest power of ten that a double holds exactly, so an exponent of 30 can't be
    // applied by one exact multiplication.
    QTest::newRow("exponent beyond 22") << QByteArray("15e30") << 1.5e31;
    // The upper end of the range must still read; the next step up, 1e309 and beyond, is refused.
    QTest::newRow("largest double")
        << QByteArray("1.7976931348623157e308") << 1.7976931348623157e308;
}

void TestSurveyParser::numbers()
{
    QFETCH(QByteArray, field);
    QFETCH(double, expected);
    // The view borrows the bytes of `field`, which outlives the call. Its length is passed along,
    // so no terminating NUL is needed.
    const std::optional<double> value =
        readLenientNumber(std::string_view(field.constData(), size_t(field.size())));
    QVERIFY(value.has_value());
    // QCOMPARE lets doubles differ by a tiny relative amount. Equality to the bit is checked in
    // agreesWithFromChars and typedLinesAgreeWithFromChars, which use == instead.
    QCOMPARE(*value, expected);
    // -0 equals 0 in a comparison, so the sign bit is looked at by itself: "-" must give plain 0.
    // Only rows that expect a value below 0 may carry the sign.
    QVERIFY(!std::signbit(*value) || expected < 0);
}

// These values pass the largest double, about 1.798e308, by different ways: exponent, sign, sheer
// number of digits, and a fraction. In the last row the exponent 312 is offset by three decimals,
// which still leaves 1e309, so neither the digits nor the exponent can be judged alone.
void TestSurveyParser::numberTooLarge_data()
{
    QTest::addColumn<QByteArray>("field");
    QTest::newRow("1e400") << QByteArray("1e400");
    QTest::newRow("-1e309") << QByteArray("-1e309");
    QTest::newRow("400 digits") << QByteArray(400, '9');
    QTest::newRow("0.001e312") << QByteArray("0.001e312");
}

void TestSurveyParser::numberTooLarge()
{
    QFETCH(QByteArray, field);
    QVERIFY(!readLenientNumber(std::string_view(field.constData(), size_t(field.size()))));
}

void TestSurveyParser::agreesWithFromChars()
{
    // Short numbers take a fast path of their own; every value must be the
    // correctly rounded one that std::from_chars gives, to the bit.
    QRandomGenerator rng(20240501);
    for (int n = 0; n < 20000; ++n) {
        std::string text = rng.bounded(2) ? "-" : "";
        // 1 to 18 digits, which goes past the 15 that a double is sure to keep, so both short and
        // long numbers come up.
        const int digits = 1 + int(rng.bounded(18));
        // A point position of 0 or of `digits` leaves the text without a point, since the loop
        // below writes one only between two digits. With 3 digits, position 1 gives the form
        // "1.23" and position 3 gives "123". So no text starts or ends with a point.
        const int point = int(rng.bounded(digits + 1));
        for (int i = 0; i < digits; ++i) {
            if (i == point && i > 0) {
                text += '.';
            }
            text += char('0' + rng.bounded(10));
        }
        if (rng.bounded(3) == 0) {
            // Exponents run from -30 to 30. With at most 18 digits the values stay far inside the
            // range of double, so from_chars can't report a range error below.
            text += 'e' + std::to_string(int(rng.bounded(61)) - 30);
        }
        double expected = 0;
        const auto res = std::from_chars(text.data(), text.data() + text.size(), expected);
        QVERIFY(res.ec == std::errc());
        const std::optional<double> value = readLenientNumber(text);
        QVERIFY(value.has_value());
        // Plain == is meant here: QCOMPARE would let a value pass that is off in the last bit. A
        // zero with a minus sign is equal to 0 either way.
        QVERIFY2(*value == expected, text.c_str());
    }
}

// In rows with a bad line the count is a filler 0: lines() compares it only for texts that read.
void TestSurveyParser::lines_data()
{
    // count: stations read; badLine: 0 when the text reads, else the first bad
    // line, whose fault is `reason` (the message's second line).
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("badLine");
    QTest::addColumn<QString>("reason");
    const QString none;
    const QString empty = "空行";
    const QString three = "需要三个数，用逗号隔开";
    const QString depth = "井深必须大于上一行的井深";
    const QString azimuth = "方位不能大于360";
    const QString belowZero = "方位不能小于0";
    const QString inclination = "井斜必须在0到180之间";
    const QString tooLarge = "数字太大";
    const QString foreign = "含有无法识别的字符";
    const QString tooLong = "一行不能超过1000个字符";
    const QByteArray four = "300,1.5,345.56\r\n400,4.5,245.56\r\n800,10.67,123\r\n1300,16.5,89";
    QTest::newRow("four lines") << four << 4 << 0 << none;
    QTest::newRow("one trailing CR LF") << four + "\r\n" << 4 << 0 << none;
    QTest::newRow("two trailing CR LF") << four + "\r\n\r\n" << 0 << 5 << empty;
    QTest::newRow("empty line") << QByteArray("300,1.5,345\r\n\r\n400,2,3") << 0 << 2 << empty;
    QTest::newRow("depth decreasing") << QByteArray("300,1.5,345\r\n200,2,3") << 0 << 2 << depth;
    QTest::newRow("depth equal") << QByteArray("300,1.5,345\r\n300,2,3") << 0 << 2 << depth;
    QTest::newRow("azimuth 361") << QByteArray("300,1.5,361") << 0 << 1 << azimuth;
    QTest::newRow("azimuth 360") << QByteArray("300,1.5,360") << 1 << 0 << none;
    // The bound belongs to the range, so 360 reads, but the value isn't rounded before the check:
    // a ten-millionth above is refused.
    QTest::newRow("azimuth 360.0000001") << QByteArray("300,1.5,360.0000001") << 0 << 1 << azimuth;
    // A field with nothing between its commas counts as missing. A field holding a blank is
    // present and reads 0, as "blank field reads 0" shows.
    QTest::newRow("empty inclination") << QByteArray("300,,345") << 0 << 1 << three;
    QTest::newRow("empty depth") << QByteArray(",1.5,345") << 0 << 1 << three;
    QTest::newRow("empty azimuth") << QByteArray("300,1.5,") << 0 << 1 << three;
    QTest::newRow("one comma") << QByteArray("300,1.5") << 0 << 1 << three;
    QTest::newRow("no comma") << QByteArray("300") << 0 << 1 << three;
    QTest::newRow("fourth field ignored") << QByteArray("300,1.5,345,99") << 1 << 0 << none;
    QTest::newRow("blanks around fields") << QByteArray("300 , 1.5 , 345") << 1 << 0 << none;
    QTest::newRow("blank field reads 0") << QByteArray("300, ,345") << 1 << 0 << none;
    // "abc" reads as depth 0, which a first line may have because no earlier depth bounds it. In
    // the next row the same 0 follows 100 and fails as a depth that doesn't increase.
    QTest::newRow("abc first") << QByteArray("abc,1,2") << 1 << 0 << none;
    QTest::newRow("abc later") << QByteArray("100,1,2\r\nabc,1,2") << 0 << 2 << depth;
    // The literals are split after each \x8c because a hex escape takes in all hex digits that
    // follow: "\x8c1" would be read as one escape.
    QTest::newRow("full-width comma") << QByteArray("300\xef\xbc\x8c"
                                                    "1.5\xef\xbc\x8c"
                                                    "345")
                                      << 0 << 1 << foreign;
    // Text of spaces alone reads as a survey of no lines: no fault, and no station either.
    QTest::newRow("only spaces") << QByteArray("     ") << 0 << 0 << none;
    QTest::newRow("spaces around lines")
        << QByteArray("  100,1,2  \r\n   200,1,2  ") << 2 << 0 << none;
    // A lone LF ends no line, and as a blank inside a number it joins the digits:
    // the azimuth reads 2200.
    QTest::newRow("lone LF is no break") << QByteArray("100,1,2\n200,1,2") << 0 << 1 << azimuth;
    // A lone CR ends no line either, and no survey line holds one.
    QTest::newRow("lone CR is no break") << QByteArray("100,1,2\r200,1,2") << 0 << 1 << foreign;
    // The LF is a blank at the end of the first line, not a line of its own, so the two lines read
    // as usual.
    QTest::newRow("LF before CR LF") << QByteArray("100,1,2\n\r\n200,1,2") << 2 << 0 << none;
    // A tab doesn't fill a line: once blanks are gone nothing is left, and the fault is the empty
    // line, not the missing commas.
    QTest::newRow("tab line is empty") << QByteArray("100,1,2\r\n\t\r\n200,1,2") << 0 << 2 << empty;
    // Depths need only increase; a first depth below 0 is accepted, and 0 after -5 is an increase.
    QTest::newRow("negative first depth") << QByteArray("-5,1,2\r\n0,1,2") << 2 << 0 << none;
    // Azimuths from 0 to 360 read; below 0 the line is bad (-0 is 0).
    QTest::newRow("negative azimuth") << QByteArray("100,10,-400") << 0 << 1 << belowZero;
    QTest::newRow("azimuth just below 0")
        << QByteArray("100,10,0\r\n200,10,-1e-300") << 0 << 2 << belowZero;
    QTest::newRow("azimuth -0") << QByteArray("100,10,-0") << 1 << 0 << none;
    QTest::newRow("azimuth 0 and 360") << QByteArray("100,10,0\r\n200,10,360") << 2 << 0 << none;
    QTest::newRow("depth too large") << QByteArray("100,1,2\r\n1e400,1,2") << 0 << 2 << tooLarge;
    QTest::newRow("azimuth too large") << QByteArray("100,1,-1e400") << 0 << 1 << tooLarge;
    QTest::newRow("bad line stops reading")
        << QByteArray("1,1\r\n2,2,2\r\n1e999") << 0 << 1 << three;
    // Inclinations from 0 to 180 read; outside, the line is bad.
    QTest::newRow("inclination 0") << QByteArray("300,0,0") << 1 << 0 << none;
    QTest::newRow("inclination 180") << QByteArray("300,180,0") << 1 << 0 << none;
    QTest::newRow("inclination -0") << QByteArray("300,-0,0") << 1 << 0 << none;
    QTest::newRow("inclination 200") << QByteArray("300,200,0") << 0 << 1 << inclination;
    QTest::newRow("inclination -5") << QByteArray("100,1,2\r\n300,-5,0") << 0 << 2 << inclination;
    QTest::newRow("inclination 180.0000001")
        << QByteArray("300,180.0000001,0") << 0 << 1 << inclination;
    QTest::newRow("inclination -1e-9") << QByteArray("300,-1e-9,0") << 0 << 1 << inclination;
    // A number too large is reported as such, before the range check could call it an inclination
    // outside 0 to 180.
    QTest::newRow("inclination 1e999") << QByteArray("300,1e999,0") << 0 << 1 << tooLarge;
    // The fields are checked in their order: the depth's fault first.
    QTest::newRow("depth before inclination")
        << QByteArray("300,1,2\r\n200,-5,400") << 0 << 2 << depth;
    QTest::newRow("inclination before azimuth")
        << QByteArray("300,-5,400") << 0 << 1 << inclination;
    // Only printable ASCII, tab and LF may stand in a line: nothing foreign is
    // read into a number or cut off one, while ASCII text after a number
    // keeps the lenient reading.
    QTest::newRow("zero-width space in a number")
        << QByteArray("300,1.5,345.56\r\n400,4.5,245\xe2\x80\x8b.56") << 0 << 2 << foreign;
    QTest::newRow("right-to-left mark before a line") << QByteArray("\xe2\x80\x8f"
                                                                    "300,1.5,345.56")
                                                      << 0 << 1 << foreign;
    QTest::newRow("Chinese unit after a number")
        << QByteArray("300\xe7\xb1\xb3,1,2") << 0 << 1 << foreign;
    QTest::newRow("full-width digit") << QByteArray("1\xef\xbc\x92,1,2") << 0 << 1 << foreign;
    QTest::newRow("no-break space") << QByteArray("300\xc2\xa0,1,2") << 0 << 1 << foreign;
    QTest::newRow("control character") << QByteArray("100,1,2\r\n200,1\x01,2") << 0 << 2 << foreign;
    // The size 8 is given because the constructor would otherwise stop at the NUL and drop it:
    // seven characters and the NUL make eight.
    QTest::newRow("NUL") << QByteArray("100,1,2\0", 8) << 0 << 1 << foreign;
    QTest::newRow("DEL") << QByteArray("100,1,2\x7f") << 0 << 1 << foreign;
    // The text after each number is printable ASCII, so the lenient reader stops there and keeps
    // 300, 1.5 and 345.
    QTest::newRow("ASCII unit after a number") << QByteArray("300m,1.5deg,345~") << 1 << 0 << none;
    QTest::newRow("tab inside a field") << QByteArray("300,1\t.5,345") << 1 << 0 << none;
    // At most 1000 characters a line (after the spaces around it go).
    QTest::newRow("1000 characters")
        << QByteArray("100,1,2\r\n200,1,0." + QByteArray(992, '0')) << 2 << 0 << none;
    // The second line is 8 characters, "200,1,0.", and 993 zeros: 1001, one more than the limit
    // that the row before just meets.
    QTest::newRow("1001 characters")
        << QByteArray("100,1,2\r\n200,1,0." + QByteArray(993, '0')) << 0 << 2 << tooLong;
    // The spaces at both ends go before the length is measured, so only the 7 characters of
    // "100,1,2" count.
    QTest::newRow("1002 characters with the spaces around")
        << QByteArray(" 100,1,2" + QByteArray(994, ' ')) << 1 << 0 << none;
    QTest::newRow("1001 characters of zeros in a number")
        << QByteArray("300,1.5,0." + QByteArray(990, '0') + "1") << 0 << 1 << tooLong;
    // The limit counts characters, not bytes. This line takes 8 + 990 + 3 = 1001 bytes but holds
    // only 999 characters, so the fault is the foreign character.
    QTest::newRow("1001 characters with a Chinese one")
        << QByteArray("300,1,0." + QByteArray(990, '0') + "\xe7\xb1\xb3") << 0 << 1 << foreign;
    // 7 ASCII characters and 994 Chinese ones make 1001. Both faults are present, and the length
    // is the one reported.
    QTest::newRow("1001 Chinese characters")
        << QByteArray("300,1,2" + QByteArray(994, ' ')).replace(' ', "\xe7\xb1\xb3") << 0 << 1
        << tooLong;
}

// Reads one row's text into stations that already hold values, then checks either the counts or
// the number of the bad line.
void TestSurveyParser::lines()
{
    QFETCH(QByteArray, text);
    QFETCH(int, count);
    QFETCH(int, badLine);
    QFETCH(QString, reason);
    SurveyStations stations;
    stations.md = {1, 2, 3}; // cleared first
    const SurveyReadResult r =
        readSurvey(std::string_view(text.constData(), size_t(text.size())), stations);
    QCOMPARE(r.ok, badLine == 0);
    // This holds for texts that read, too: their fault must give an empty reason.
    QCOMPARE(QString::fromStdString(surveyLineFaultReason(r.fault)), reason);
    if (badLine == 0) {
        // lineNo has two meanings: the number of lines read on success, the bad line counted from
        // 1 on failure. The sizes show that the three columns grow together; depths left over from
        // before would make 7 for the four-line text.
        QCOMPARE(r.lineNo, count);
        QCOMPARE(int(stations.md.size()), count);
        QCOMPARE(int(stations.incl.size()), count);
        QCOMPARE(int(stations.azi.size()), count);
    } else {
        QCOMPARE(r.lineNo, badLine);
    }
}

void TestSurveyParser::fieldsAsRead()
{
    SurveyStations s;
    // "abc" and the digit after the tab read as depth 0, which isn't above 300, so the second line
    // fails. The next call takes the same stations and must leave nothing of this one in them.
    QVERIFY(readSurvey(" 300 , 1.5 , 345,99 \r\nabc\t1,1e1,3x\r\n", s).ok == false);
    QVERIFY(readSurvey(" 300 , 1.5 , 345,99 \r\n 400\t1,1e1,3x", s).ok);
    // The tab is skipped inside the number, so "400\t1" joins to 4001. In the other columns 1e1
    // gives 10, 3x stops at 3, and the fourth field, 99, goes nowhere.
    QCOMPARE(s.md, (std::vector<double>{300, 4001}));
    QCOMPARE(s.incl, (std::vector<double>{1.5, 10}));
    QCOMPARE(s.azi, (std::vector<double>{345, 3}));
}

void TestSurveyParser::typedLinesAgreeWithFromChars()
{
    // Lines as surveys are typed ("1110.25,1.5,210.") take a reading of their
    // own; every field must be the correctly rounded value std::from_chars
    // gives, to the bit, around the bounds of that reading too: 15 and more
    // significant digits, 22 and more decimals, a point first or last.
    QRandomGenerator rng(20270105);
    const auto digitsOf = [&rng](int count) {
        std::string d;
        for (int i = 0; i < count; ++i)
            d += char('0' + rng.bounded(10));
        return d;
    };
    // `whole` before the point; then, at random, no point, a point alone or
    // a point and 1 to 25 decimals.
    const auto field = [&](const std::string& whole) {
        // One case in four has no point, one has a point at the end, and the other two share the
        // default and have decimals.
        switch (rng.bounded(4)) {
        case 0:
            return whole;
        case 1:
            return whole + ".";
        default:
            return whole + "." + digitsOf(1 + int(rng.bounded(25)));
        }
    };
    std::string text;
    std::vector<std::string> fields;
    const int lines = 20000;
    for (int k = 0; k < lines; ++k) {
        // The whole part rises by 1 with each line, which keeps the depths increasing whatever
        // decimals follow; otherwise readSurvey would stop at a depth fault.
        const std::string md = field(std::to_string(k + 1));
        // About one inclination in eight starts with its point. The others have a whole part of at
        // most 179, so decimals keep them within 180; azimuths stay within 360 in the same way.
        const std::string incl = rng.bounded(8) == 0 ? "." + digitsOf(1 + int(rng.bounded(20)))
                                                     : field(std::to_string(rng.bounded(180)));
        const std::string azi = field(std::to_string(rng.bounded(360)));
        text += md + "," + incl + "," + azi;
        // The last line gets no break here, because each line of the bounds below brings its own
        // in front.
        if (k + 1 < lines)
            text += "\r\n";
        // Three fields are stored per line in the order of the columns; the check below relies on
        // this to find line i / 3 and column i % 3.
        fields.insert(fields.end(), {md, incl, azi});
    }
    // The bounds themselves, as inclinations.
    const char* const edges[] = {"0.0000000000000000000001",             // 22 decimals
                                 "0.00000000000000000000001",            // 23
                                 "0.0000000000000000000012345",          // 25, 5 digits
                                 "0.000000000000000000000000",           // zero, 24 decimals
                                 "123.456789012345",                     // 15 digits
                                 "123.4567890123456",                    // 16
                                 "0.1000000000000000055511151231257827", // 0.1's double
                                 "179.99999999999999",                   // rounds to 180
                                 "000000000000000000000001.5"};
    for (const char* edge : edges) {
        // Depths go on from the random lines: 60000 fields make 20000 lines, so the first bound
        // gets depth 20001.
        const std::string md = std::to_string(fields.size() / 3 + 1);
        text += "\r\n" + md + "," + edge + ",1";
        fields.insert(fields.end(), {md, edge, "1"});
    }
    SurveyStations s;
    const SurveyReadResult r = readSurvey(text, s);
    QVERIFY(r.ok);
    QCOMPARE(r.lineNo, int(fields.size() / 3));
    // No line may be dropped, so this needs MaxStations to be at least the 20009 lines written
    // here (20000 and nine bounds).
    QCOMPARE(s.md.size(), fields.size() / 3);
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const std::string& f = fields[i];
        // from_chars takes no point-first or point-last form: "0" goes
        // before a leading point and after a trailing one.
        std::string number = f.front() == '.' ? "0" + f : f;
        if (number.back() == '.')
            number += '0';
        // No field is below 0, so a result that from_chars left unset couldn't pass for a value
        // read.
        double expected = -1;
        const auto res = std::from_chars(number.data(), number.data() + number.size(), expected);
        QVERIFY(res.ec == std::errc());
        const std::vector<double>& column = i % 3 == 0 ? s.md : i % 3 == 1 ? s.incl : s.azi;
        QVERIFY2(column[i / 3] == expected, f.c_str());
        // No field has a minus sign, so a zero must come out as +0, which == can't tell from -0.
        QVERIFY(!std::signbit(column[i / 3]));
    }
}

// Reads more lines than can be kept, to show that the surplus is still read and counted, not
// treated as a fault.
void TestSurveyParser::longTextReadsEveryLine()
{
    std::string text;
    const int lines = MaxStations + 20000;
    for (int i = 1; i <= lines; ++i) {
        // The depth equals the line number, so it increases and tells later which lines were kept.
        text += std::to_string(i) + ",1,2\r\n";
    }
    SurveyStations s;
    const SurveyReadResult r = readSurvey(text, s);
    QVERIFY(r.ok);
    QCOMPARE(r.lineNo, lines);
    // Only the stations the store can compute are kept.
    QCOMPARE(int(s.md.size()), MaxStations);
    // The last depth kept is MaxStations itself, so the stations kept are the first ones and the
    // surplus at the end is dropped.
    QCOMPARE(s.md.back(), double(MaxStations));
}

// Supplies main() with an application object that needs no display. The .moc file is included
// below because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestSurveyParser)
#include "test_survey_parser.moc"
