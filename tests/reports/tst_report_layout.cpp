// The printed layout of the reports, read back from the PDFs that
// norvessa-compute --report writes (the printer gets the same pages): every
// table value and heading between its rules, however deep or far the well;
// titles inside their band with every character; tick labels clear of the
// "N" mark and the arrowheads; lines wide enough to print, measured on pages
// rendered with pdftoppm.

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRectF>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>

#include "report_test_support.h"

using namespace norvessa::test;

namespace {

// The table's vertical rules and the right edges R of its columns, cm.
const double Rules[13] = {3.05,  3.7,  5.05,  6.1,  7.45,  8.75, 10.15,
                          11.75, 13.0, 14.45, 15.9, 17.25, 18.35};
const double ColumnRight[12] = {3.55,  4.97,  6.02,  7.25,  8.65,  10.07,
                                11.65, 12.92, 14.25, 15.82, 17.17, 18.25};
constexpr double TopRuleCm = 3.6;
constexpr double FirstRowCm = 4.4;
constexpr double RowCm = 0.4;
// Narrowest printed lines, points.
constexpr double RuleWidthPt = 0.25;
constexpr double PathWidthPt = 0.6;

double pt(double cm)
{
    return cm * PointsPerCm;
}

bool isInteger(const QString& s)
{
    bool ok = false;
    s.toLongLong(&ok);
    return ok;
}

// The column a word stands in, by its centre; -1 outside the table.
int columnOf(const Word& w)
{
    const double centre = (w.xMin + w.xMax) / 2;
    for (int c = 0; c < 12; ++c)
        if (centre > pt(Rules[c]) && centre < pt(Rules[c + 1]))
            return c;
    return -1;
}

double height(const Word& w)
{
    return w.yMax - w.yMin;
}

// Pixels of a PDF page rendered at `dpi` (no anti-aliasing), the rectangle
// given in points from the sheet corner. A null image when pdftoppm fails.
QImage renderCrop(const QString& pdf, int page, int dpi, const QRectF& points)
{
    const double scale = dpi / 72.0;
    QProcess p;
    p.start(
        QStringLiteral("pdftoppm"),
        {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"), QString::number(page),
         QStringLiteral("-l"), QString::number(page), QStringLiteral("-x"),
         QString::number(std::lround(points.left() * scale)), QStringLiteral("-y"),
         QString::number(std::lround(points.top() * scale)), QStringLiteral("-W"),
         QString::number(std::max(1L, std::lround(points.width() * scale))), QStringLiteral("-H"),
         QString::number(std::max(1L, std::lround(points.height() * scale))), QStringLiteral("-aa"),
         QStringLiteral("no"), QStringLiteral("-aaVector"), QStringLiteral("no"), pdf});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    return QImage::fromData(p.readAllStandardOutput(), "PPM");
}

bool isBlack(QRgb c)
{
    return qRed(c) < 100 && qGreen(c) < 100 && qBlue(c) < 100;
}

// Lengths of the runs of black pixels along a one-pixel row or column.
QVector<int> blackRuns(const QImage& strip)
{
    const bool row = strip.height() == 1;
    const int n = row ? strip.width() : strip.height();
    QVector<int> runs;
    int run = 0;
    for (int i = 0; i <= n; ++i) {
        const bool black = i < n && isBlack(row ? strip.pixel(i, 0) : strip.pixel(0, i));
        if (black) {
            ++run;
        } else if (run > 0) {
            runs << run;
            run = 0;
        }
    }
    return runs;
}

} // namespace

class TestReportLayout final : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    int m_count = 0;

    // Writes the report and returns its file name; empty when the tool fails.
    QString writeReport(const QString& kind, const QByteArray& input, bool wellFileInput = false,
                        const QStringList& options = {})
    {
        const QString out = m_dir.filePath(QStringLiteral("r%1.pdf").arg(++m_count));
        QStringList args = options;
        args << QStringLiteral("--report") << kind << QStringLiteral("--pdf") << out;
        if (wellFileInput)
            args << QStringLiteral("--well");
        const RunResult r = runCompute(args, input);
        if (r.exitCode != 0) {
            qWarning("norvessa-compute failed (%d): %s", r.exitCode, r.err.constData());
            return {};
        }
        return out;
    }

    // The words of table row slot `j`, by their vertical centre (a value
    // drawn smaller sits on the row's baseline), left to right.
    static QVector<Word> tableRow(const PdfPage& page, int j)
    {
        const double top = pt(FirstRowCm + RowCm * j);
        QVector<Word> out;
        for (const Word& w : page.words) {
            const double centre = (w.yMin + w.yMax) / 2;
            if (centre > top && centre < top + pt(RowCm))
                out << w;
        }
        std::sort(out.begin(), out.end(),
                  [](const Word& a, const Word& b) { return a.xMin < b.xMin; });
        return out;
    }

    // Words on the line whose top lies at `yCm`, left to right.
    static QVector<Word> lineAt(const PdfPage& page, double yCm)
    {
        QVector<Word> out;
        for (const Word& w : page.words)
            if (std::abs(w.yMin - pt(yCm)) < 1.5)
                out << w;
        std::sort(out.begin(), out.end(),
                  [](const Word& a, const Word& b) { return a.xMin < b.xMin; });
        return out;
    }

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    // Every word of the heading band and of the rows lies between the two
    // rules of its column, clear of both by at least a rule's width, and
    // inside its row; values end at R; a value keeps 10 pt unless it would
    // not fit, and then is just small enough to fill its column.
    void tableTextBetweenRules_data()
    {
        QTest::addColumn<QByteArray>("survey");
        QTest::addColumn<int>("stations");
        QTest::addColumn<bool>("someShrink");
        QTest::newRow("201 stations to 13,000 m") << deepSurvey() << 201 << true;
        QTest::newRow("south past -12,000 m") << farSouthSurvey() << 130 << true;
        QTest::newRow("an ordinary survey keeps 10 pt") << spiralSurvey(45) << 45 << false;
    }
    void tableTextBetweenRules()
    {
        QFETCH(QByteArray, survey);
        QFETCH(int, stations);
        QFETCH(bool, someShrink);
        const QString file = writeReport(QStringLiteral("table"), survey);
        QVERIFY(!file.isEmpty());
        const QVector<PdfPage> pages = readPdf(file);
        QVERIFY(!pages.isEmpty());

        int shrunk = 0;
        int rowsSeen = 0;
        for (int p = 0; p < pages.size(); ++p) {
            const PdfPage& page = pages[p];
            double bodyHeight = 0; // of the 10 pt headings
            for (const Word& w : page.words)
                if (w.text == QStringLiteral("测深"))
                    bodyHeight = height(w);
            QVERIFY(bodyHeight > 0);

            for (const Word& w : page.words) {
                if (w.yMin < pt(TopRuleCm))
                    continue; // title, method and date
                const QString where = QStringLiteral("page %1, \"%2\" at %3..%4 pt")
                                          .arg(p + 1)
                                          .arg(w.text)
                                          .arg(w.xMin)
                                          .arg(w.xMax);
                const int c = columnOf(w);
                QVERIFY2(c >= 0, qPrintable(where));
                QVERIFY2(w.xMin >= pt(Rules[c]) + RuleWidthPt, qPrintable(where));
                QVERIFY2(w.xMax <= pt(Rules[c + 1]) - RuleWidthPt, qPrintable(where));

                const double row = ((w.yMin + w.yMax) / 2 - pt(FirstRowCm)) / pt(RowCm);
                if (row < 0) {
                    // The heading band, between the top rule and the first row rule.
                    QVERIFY2(w.yMax < pt(FirstRowCm), qPrintable(where));
                    continue;
                }
                const int j = int(std::floor(row));
                QVERIFY2(w.yMin > pt(FirstRowCm + RowCm * j) - 0.1, qPrintable(where));
                QVERIFY2(w.yMax < pt(FirstRowCm + RowCm * (j + 1)), qPrintable(where));
                if (c == 0)
                    ++rowsSeen;
                // A number keeps 0.08 cm from its right rule, 0.03 cm from
                // its left one.
                QVERIFY2(w.xMin >= pt(Rules[c] + 0.03) - 0.1, qPrintable(where));
                QVERIFY2(w.xMax <= pt(Rules[c + 1] - 0.08) + 0.1, qPrintable(where));
                // Right-aligned at R, the running number on its digits.
                QVERIFY2(std::abs(w.xMax - pt(ColumnRight[c])) < 0.3, qPrintable(where));
                if (height(w) < bodyHeight - 0.01) {
                    ++shrunk;
                    // Just small enough: it fills the room left of R.
                    QVERIFY2(w.xMin - pt(Rules[c]) < pt(0.1), qPrintable(where));
                } else {
                    QVERIFY2(std::abs(height(w) - bodyHeight) < 0.01, qPrintable(where));
                }
            }
        }
        QCOMPARE(rowsSeen, stations);
        QCOMPARE(shrunk > 0, someShrink);
    }

    void deepValues()
    {
        const QString file = writeReport(QStringLiteral("table"), deepSurvey());
        const QVector<PdfPage> pages = readPdf(file);
        QCOMPARE(pages.size(), 6);
        // Row 1: the first station's segment length is its depth.
        const QVector<Word> first = tableRow(pages[0], 0);
        QCOMPARE(first.size(), 12);
        QCOMPARE(first[0].text, QStringLiteral("1"));
        QCOMPARE(first[1].text, QStringLiteral("1500.00"));
        QCOMPARE(first[4].text, QStringLiteral("1500.00"));
        // Row 201, the only one on page 6: three digits, five-digit depth,
        // inclination 180, all complete.
        const QVector<Word> last = tableRow(pages[5], 0);
        QCOMPARE(last.size(), 12);
        QCOMPARE(last[0].text, QStringLiteral("201"));
        QCOMPARE(last[1].text, QStringLiteral("13000.00"));
        QCOMPARE(last[2].text, QStringLiteral("180.00"));
        QVERIFY(last[0].xMax < pt(3.7) - RuleWidthPt);
        QVERIFY(height(last[1]) < height(last[3])); // 13000.00 smaller than 185.00
    }

    // The dogleg headings started at 17.2, left of their rule at 17.25: they
    // now start just right of it and stay left of the rule at 18.35. The
    // others, but for the running number's, stand where they always stood.
    void headingsPlaced()
    {
        const QString file = writeReport(QStringLiteral("table"), spiralSurvey(3));
        const QVector<PdfPage> pages = readPdf(file);
        QCOMPARE(pages.size(), 1);
        const auto find = [&](const QString& text) {
            for (const Word& w : pages[0].words)
                if (w.text == text)
                    return w;
            return Word{-1, -1, -1, -1, {}};
        };
        for (const char* text : {"狗", "°/25m"}) {
            const Word w = find(QString::fromUtf8(text));
            QVERIFY2(w.xMin > pt(17.25) + RuleWidthPt && w.xMin < pt(17.25 + 0.1), text);
        }
        QVERIFY(find(QStringLiteral("腿")).xMax < pt(18.35) - RuleWidthPt);
        // The two lines still start together, and at 10 pt like the others.
        QVERIFY(std::abs(find(QStringLiteral("狗")).xMin - find(QStringLiteral("°/25m")).xMin) <
                0.1);
        QVERIFY(std::abs(height(find(QStringLiteral("狗"))) -
                         height(find(QStringLiteral("测深")))) < 0.01);
        // "序" and "号" at 3.35 would end on the rule at 3.7 (a 10 pt
        // character is 0.353 cm wide): they end just left of it.
        for (const char* text : {"序", "号"}) {
            const Word w = find(QString::fromUtf8(text));
            QVERIFY2(w.xMax < pt(3.7) - RuleWidthPt && w.xMax > pt(3.7 - 0.1), text);
        }
        const struct {
            const char* text;
            double x;
        } unchanged[] = {{"测深", 4.0},  {"井斜", 5.2},   {"方位", 6.3},  {"段长", 7.6},
                         {"东西", 9.15}, {"南北", 10.45}, {"位移", 11.8}, {"垂深", 16.1}};
        for (const auto& h : unchanged)
            QVERIFY2(std::abs(find(QString::fromUtf8(h.text)).xMin - pt(h.x)) < 0.2, h.text);
        // The two-word headings break between their words; the two lines
        // start together. The second ("方位(度)", "位移(米)"), too wide for
        // its 1.45 cm at 10 pt, is drawn a little smaller, clear of both rules.
        for (const auto& pair : {std::pair{"闭合", "方位(度)"}, std::pair{"投影", "位移(米)"}}) {
            const Word top = find(QString::fromUtf8(pair.first));
            const Word below = find(QString::fromUtf8(pair.second));
            QVERIFY2(top.xMin > 0 && below.xMin > 0, pair.first);
            QVERIFY2(std::abs(top.xMin - below.xMin) < 0.1, pair.first);
            const double body = height(find(QStringLiteral("测深")));
            QVERIFY2(height(below) < body && height(below) > 0.85 * body, pair.second);
            QVERIFY2(std::abs(height(top) - body) < 0.01, pair.first);
        }
        for (const char* broken : {"闭合方", "位(度)", "投影位", "移(米)"})
            QVERIFY2(find(QString::fromUtf8(broken)).xMin < 0, broken);
    }

    // The title lies within its band with every character: over the table
    // (3.05..18.35, centred at 10.7) or inside the plot's inner frame
    // (3.8..18.5, centred over 4..18); too long a one is drawn smaller.
    // Per 30 m the dogleg's unit line says so, in the place of the one per
    // 25 m: under "狗  腿", between the column's rules.
    void doglegUnitPer30m()
    {
        const QString file = writeReport(QStringLiteral("table"), spiralSurvey(3), false,
                                         {QStringLiteral("--dogleg-base"), QStringLiteral("30")});
        const QVector<PdfPage> pages = readPdf(file);
        QCOMPARE(pages.size(), 1);
        Word dog{-1, -1, -1, -1, {}};
        Word unit{-1, -1, -1, -1, {}};
        for (const Word& w : pages[0].words) {
            if (w.text == QStringLiteral("狗"))
                dog = w;
            if (w.text == QStringLiteral("°/30m"))
                unit = w;
            QVERIFY(w.text != QStringLiteral("°/25m"));
        }
        QVERIFY(unit.xMin > 0);
        QVERIFY(std::abs(unit.xMin - dog.xMin) < 0.1);
        QVERIFY(unit.xMin > pt(17.25) + RuleWidthPt);
        QVERIFY(unit.xMax < pt(18.35) - RuleWidthPt);
        QVERIFY(unit.yMin + unit.yMax > dog.yMin + dog.yMax + 2 * pt(0.3)); // the line below
    }

    void titleInsideBand_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("wellNo");
        QTest::addColumn<bool>("smaller");
        const QByteArray thirty = "NV-2026-HORIZONTAL-0123456789X";
        const QByteArray sixty = thirty + thirty;
        // Well files are GB18030: "轮南油田" seven times and "井号", 30 characters.
        const QByteArray chinese =
            QByteArray::fromHex("c2d6c4cfd3cdccef").repeated(7) + QByteArray::fromHex("beaebac5");
        QTest::newRow("table") << QStringLiteral("table") << QByteArray("NV-7") << false;
        QTest::newRow("table, 30 characters") << QStringLiteral("table") << thirty << false;
        QTest::newRow("table, 30 Chinese characters") << QStringLiteral("table") << chinese << true;
        QTest::newRow("table, 60 characters") << QStringLiteral("table") << sixty << true;
        QTest::newRow("plot") << QStringLiteral("plot") << QByteArray("NV-7") << false;
        QTest::newRow("plot, 30 characters") << QStringLiteral("plot") << thirty << false;
        QTest::newRow("plot, 60 characters") << QStringLiteral("plot") << sixty << true;
    }
    void titleInsideBand()
    {
        QFETCH(QString, kind);
        QFETCH(QByteArray, wellNo);
        QFETCH(bool, smaller);
        const QString number = wellNo.startsWith("NV") ? QString::fromLatin1(wellNo)
                                                       : QStringLiteral("轮南油田").repeated(7) +
                                                             QStringLiteral("井号");
        const bool table = kind == QStringLiteral("table");
        const QString file = writeReport(kind, wellFile(wellNo, "100,1,10\n200,3,40\n"), true);
        const QVector<PdfPage> pages = readPdf(file);
        QCOMPARE(pages.size(), 1);
        const QVector<Word> title = lineAt(pages[0], table ? 2.3 : 3.5);
        QVERIFY(!title.isEmpty());

        QString text;
        for (const Word& w : title)
            text += w.text;
        const QString expected = number + (table ? QStringLiteral("井身轨迹数据表(第1页)")
                                                 : QStringLiteral("水平投影图"));
        QCOMPARE(text, expected);

        const double left = title.first().xMin;
        const double right = title.last().xMax;
        const double bandLeft = pt(table ? 3.05 : 3.8);
        const double bandRight = pt(table ? 18.35 : 18.5);
        QVERIFY2(left >= bandLeft && right <= bandRight,
                 qPrintable(QStringLiteral("%1..%2 pt").arg(left).arg(right)));
        const double centre = pt(table ? 10.7 : 11.0);
        QVERIFY2(std::abs((left + right) / 2 - centre) < 1.0,
                 qPrintable(QStringLiteral("centre %1 pt").arg((left + right) / 2)));
        // 14 pt (table) or 13 pt (plot) unless it had to shrink; the 10 pt
        // words of the page give the scale. A title that shrank fills the
        // room it has: the table's width, or twice the 7.1 cm from its centre
        // at 11 cm to 1 mm inside the frame's left side at 3.8 cm.
        double body = 0;
        for (const Word& w : pages[0].words)
            if (w.text == QStringLiteral("测深") || w.text.startsWith(QStringLiteral("最大狗腿角")))
                body = height(w);
        QVERIFY(body > 0);
        if (smaller) {
            const double room = pt(table ? 15.3 : 14.2);
            QVERIFY2(right - left > room - 2 && height(title.first()) < body * (table ? 1.4 : 1.3),
                     qPrintable(QStringLiteral("%1 pt wide").arg(right - left)));
        } else {
            QVERIFY(std::abs(height(title.first()) - body * (table ? 1.4 : 1.3)) < 0.2);
        }
    }

    // No tick label prints over the "N" or "E" mark or an arrowhead, and
    // every label stands whole inside the inner frame. A vertical well has
    // its top tick (6) on the "N". A well 9.3 m due east (step 1, window to
    // 10.23 m) has its last east tick (10) under the east arrowhead, which
    // starts 0.0173 span = 0.16 m before the tip. A well 91 m due east (step
    // 10, window to 100.1 m, 7.8 m a centimetre) has its last tick at 100,
    // whose label would end about 3.8 m (0.49 cm) past the tick, beyond the
    // frame's 0.1 cm clearance at 18.4 cm = 103.2 m.
    void plotLabelsClear_data()
    {
        QTest::addColumn<QByteArray>("survey");
        QTest::addColumn<QString>("leftOut");
        QTest::addColumn<QString>("kept");
        QTest::newRow("vertical well") << QByteArray("100,0,0\n200,0,0\n300,0,0\n")
                                       << QStringLiteral("6") << QStringLiteral("5");
        QTest::newRow("9.3 m due east")
            << QByteArray("0,90,90\n9.3,90,90\n") << QStringLiteral("10") << QStringLiteral("9");
        QTest::newRow("91 m due east")
            << QByteArray("0,90,90\n91,90,90\n") << QStringLiteral("100") << QStringLiteral("90");
        QTest::newRow("spiral") << spiralSurvey(25) << QString() << QString();
    }
    void plotLabelsClear()
    {
        QFETCH(QByteArray, survey);
        QFETCH(QString, leftOut);
        QFETCH(QString, kept);
        const QString file = writeReport(QStringLiteral("plot"), survey);
        const QVector<PdfPage> pages = readPdf(file);
        QCOMPARE(pages.size(), 1);

        // The plot window is 4..18 cm across and 6..20 cm down, one scale on
        // both axes; the arrow tips are its top and right edges.
        // Arrowheads: barbs of 0.02 of the span at 30 degrees, the span being
        // 1/1.2 of the window's 14 cm.
        QRectF n;
        QRectF e;
        QVector<QRectF> labels;
        QVector<QString> texts;
        double zeroLeft = -1;
        double zeroTop = -1;
        for (const Word& w : pages[0].words) {
            const QRectF box(QPointF(w.xMin, w.yMin), QPointF(w.xMax, w.yMax));
            if (w.text == QStringLiteral("N"))
                n = box;
            else if (w.text == QStringLiteral("E"))
                e = box;
            else if (w.yMin > pt(5.5) && isInteger(w.text)) {
                labels << box;
                texts << w.text;
                if (w.text == QStringLiteral("0")) {
                    zeroLeft = w.xMin;
                    zeroTop = w.yMin;
                }
            }
        }
        QVERIFY(!n.isNull());
        QVERIFY(!e.isNull());
        // "E" stands above the east axis and ends at its tip (18 cm).
        QVERIFY2(std::abs(e.right() - pt(18)) < 1.5, qPrintable(QString::number(e.right())));
        QVERIFY(zeroLeft > 0);
        // The "0" label stands with its top-left corner (less its leading
        // blank, half an 8 pt em) at the wellhead.
        const double x0 = zeroLeft - 4.0;
        const double y0 = zeroTop;
        QVERIFY2(e.bottom() < y0, "E stands above the east axis");
        const double yCm = pt(1); // one cmLen down the page
        const double topY = pt(6);
        const double rightX = pt(18);
        const double barb = pt(0.02 * 14 / 1.2); // 0.02 span in cm across
        const QRectF northHead(QPointF(x0 - barb * 0.5, topY),
                               QPointF(x0 + barb * 0.5, topY + barb * 0.866 * yCm / pt(1)));
        const QRectF eastHead(QPointF(rightX - barb * 0.866, y0 - barb * 0.5 * yCm / pt(1)),
                              QPointF(rightX, y0 + barb * 0.5 * yCm / pt(1)));
        for (int i = 0; i < labels.size(); ++i) {
            // pdftotext's boxes run the font's full height; the glyphs of a
            // label stand in the middle 60 % of it.
            QRectF ink = labels[i];
            ink.adjust(0, ink.height() * 0.2, 0, -ink.height() * 0.2);
            const QString what = QStringLiteral("label %1").arg(texts[i]);
            QVERIFY2(!ink.intersects(n), qPrintable(what + QStringLiteral(" over N")));
            QVERIFY2(!ink.intersects(e), qPrintable(what + QStringLiteral(" over E")));
            QVERIFY2(labels[i].left() >= pt(3.9) - 0.5 && labels[i].right() <= pt(18.4) + 0.5,
                     qPrintable(what + QStringLiteral(" outside the frame")));
            QVERIFY2(!ink.intersects(northHead),
                     qPrintable(what + QStringLiteral(" over the north arrowhead")));
            QVERIFY2(!ink.intersects(eastHead),
                     qPrintable(what + QStringLiteral(" over the east arrowhead")));
        }
        if (!leftOut.isEmpty()) {
            QVERIFY2(!texts.contains(leftOut), qPrintable(leftOut));
            QVERIFY2(texts.contains(kept), qPrintable(kept));
        }
    }

    // Lines on paper: rules and frames at least 0.25 pt, the well path at
    // least 0.6 pt (a device pixel of the 1200-dpi PDF is 0.06 pt). Measured
    // across each line on a page rendered at 1200 dpi, where a point is
    // 16.7 pixels.
    void printedLineWidths()
    {
        constexpr int Dpi = 1200;
        const double pxPerPt = Dpi / 72.0;
        const int ruleMin = int(std::floor(RuleWidthPt * pxPerPt));        // 4
        const int ruleMax = int(std::ceil(2 * RuleWidthPt * pxPerPt));     // 9
        const int pathMin = int(std::floor(PathWidthPt * 0.95 * pxPerPt)); // 9

        // Table, 25 rows: a row across the vertical rules at mid-row height
        // of an empty stretch (x 2.9..3.3 cm, only the rule at 3.05), and a
        // column down through the row rules at x 3.1 cm.
        const QString table = writeReport(QStringLiteral("table"), spiralSurvey(25));
        const QImage across =
            renderCrop(table, 1, Dpi, QRectF(pt(2.9), pt(6.2), pt(0.4), 1 / pxPerPt));
        QVERIFY(!across.isNull());
        const QVector<int> vertical = blackRuns(across);
        QCOMPARE(vertical.size(), 1);
        QVERIFY2(vertical[0] >= ruleMin && vertical[0] <= ruleMax,
                 qPrintable(QString::number(vertical[0])));
        const QImage down =
            renderCrop(table, 1, Dpi, QRectF(pt(3.1), pt(4.3), 1 / pxPerPt, pt(1.2)));
        QVERIFY(!down.isNull());
        const QVector<int> horizontal = blackRuns(down);
        QCOMPARE(horizontal.size(), 3); // 4.4, 4.8, 5.2
        for (int run : horizontal)
            QVERIFY2(run >= ruleMin && run <= ruleMax, qPrintable(QString::number(run)));

        // Plot of a well that runs due north for 200 m: the path lies on the
        // red north axis at 11 cm across, and between two ticks (north 104.5
        // m, 6 + (220 - 104.5) / (240 / 14) cm down the page), left of the
        // labels, it is the only black. The frame's two left sides stand at
        // 3.75 and 3.8 cm.
        const QString plot = writeReport(QStringLiteral("plot"), QByteArray("0,90,0\n200,90,0\n"));
        const double yPath = 6 + (220.0 - 104.5) / (240.0 / 14);
        const QImage path =
            renderCrop(plot, 1, Dpi, QRectF(pt(10.6), pt(yPath), pt(0.5), 1 / pxPerPt));
        QVERIFY(!path.isNull());
        const QVector<int> pathRuns = blackRuns(path);
        QCOMPARE(pathRuns.size(), 1);
        QVERIFY2(pathRuns[0] >= pathMin, qPrintable(QString::number(pathRuns[0])));
        const QImage frame =
            renderCrop(plot, 1, Dpi, QRectF(pt(3.6), pt(12), pt(0.35), 1 / pxPerPt));
        const QVector<int> frameRuns = blackRuns(frame);
        QCOMPARE(frameRuns.size(), 2);
        for (int run : frameRuns)
            QVERIFY2(run >= ruleMin && run <= ruleMax, qPrintable(QString::number(run)));
    }
};

QTEST_GUILESS_MAIN(TestReportLayout)
#include "tst_report_layout.moc"
