// Telling a bare survey from a well file by its first line, and reading each.
#include "engine/well_file_kind.h"

#include <QtTest>

using namespace norvessa;

// firstLine checks the decision alone through isBareSurveyText; content checks what
// readWellOrSurveyFile makes of the text after that decision. A bare survey gives an empty header
// and keeps its lines, while a text with a quoted header has its fields regrouped into triples.
// Both slots take raw bytes, so line ends and the byte-order mark reach the engine unchanged.
class TestWellFileKind final : public QObject {
    Q_OBJECT

private slots:
    void firstLine_data();
    void firstLine();
    void content_data();
    void content();
};

void TestWellFileKind::firstLine_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("bare");
    QTest::newRow("station") << QByteArray("300,1.5,345.56\r\n400,2,3\r\n") << true;
    QTest::newRow("station alone, no line end") << QByteArray("300,1.5,345.56") << true;
    // The second line is no station, yet the answer stays true: what follows the first line end
    // does not count.
    QTest::newRow("lone LF ends the line") << QByteArray("300,1.5,345.56\n\"x\"") << true;
    QTest::newRow("lone CR ends the line") << QByteArray("300,1.5,345.56\rx") << true;
    // Blanks are ignored even between digits, so "3 00" still passes as a number.
    QTest::newRow("blanks anywhere") << QByteArray(" 3 00 ,\t1.5, 345.56 \r\n") << true;
    QTest::newRow("signs, points, exponents") << QByteArray("-5,+.5,3.e1\r\n") << true;
    QTest::newRow("exponent with sign") << QByteArray("1E+3,2e-1,0\r\n") << true;
    // The literal is split after the mark because a hex escape takes in all hex digits that
    // follow; unsplit, the 3 of 300 would become part of the last escape.
    QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBF"
                                                   "300,1.5,345.56\r\n")
                                     << true;
    QTest::newRow("quoted header") << QByteArray("\"W\",\"D\",\"O\"\r\n300,1,2\r\n") << false;
    // A quote alone rules out a bare survey, even when the quoted text is a number.
    QTest::newRow("quoted number") << QByteArray("\"300\",1.5,345\r\n") << false;
    QTest::newRow("quote after blanks") << QByteArray("  \"1\",2,3\r\n") << false;
    QTest::newRow("unquoted texts") << QByteArray("W1,2024-5-1,Zhang\r\n") << false;
    QTest::newRow("number with text after") << QByteArray("12abc,1,2\r\n") << false;
    QTest::newRow("empty field") << QByteArray("300,,345\r\n") << false;
    QTest::newRow("blank field") << QByteArray("300, ,345\r\n") << false;
    // The line end closes the count: 345 on the next line does not supply the missing third field,
    // as it would in a well file's records.
    QTest::newRow("two fields") << QByteArray("300,1.5\r\n345,1,2\r\n") << false;
    QTest::newRow("four fields") << QByteArray("300,1.5,345,99\r\n") << false;
    QTest::newRow("sign alone") << QByteArray("-,1,2\r\n") << false;
    QTest::newRow("point alone") << QByteArray(".,1,2\r\n") << false;
    QTest::newRow("exponent without digits") << QByteArray("1e,1,2\r\n") << false;
    // Well formed, but beyond the largest double of about 1.8e308, so it does not count as a
    // number.
    QTest::newRow("too large for a double") << QByteArray("1e400,1,2\r\n") << false;
    QTest::newRow("full-width digits") << QByteArray("\xEF\xBC\x93,1,2\r\n") << false;
    // An empty first line is not skipped in search of a station further down.
    QTest::newRow("empty first line") << QByteArray("\r\n300,1,2\r\n") << false;
    QTest::newRow("empty text") << QByteArray() << false;
}

void TestWellFileKind::firstLine()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, bare);
    QCOMPARE(isBareSurveyText(std::string_view(text.constData(), size_t(text.size()))), bare);
}

void TestWellFileKind::content_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("wellNo");
    QTest::addColumn<QByteArray>("surveyText");
    QTest::newRow("bare, CR LF") << QByteArray("300,1.5,345.56\r\n400,4.5,245.56\r\n")
                                 << QByteArray()
                                 << QByteArray("300,1.5,345.56\r\n400,4.5,245.56\r\n");
    // The lone LF and CR become CR LF and the last line gains an end, so the text has one form
    // whatever its source.
    QTest::newRow("bare, mixed line ends, no last one")
        << QByteArray("300,1.5,345.56\n400,4.5,245.56\r500,5,5") << QByteArray()
        << QByteArray("300,1.5,345.56\r\n400,4.5,245.56\r\n500,5,5\r\n");
    // Inner lines are kept as they stand: the computation names a bad one.
    QTest::newRow("bare, inner empty line and text kept")
        << QByteArray("300,1,2\r\n\r\n\"x\",y\r\n") << QByteArray()
        << QByteArray("300,1,2\r\n\r\n\"x\",y\r\n");
    // The blank after the 2 stays, since that line has content; only the lines after it go.
    QTest::newRow("bare, trailing empty and blank lines dropped")
        << QByteArray("300,1,2 \r\n\r\n \t\r\n\n") << QByteArray() << QByteArray("300,1,2 \r\n");
    QTest::newRow("bare, byte-order mark dropped") << QByteArray("\xEF\xBB\xBF"
                                                                 "300,1,2\r\n")
                                                   << QByteArray() << QByteArray("300,1,2\r\n");
    // The quoted first line leads to the well-file reading, where 300,1.5 and 345.56 on separate
    // lines are joined into one triple. A bare survey would have kept the line break.
    QTest::newRow("well file as before") << QByteArray("\"W\",\"D\",\"O\"\r\n300,1.5\r\n345.56\r\n")
                                         << QByteArray("W") << QByteArray("300,1.5,345.56\r\n");
}

void TestWellFileKind::content()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, wellNo);
    QFETCH(QByteArray, surveyText);
    const std::optional<WellFileContent> c =
        readWellOrSurveyFile(std::string_view(text.constData(), size_t(text.size())));
    // There is no column for failure: a row added here must be one that can be read.
    QVERIFY(c.has_value());
    QCOMPARE(QByteArray::fromStdString(c->header.wellNo), wellNo);
    // Date and operator have no columns of their own. A row with a well number is expected to
    // carry "D" and "O" as well, so a new well-file row needs these two texts in its header.
    QCOMPARE(QByteArray::fromStdString(c->header.date), wellNo.isEmpty() ? QByteArray() : "D");
    QCOMPARE(QByteArray::fromStdString(c->header.operatorName),
             wellNo.isEmpty() ? QByteArray() : "O");
    QCOMPARE(QByteArray::fromStdString(c->surveyText), surveyText);
}

QTEST_GUILESS_MAIN(TestWellFileKind)
#include "test_well_file_kind.moc"
