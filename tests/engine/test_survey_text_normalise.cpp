// Typed and pasted survey text: full-width signs and spreadsheet rows.
#include "engine/survey_text_normalise.h"

#include "engine/computation.h"

#include <string>

#include <QtTest>

using namespace norvessa;

// Holds fullWidthToAscii and pastedSurveyText to tables of typed and pasted text, then sends
// pasted rows on through the computation. Both functions take and return UTF-8 in a std::string,
// and the slots compare the bytes. The last slot shows that the normalised text is one the engine
// reads, down to the key figures. The slots share no state and may run in any order.
class TestSurveyTextNormalise final : public QObject {
    Q_OBJECT

private slots:
    void fullWidth_data();
    void fullWidth();
    void pasted_data();
    void pasted();
    void pastedRowsCompute();
};

void TestSurveyTextNormalise::fullWidth_data()
{
    QTest::addColumn<QByteArray>("typed");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("digits") << QByteArray("０１２３４５６７８９") << QByteArray("0123456789");
    QTest::newRow("comma and full stop") << QByteArray("，．") << QByteArray(",.");
    QTest::newRow("survey line") << QByteArray("３００，１．５，３４５．５６")
                                 << QByteArray("300,1.5,345.56");
    QTest::newRow("beside Chinese text") << QByteArray("井深，１") << QByteArray("井深,1");
    // Only the twelve signs a survey line is made of change.
    QTest::newRow("other full-width signs") << QByteArray("；－＋Ｅ　") << QByteArray("；－＋Ｅ　");
    // This is U+3002, a different character from the full-width full stop U+FF0E, so it isn't
    // taken for a decimal point.
    QTest::newRow("ideographic full stop") << QByteArray("1。5") << QByteArray("1。5");
    QTest::newRow("tabs and breaks stay") << QByteArray("３\t０\r\n") << QByteArray("3\t0\r\n");
    // A full-width sign takes three bytes. With only the first two at the end of the text there is
    // nothing to convert, and no third byte may be looked for.
    QTest::newRow("cut-off sequence") << QByteArray("1\xef\xbc") << QByteArray("1\xef\xbc");
    // Differs from the full-width comma, EF BC 8C, only in its last byte, so all three bytes have
    // to be compared.
    QTest::newRow("neighbour of the comma")
        << QByteArray("\xef\xbc\x8d") << QByteArray("\xef\xbc\x8d");
    QTest::newRow("empty") << QByteArray("") << QByteArray("");
}

void TestSurveyTextNormalise::fullWidth()
{
    QFETCH(QByteArray, typed);
    QFETCH(QByteArray, expected);
    // Compared as bytes, not as decoded text, so the row with a cut-off sequence is held to its
    // exact bytes too.
    QCOMPARE(QByteArray::fromStdString(fullWidthToAscii(typed.toStdString())), expected);
}

// A line of tab-separated number cells becomes a comma line; lines that don't qualify stay as they
// are. The last break goes only in the rows where some line of cells was converted: survey text
// that already has commas keeps it.
void TestSurveyTextNormalise::pasted_data()
{
    QTest::addColumn<QByteArray>("pasted");
    QTest::addColumn<QByteArray>("expected");

    // Takes plain C strings to keep the table short; a text would end at its first NUL, and no row
    // has one.
    const auto row = [](const char* name, const char* pasted, const char* expected) {
        QTest::newRow(name) << QByteArray(pasted) << QByteArray(expected);
    };
    row("one row, spreadsheet's CR LF", "300\t1.5\t345.56\r\n", "300,1.5,345.56");
    // Empty cells are dropped, not turned into empty fields, so an empty column between two
    // numbers doesn't shift or break the line.
    row("tab runs, blanks, empty trailing cells", "300\t\t1.5 \t 345.56\t\t", "300,1.5,345.56");
    row("full-width line", "３００，１．５，３４５．５６", "300,1.5,345.56");
    row("full-width cells", "３００\t１．５\t３４５．５６\r\n", "300,1.5,345.56");
    row("rows with CR LF", "300\t1.5\t345.56\r\n400\t4.5\t245.56\r\n",
        "300,1.5,345.56\r\n400,4.5,245.56");
    row("rows with LF", "300\t1.5\t345.56\n400\t4.5\t245.56\n", "300,1.5,345.56\n400,4.5,245.56");
    // A lone CR ends a row here, although readSurvey takes it for a foreign character. The break
    // between rows is passed on as it came.
    row("rows with lone CR", "300\t1.5\t345\r400\t2\t3\r", "300,1.5,345\r400,2,3");
    row("no break at the end", "300\t1.5\t345.56\n400\t4.5\t245.56",
        "300,1.5,345.56\n400,4.5,245.56");
    // One break is removed, not all of them: the empty line that was copied stays visible to the
    // reader of the survey.
    row("only the last break goes", "300\t1.5\t345\r\n\r\n", "300,1.5,345\r\n");
    row("leading empty cells", "\t\t300\t1.5\t345", "300,1.5,345");
    row("blank cell between", "300\t   \t1.5\t345", "300,1.5,345");
    // Cells beyond the third are kept as further fields; leaving them out is up to readSurvey,
    // which ignores a fourth.
    row("more than three cells", "300\t1.5\t345\t99", "300,1.5,345,99");
    row("signs and exponent", "-5\t+1.5\t3.4E+02", "-5,+1.5,3.4E+02");
    // Lines without a digit at the top are left out when a line below holds one.
    row("header row left out", "井深\t井斜\t方位\r\n300\t1.5\t345.56\r\n", "300,1.5,345.56");
    row("title, header and empty line left out",
        "测斜数据\r\n\r\n井深(m)\t井斜(°)\t方位(°)\r\n300\t1.5\t345\r\n400\t2\t3\r\n",
        "300,1.5,345\r\n400,2,3");
    row("header of comma lines left out", "MD,Inc,Azi\n300,1.5,345\n", "300,1.5,345\n");
    // The digit in the last heading makes this a line with a digit, so it isn't dropped as a
    // heading. Its cells aren't numbers, so its tabs stay as well.
    row("header row with a digit stays", "井深(m)\t井斜\t方位1\r\n300\t1.5\t345\r\n",
        "井深(m)\t井斜\t方位1\r\n300,1.5,345");
    // Only lines above the first one with a digit can be left out; further down, text without
    // digits is kept so that it isn't lost unnoticed.
    row("text row further down stays", "300\t1.5\t345\r\nMD\tInc\tAzi\r\n400\t2\t3",
        "300,1.5,345\r\nMD\tInc\tAzi\r\n400,2,3");
    row("header row alone stays", "MD\tInc\tAzi\r\n", "MD\tInc\tAzi\r\n");
    // Joining these cells would give "300,1,5,345", which reads as inclination 1 and azimuth 5
    // without any fault. One cell that isn't a plain number therefore keeps the whole row as it
    // was, tabs and break included.
    row("cell with a decimal comma stays", "300\t1,5\t345\r\n", "300\t1,5\t345\r\n");
    row("cell of a sign only stays", "300\t-\t345", "300\t-\t345");
    row("unit in a cell stays", "300m\t1.5\t345", "300m\t1.5\t345");
    // Empty cells are dropped only beside numbers. A row with nothing else is no row of numbers
    // and stays.
    row("row of empty cells stays", "300\t1.5\t345\r\n\t \t\r\n400\t2\t3",
        "300,1.5,345\r\n\t \t\r\n400,2,3");
    // Each line is judged by itself, so comma lines and rows of cells may be mixed.
    row("survey line among rows", "300,1.5,345\r\n400\t2\t3\r\n", "300,1.5,345\r\n400,2,3");
    row("single value", "300", "300");
    row("single value with break", "300\r\n", "300\r\n");
    row("survey text", "300,1.5,345\r\n400,2,3\r\n", "300,1.5,345\r\n400,2,3\r\n");
    row("text typed elsewhere", "-1 a", "-1 a");
    // Format characters go first, wherever they stand: U+200B inside a number,
    // U+200F before a line, U+202E ... U+202C around one, the byte-order mark,
    // the soft hyphen, a four-byte tag character (U+E0041), and U+200D in a
    // cell, which then is a number cell again.
    row("zero-width space in a number", "400,4.5,245\xe2\x80\x8b.56", "400,4.5,245.56");
    row("right-to-left mark before a line",
        "\xe2\x80\x8f"
        "300,1.5,345.56",
        "300,1.5,345.56");
    row("right-to-left override",
        "\xe2\x80\xae"
        "300,1.5,345.56\xe2\x80\xac",
        "300,1.5,345.56");
    row("byte-order mark",
        "\xef\xbb\xbf"
        "300,1,2",
        "300,1,2");
    row("soft hyphen",
        "3\xc2\xad"
        "00,1,2",
        "300,1,2");
    row("tag character", "300,1,2\xf3\xa0\x81\x81", "300,1,2");
    // The joiner has to be removed before the cells are judged: with it, the first cell would be
    // no number and the row would keep its tabs.
    row("joiner in a cell", "300\xe2\x80\x8d\t1.5\t345\r\n", "300,1.5,345");
    // Visible or breaking characters are no format characters: they stay.
    row("no-break space stays", "300\xc2\xa0,1,2", "300\xc2\xa0,1,2");
    // Shares its first two bytes with the override character removed above; only the third tells
    // them apart.
    row("line separator stays", "300,1,2\xe2\x80\xa8", "300,1,2\xe2\x80\xa8");
    row("cut-off sequence stays", "300,1,2\xe2\x80", "300,1,2\xe2\x80");
    row("empty", "", "");
}

void TestSurveyTextNormalise::pasted()
{
    QFETCH(QByteArray, pasted);
    QFETCH(QByteArray, expected);
    QCOMPARE(QByteArray::fromStdString(pastedSurveyText(pasted.toStdString())), expected);
}

void TestSurveyTextNormalise::pastedRowsCompute()
{
    // The four example stations as a spreadsheet copies them, blanks and an
    // empty column included, compute the example's key figures.
    const std::string rows = pastedSurveyText("300\t1.5\t\t345.56\r\n"
                                              "400\t4.5\t\t245.56\r\n"
                                              "800 \t10.67\t\t123\r\n"
                                              "1300\t16.5\t\t89\r\n");
    WellData data;
    CalculationState state;
    const ComputeResult result = js(data, state, rows, "X-1");
    // A failed comparison leaves the slot, so the figures below are looked at only after a
    // completed computation.
    QCOMPARE(result.outcome, Outcome::Completed);
    // Four stations: the empty column added no field, and the break after the last row left no
    // fifth line.
    QCOMPARE(data.stationCount, 4);
    // The readouts are texts with two decimals, so they are compared exactly, without a tolerance.
    QCOMPARE(result.readouts.maxDisplacement, std::string("123.99"));
    QCOMPARE(result.readouts.maxDisplacementMd, std::string("1300.00"));
    QCOMPARE(result.readouts.maxDogleg25, std::string("1.51"));
    QCOMPARE(result.readouts.maxDoglegMd, std::string("400.00"));
}

QTEST_GUILESS_MAIN(TestSurveyTextNormalise)
#include "test_survey_text_normalise.moc"
