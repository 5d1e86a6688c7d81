// The well file's text: writing, reading and the round trip between them.
#include "engine/well_file_format.h"

#include "engine/survey_parser.h"

#include <QtTest>

using namespace norvessa;

// Checks the well file writer, formatWellFile, and its reader, parseWellFile, first each against
// text written by hand, then one feeding the other. The inputs come from stations(), which fills
// the measured columns and the count; no survey is computed. Qt Test calls a _data function first
// and then runs its partner slot for its rows. Where numbers matter, the parsed survey text also
// goes through readSurvey and is compared as doubles; elsewhere it is compared as text.
class TestWellFileFormat final : public QObject {
    Q_OBJECT

private slots:
    void writesRecords();
    void writesHeaderAlone();
    // Qt Test pairs a data function with its test by name alone, the slot's name plus _data, so
    // the two must be renamed together.
    void surveyField_data();
    void surveyField();
    void savedSurveyReadsBack();
    void parse_data();
    void parse();
    void roundTrip_data();
    void roundTrip();
    void surveyFileLines_data();
    void surveyFileLines();
};

namespace {

// The count is taken from md alone; incl and azi must be passed with the same length, which
// nothing here checks.
WellData stations(std::vector<double> md, std::vector<double> incl, std::vector<double> azi)
{
    WellData d;
    // Must run before md is moved out: the parameter can't be relied on for its size afterwards.
    d.stationCount = std::int32_t(md.size());
    d.md = std::move(md);
    d.incl = std::move(incl);
    d.azi = std::move(azi);
    return d;
}

} // namespace

void TestWellFileFormat::writesRecords()
{
    // 1e20 is here to show that a large depth is written in full digits, without an exponent.
    const WellData d = stations({300.004, 400, -12.004, 1e20}, {1.499, 4.5, -0.001, 0.5},
                                {345.556, 245.56, -0.5, 360});
    const std::string text = formatWellFile({"井1", "2024-05-01", "张三"}, d);
    QCOMPARE(QString::fromStdString(text), QString("\"井1\",\"2024-05-01\",\"张三\"\r\n"
                                                   "300.004,1.499,345.556\r\n"
                                                   "400,4.5,245.56\r\n"
                                                   "-12.004,-0.001,-0.5\r\n"
                                                   "100000000000000000000,0.5,360\r\n"));
}

void TestWellFileFormat::writesHeaderAlone()
{
    WellData d = stations({1, 2}, {1, 2}, {1, 2});
    // The vectors still hold two stations, so this passes only if the writer goes by stationCount
    // and not by the vectors' sizes.
    d.stationCount = 0;
    QCOMPARE(formatWellFile({" ", "", "a"}, d), std::string("\" \",\"\",\"a\"\r\n"));
}

void TestWellFileFormat::surveyField_data()
{
    // A value as its station record writes it (written out by hand: two
    // decimals when they are exact, else the shortest decimal of the double).
    QTest::addColumn<double>("value");
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("integer") << 300.0 << QByteArray("300");
    QTest::newRow("one decimal") << 1.5 << QByteArray("1.5");
    QTest::newRow("two decimals") << 345.56 << QByteArray("345.56");
    QTest::newRow("negative") << -245.56 << QByteArray("-245.56");
    // The sign of a negative zero must not reach the file.
    QTest::newRow("minus zero") << -0.0 << QByteArray("0");
    QTest::newRow("three decimals") << 300.004 << QByteArray("300.004");
    // 1.005 would round to 1.01: not the same number.
    QTest::newRow("half a hundredth") << 1.005 << QByteArray("1.005");
    // The sum is not the double nearest 0.3, so it needs all 17 digits; a shorter form would read
    // back as another number.
    QTest::newRow("0.1 + 0.2") << 0.1 + 0.2 << QByteArray("0.30000000000000004");
    QTest::newRow("small") << 1e-7 << QByteArray("0.0000001");
    QTest::newRow("large, exact") << 1e20 << QByteArray("100000000000000000000");
    // The double itself is exact; "not exact" refers to two decimals, which would lose the last 5.
    QTest::newRow("large, not exact") << 123456789.125 << QByteArray("123456789.125");
    // 323 zeros and then the 5 put that digit in the 324th decimal place, matching the exponent.
    QTest::newRow("smallest double") << 5e-324 << "0." + QByteArray(323, '0') + "5";
    QTest::newRow("1e300") << 1e300 << "1" + QByteArray(300, '0');
    // 17 digits and 292 zeros make the 309 digits of a number of the order of 1e308.
    QTest::newRow("largest double")
        << 1.7976931348623157e308 << "17976931348623157" + QByteArray(292, '0');
}

void TestWellFileFormat::surveyField()
{
    QFETCH(double, value);
    QFETCH(QByteArray, text);
    // One value fills all three columns, so each column's writing is checked at once. Rows such as
    // 1e300 are no possible inclination, which is fine here because only the writer runs.
    const std::string file = formatWellFile({"W", "D", "O"}, stations({value}, {value}, {value}));
    const QByteArray record = text + ',' + text + ',' + text + "\r\n";
    QCOMPARE(QByteArray::fromStdString(file), "\"W\",\"D\",\"O\"\r\n" + record);
}

void TestWellFileFormat::savedSurveyReadsBack()
{
    // 300,1,1 then 300.004,2,2: two decimals would save 300 twice.
    const struct {
        std::vector<double> md, incl, azi;
    } surveys[] = {
        {{300, 300.004}, {1, 2}, {1, 2}},
        {{1e-300, 0.1, 0.30000000000000004, 1e300},
         {0.001, 1.005, 179.875, 5e-324}, // inclinations lie in 0 to 180
         {1e-9, 359.999999, 360, 5e-324}},
    };
    for (const auto& survey : surveys) {
        const std::optional<WellFileContent> c = parseWellFile(
            formatWellFile({"W", "D", "O"}, stations(survey.md, survey.incl, survey.azi)));
        QVERIFY(c.has_value());
        SurveyStations read;
        QVERIFY(readSurvey(c->surveyText, read).ok);
        // Vectors are compared with ==, so every double must come back exactly. QCOMPARE on two
        // plain doubles allows a small relative difference and would take 0.30000000000000004 for
        // 0.3.
        QCOMPARE(read.md, survey.md);
        QCOMPARE(read.incl, survey.incl);
        QCOMPARE(read.azi, survey.azi);
    }
}

// The expected survey is the reader's rebuilt text, not a copy of the input: three fields to a
// line, joined by commas, each line ended by CR LF.
void TestWellFileFormat::parse_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QStringList>("header");
    QTest::addColumn<QByteArray>("survey");
    const QStringList h{"W", "D", "O"};
    QTest::newRow("written form") << QByteArray("\"W\",\"D\",\"O\"\r\n300,1.5,345.56\r\n") << true
                                  << h << QByteArray("300,1.5,345.56\r\n");
    QTest::newRow("header alone") << QByteArray("\"W\",\"D\",\"O\"\r\n") << true << h
                                  << QByteArray();
    QTest::newRow("header without line end")
        << QByteArray("\"W\",\"D\",\"O\"") << true << h << QByteArray();
    QTest::newRow("lone LF and CR") << QByteArray("\"W\",\"D\",\"O\"\n1,2,3\r4,5,6\n") << true << h
                                    << QByteArray("1,2,3\r\n4,5,6\r\n");
    QTest::newRow("numbers as header") << QByteArray("1,2,3\r\n4,5,6\r\n") << true
                                       << QStringList{"1", "2", "3"} << QByteArray("4,5,6\r\n");
    QTest::newRow("blanks before fields, trailing blanks dropped")
        << QByteArray(" \t\"W\" , \"D\",\t\"O\"\r\n  300 ,\t1.5  , 345 \r\n") << true << h
        << QByteArray("300,1.5,345\r\n");
    QTest::newRow("text after closing quote dropped")
        << QByteArray("\"W\"xx,\"D\" yy,\"O\"\r\n") << true << h << QByteArray();
    QTest::newRow("quoted comma and line break")
        << QByteArray("\"a,b\",\"c\r\nd\",\"O\"\r\n") << true << QStringList{"a,b", "c\r\nd", "O"}
        << QByteArray();
    // The reader only splits fields; whether they are numbers is not its concern, so abc passes
    // through.
    QTest::newRow("fields kept as written") << QByteArray("\"W\",\"D\",\"O\"\r\n1.50,.5,abc\r\n")
                                            << true << h << QByteArray("1.50,.5,abc\r\n");
    // A line end separates fields just as a comma does: 1,2 / 3,4,5 / 6 is six fields, regrouped
    // as 1,2,3 and 4,5,6.
    QTest::newRow("triples across line breaks")
        << QByteArray("\"W\",\"D\",\"O\"\r\n1,2\r\n3,4,5\r\n6\r\n") << true << h
        << QByteArray("1,2,3\r\n4,5,6\r\n");
    // The empty line supplies the first field of the triple, and 1 and 2 become its second and
    // third.
    QTest::newRow("empty line inside is a field")
        << QByteArray("\"W\",\"D\",\"O\"\r\n\r\n1,2\r\n") << true << h << QByteArray(",1,2\r\n");
    QTest::newRow("empty lines at the end ignored")
        << QByteArray("\"W\",\"D\",\"O\"\r\n1,2,3\r\n\r\n \r\n\r\n") << true << h
        << QByteArray("1,2,3\r\n");
    // The comma announces a third field, so the triple is complete though that field is empty.
    // Without the comma, as in the next row, the whole text is refused.
    QTest::newRow("trailing comma gives an empty field")
        << QByteArray("\"W\",\"D\",\"O\"\r\n1,2,\r\n") << true << h << QByteArray("1,2,\r\n");
    QTest::newRow("ends inside a triple")
        << QByteArray("\"W\",\"D\",\"O\"\r\n1,2\r\n") << false << QStringList() << QByteArray();
    QTest::newRow("ends inside the header")
        << QByteArray("\"W\",\"D\"\r\n") << false << QStringList() << QByteArray();
    // The open quote takes in everything up to the end of the text, less the final line end. The
    // header still has its three fields, and no survey is left.
    QTest::newRow("unclosed quote") << QByteArray("\"W\",\"D\",\"O\r\n1,2,3\r\n") << true
                                    << QStringList{"W", "D", "O\r\n1,2,3"} << QByteArray();
    // Here the open quote swallows the comma as well, leaving two fields, W and D,O, too few for a
    // header.
    QTest::newRow("unclosed quote inside a triple")
        << QByteArray("\"W\",\"D,O\r\n") << false << QStringList() << QByteArray();
    QTest::newRow("empty text") << QByteArray() << false << QStringList() << QByteArray();
    QTest::newRow("empty lines only")
        << QByteArray("\r\n\r\n") << false << QStringList() << QByteArray();
}

void TestWellFileFormat::parse()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, ok);
    QFETCH(QStringList, header);
    QFETCH(QByteArray, survey);
    const std::optional<WellFileContent> c =
        parseWellFile(std::string_view(text.constData(), size_t(text.size())));
    QCOMPARE(c.has_value(), ok);
    // A refused text has no content, so the comparisons below must not dereference it.
    if (!ok) {
        return;
    }
    // The outer parentheses keep the macro from taking the commas inside the braces as argument
    // separators.
    QCOMPARE((QStringList{QString::fromStdString(c->header.wellNo),
                          QString::fromStdString(c->header.date),
                          QString::fromStdString(c->header.operatorName)}),
             header);
    QCOMPARE(QByteArray::fromStdString(c->surveyText), survey);
}

void TestWellFileFormat::roundTrip_data()
{
    QTest::addColumn<QString>("wellNo");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("operatorName");
    QTest::addColumn<int>("stationCount");
    QTest::newRow("comma in header") << "X-1, east"
                                     << "2024/5/1"
                                     << "Smith, J." << 3;
    // The quotes around header texts are what keep these blanks, since blanks outside quotes are
    // dropped.
    QTest::newRow("blanks-only well number") << "   "
                                             << ""
                                             << "" << 2;
    QTest::newRow("Chinese texts") << "塔河1井"
                                   << "2024年5月1日"
                                   << "张三" << 3;
    QTest::newRow("no stations") << "W"
                                 << "D"
                                 << "O" << 0;
}

void TestWellFileFormat::roundTrip()
{
    QFETCH(QString, wellNo);
    QFETCH(QString, date);
    QFETCH(QString, operatorName);
    QFETCH(int, stationCount);
    // The azimuth -245.56 comes back unchanged because neither writing nor parsing checks ranges.
    WellData d = stations({300.004, 400, 800.5}, {1.499, 4.5, 10.67}, {345.556, -245.56, 123});
    // Cuts the three stations down to the row's count, which must stay within 0 to 3: the loop
    // below finds only three line ends.
    d.stationCount = stationCount;
    const WellFileHeader header{wellNo.toStdString(), date.toStdString(),
                                operatorName.toStdString()};
    const std::optional<WellFileContent> c = parseWellFile(formatWellFile(header, d));
    QVERIFY(c.has_value());
    QCOMPARE(QString::fromStdString(c->header.wellNo), wellNo);
    QCOMPARE(QString::fromStdString(c->header.date), date);
    QCOMPARE(QString::fromStdString(c->header.operatorName), operatorName);
    const std::string all = "300.004,1.499,345.556\r\n400,4.5,-245.56\r\n800.5,10.67,123\r\n";
    std::string expected;
    std::size_t pos = 0;
    for (int i = 0; i < stationCount; ++i) {
        // The 2 takes in the CR LF itself. For two stations, end is 23 and then 40, so expected is
        // the first 40 characters of all.
        const std::size_t end = all.find("\r\n", pos) + 2;
        expected += all.substr(pos, end - pos);
        pos = end;
    }
    QCOMPARE(QString::fromStdString(c->surveyText), QString::fromStdString(expected));
}

// Each survey line's line in the file, counted by hand: CR LF, a lone CR
// and a lone LF each end a line; a quoted field's line end starts another
// survey line, one file line on.
void TestWellFileFormat::surveyFileLines_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QList<int>>("lines");
    QTest::newRow("one record a line")
        << QByteArray("\"W\",\"D\",\"O\"\r\n1,2,3\r\n4,5,6\r\n") << QList<int>{2, 3};
    QTest::newRow("header over two lines")
        << QByteArray("\"W\",\"D\",\"O\r\nP\"\n1,2,3\r4,5,6") << QList<int>{3, 4};
    QTest::newRow("a record over two lines")
        << QByteArray("\"W\",\"D\",\"O\"\r\n\"1\r\n\",2,3\r\n4,5,6\r\n") << QList<int>{2, 3, 4};
    // A record gathered from several file lines gets the line where it starts: 1,2 and 3 become
    // one survey line, at 2.
    QTest::newRow("fields of two lines in one record")
        << QByteArray("\"W\",\"D\",\"O\"\r\n1,2\r\n3\r\n4,5,6\r\n") << QList<int>{2, 4};
    QTest::newRow("header alone") << QByteArray("\"W\",\"D\",\"O\"\r\n") << QList<int>{};
}

void TestWellFileFormat::surveyFileLines()
{
    QFETCH(QByteArray, text);
    QFETCH(QList<int>, lines);
    const std::optional<WellFileContent> content = parseWellFile(text.toStdString());
    QVERIFY(content);
    QList<int> got;
    for (const std::uint32_t line : content->surveyFileLines)
        got.append(int(line));
    QCOMPARE(got, lines);
}

// Runs without a GUI application, so no display is needed. The moc include after it is required
// because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestWellFileFormat)
#include "test_well_file_format.moc"
