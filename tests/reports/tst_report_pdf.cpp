// The reports as the command-line tool writes them (norvessa-compute --report
// ... --pdf), read back with pdftotext -bbox: page counts, titles, headings,
// row numbering across pages, right-aligned values matching the tool's CSV,
// the plot's summary lines and tick labels.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <optional>

#include "../support/required_fonts.h"
#include "report_test_support.h"

using namespace norvessa::test;

namespace {

// The example survey: depth, inclination, azimuth of four stations.
const QByteArray ExampleSurvey("300,1.5,345.56\n400,4.5,245.56\n800,10.67,123\n1300,16.5,89\n");

// Right edges of the value columns, cm: running number, md, inclination,
// azimuth, segment length, east, north, displacement, closure azimuth,
// projected displacement, vertical depth, dogleg per 25 m.
const double ColumnRight[12] = {3.55,  4.97,  6.02,  7.25,  8.65,  10.07,
                                11.65, 12.92, 14.25, 15.82, 17.17, 18.25};

bool isInteger(const QString& s)
{
    bool ok = false;
    s.toLongLong(&ok);
    return ok;
}

// The data rows of a table page: the words of each 0.4 cm row slot from
// 4.4 cm down (by their vertical centre, since a value drawn smaller sits on
// the row's baseline), when there are 12 and the first is a number.
QVector<QVector<Word>> tableRows(const PdfPage& page)
{
    QVector<QVector<Word>> rows;
    for (int j = 0; j < 40; ++j) {
        const double top = (4.4 + 0.4 * j) * PointsPerCm;
        const double bottom = top + 0.4 * PointsPerCm;
        QVector<Word> line;
        for (const Word& w : page.words) {
            const double centre = (w.yMin + w.yMax) / 2;
            if (centre > top && centre < bottom)
                line << w;
        }
        std::sort(line.begin(), line.end(),
                  [](const Word& a, const Word& b) { return a.xMin < b.xMin; });
        if (line.size() == 12 && isInteger(line.first().text))
            rows << line;
    }
    return rows;
}

} // namespace

class TestReportPdf final : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    QVector<PdfPage> report(const QString& kind, const QByteArray& survey, QStringList extra = {})
    {
        const QString out =
            m_dir.filePath(kind + QString::number(qHash(survey)) + QStringLiteral(".pdf"));
        QFile::remove(out);
        const RunResult r = runCompute(
            QStringList{QStringLiteral("--report"), kind, QStringLiteral("--pdf"), out} + extra,
            survey);
        if (r.exitCode != 0) {
            qWarning("norvessa-compute failed (%d): %s", r.exitCode, r.err.constData());
            return {};
        }
        return readPdf(out);
    }

private slots:
    void initTestCase()
    {
        // The tool draws the reports in AR PL UKai; the positions checked
        // here are those of its glyphs.
        const QString missing = missingFonts();
        QVERIFY2(missing.isEmpty(), qPrintable(missing));
        QVERIFY(m_dir.isValid());
    }

    void tablePagesAndNumbering_data()
    {
        QTest::addColumn<int>("stations");
        QTest::addColumn<int>("pages");
        // One page per 40 stations, rounded up: a full last page has no
        // empty page after it.
        QTest::newRow("25 stations, one page") << 25 << 1;
        QTest::newRow("40 stations, one full page") << 40 << 1;
        QTest::newRow("41 stations") << 41 << 2;
        QTest::newRow("45 stations") << 45 << 2;
        QTest::newRow("80 stations") << 80 << 2;
        QTest::newRow("120 stations") << 120 << 3;
        QTest::newRow("160 stations") << 160 << 4;
        QTest::newRow("200 stations") << 200 << 5;
        QTest::newRow("201 stations") << 201 << 6;
    }
    void tablePagesAndNumbering()
    {
        QFETCH(int, stations);
        QFETCH(int, pages);
        const QVector<PdfPage> pdf = report(QStringLiteral("table"), spiralSurvey(stations));
        QCOMPARE(pdf.size(), pages);

        int next = 1;
        for (int p = 1; p <= pages; ++p) {
            const PdfPage& page = pdf[p - 1];
            QVERIFY2(std::abs(page.width - 595) < 2 && std::abs(page.height - 842) < 2,
                     "A4 portrait");
            QVERIFY2(page.contains(QStringLiteral("表(第%1页)").arg(p)), qPrintable(page.text()));
            QCOMPARE(page.contains(QStringLiteral("计算方法:")), p == 1);

            const QVector<QVector<Word>> rows = tableRows(page);
            const int expectedRows = std::clamp(stations - 40 * (p - 1), 0, 40);
            QCOMPARE(rows.size(), expectedRows);
            // Numbering runs on across pages; the heading shows only above rows.
            for (const QVector<Word>& row : rows)
                QCOMPARE(row.first().text, QString::number(next++));
            QCOMPARE(page.contains(QStringLiteral("测深")), expectedRows > 0);
            if (expectedRows > 0) {
                // Rows stand 0.4 cm apart (measured on the azimuths, which
                // always fit their column at 10 pt).
                const double pitch =
                    (rows.last()[3].yMin - rows.first()[3].yMin) / std::max(1, expectedRows - 1);
                if (expectedRows > 1)
                    QVERIFY2(std::abs(pitch - 0.4 * PointsPerCm) < 0.05,
                             qPrintable(QString::number(pitch)));
            }
        }
        QCOMPARE(next, stations + 1);
    }

    void headingsAsWritten()
    {
        const QVector<PdfPage> pdf = report(QStringLiteral("table"), spiralSurvey(3));
        QCOMPARE(pdf.size(), 1);
        const PdfPage& page = pdf[0];
        for (const char* text :
             {"序", "号", "测深", "(米)", "井斜", "(度)", "方位", "段长", "东西", "南北", "位移",
              "闭合", "方位(度)", "投影", "位移(米)", "垂深", "°/25m", "曲率半径法", "打印日期:"})
            QVERIFY2(page.contains(QString::fromUtf8(text)), text);
        // "狗  腿": two blanks between the characters, so two words.
        QVERIFY(page.contains(QStringLiteral("狗")) && page.contains(QStringLiteral("腿")));
        // Each heading is written once, however many rows the page holds.
        QCOMPARE(std::count_if(page.words.begin(), page.words.end(),
                               [](const Word& w) { return w.text == QStringLiteral("测深"); }),
                 1);
    }

    void valuesMatchCsvAndAlignRight()
    {
        const QByteArray survey = spiralSurvey(45);
        const RunResult csv = runCompute({}, survey);
        QCOMPARE(csv.exitCode, 0);
        const QVector<QStringList> expected = csvRows(csv.out);
        QCOMPARE(expected.size(), 45);

        const QVector<PdfPage> pdf = report(QStringLiteral("table"), survey);
        QCOMPARE(pdf.size(), 2);
        QVector<QVector<Word>> rows = tableRows(pdf[0]) + tableRows(pdf[1]);
        QCOMPARE(rows.size(), 45);
        bool sawNegative = false;
        for (int k = 0; k < rows.size(); ++k) {
            const QVector<Word>& row = rows[k];
            QCOMPARE(expected[k].size(), 12);
            for (int c = 0; c < 12; ++c) {
                QCOMPARE(row[c].text, expected[k][c]);
                sawNegative = sawNegative || row[c].text.startsWith(QLatin1Char('-'));
            }
            // Values end at R, and so do the running number's digits.
            for (int c = 0; c < 12; ++c)
                QVERIFY2(
                    std::abs(row[c].xMax - ColumnRight[c] * PointsPerCm) < 0.3,
                    qPrintable(
                        QStringLiteral("row %1 column %2: %3").arg(k + 1).arg(c).arg(row[c].xMax)));
        }
        QVERIFY2(sawNegative, "the survey should reach negative coordinates");
    }

    void titleCentred_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("wellNo");
        QTest::addColumn<double>("centreCm");
        QTest::newRow("table") << QStringLiteral("table") << QByteArray("NV-7")
                               << (3.05 + 18.35) / 2;
        QTest::newRow("table, no well number")
            << QStringLiteral("table") << QByteArray() << (3.05 + 18.35) / 2;
        QTest::newRow("plot") << QStringLiteral("plot") << QByteArray("NV-7") << 11.0;
        QTest::newRow("plot, no well number") << QStringLiteral("plot") << QByteArray() << 11.0;
    }
    void titleCentred()
    {
        QFETCH(QString, kind);
        QFETCH(QByteArray, wellNo);
        QFETCH(double, centreCm);
        // A well file gives the well number: a quoted header, then stations.
        const QByteArray file =
            "\"" + wellNo + "\",\"2026-01-02\",\"Li\"\r\n" + "100,1,10\r\n200,3,40\r\n";
        const QVector<PdfPage> pdf = report(kind, file, {QStringLiteral("--well")});
        QCOMPARE(pdf.size(), 1);
        // The title is the biggest text on the page.
        double top = 0;
        double best = 0;
        for (const Word& w : pdf[0].words)
            if (w.yMax - w.yMin > best) {
                best = w.yMax - w.yMin;
                top = w.yMin;
            }
        const QVector<Word> title = pdf[0].line(top);
        QVERIFY(!title.isEmpty());
        const QString first = title.first().text;
        if (!wellNo.isEmpty())
            QVERIFY2(first.startsWith(QString::fromUtf8(wellNo)), qPrintable(first));
        // The text starts at the well number, or two blanks (half an em
        // each at 14 pt) before the first word when the table's well number
        // is empty; it ends with the last word.
        const bool leadingBlanks = kind == QStringLiteral("table") && wellNo.isEmpty();
        const double start = title.first().xMin - (leadingBlanks ? 2 * 7.0 : 0);
        const double centre = (start + title.last().xMax) / 2;
        QVERIFY2(std::abs(centre - centreCm * PointsPerCm) < 1.0,
                 qPrintable(QStringLiteral("centre %1 pt").arg(centre)));
    }

    // The document's title as a PDF reader shows it (pdfinfo): the report's
    // title without the letter spacing and the page number of the page.
    void documentTitle_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("wellNo");
        QTest::addColumn<QString>("title");
        QTest::newRow("table") << QStringLiteral("table") << QByteArray("X-1")
                               << QStringLiteral("X-1 井身轨迹数据表");
        QTest::newRow("table, Chinese well number")
            << QStringLiteral("table") << QByteArray("南堡-18")
            << QStringLiteral("南堡-18 井身轨迹数据表");
        QTest::newRow("table, no well number")
            << QStringLiteral("table") << QByteArray() << QStringLiteral("井身轨迹数据表");
        QTest::newRow("plot") << QStringLiteral("plot") << QByteArray("X-1")
                              << QStringLiteral("X-1水平投影图");
    }
    void documentTitle()
    {
        QFETCH(QString, kind);
        QFETCH(QByteArray, wellNo);
        QFETCH(QString, title);
        const QString out = m_dir.filePath(QStringLiteral("titled.pdf"));
        QFile::remove(out);
        const RunResult r = runCompute({QStringLiteral("--report"), kind, QStringLiteral("--pdf"),
                                        out, QStringLiteral("--well")},
                                       wellFile(wellNo, "100,1,10\n200,3,40\n"));
        QVERIFY2(r.exitCode == 0, r.err.constData());
        QProcess info;
        info.start(QStringLiteral("pdfinfo"),
                   {QStringLiteral("-enc"), QStringLiteral("UTF-8"), out});
        QVERIFY(info.waitForFinished(30000));
        QCOMPARE(info.exitCode(), 0);
        QString shown;
        for (const QByteArray& line : info.readAllStandardOutput().split('\n'))
            if (line.startsWith("Title:"))
                shown = QString::fromUtf8(line.mid(6)).trimmed();
        QCOMPARE(shown, title);
    }

    // The example survey: largest dogleg 6.03 per 100 m, so 1.51 per 25 m;
    // largest displacement 123.99 m; the last station at 1300 m measured and
    // 1281.93 m vertical depth.
    void plotSummaryLines()
    {
        const QVector<PdfPage> pdf = report(QStringLiteral("plot"), ExampleSurvey);
        QCOMPARE(pdf.size(), 1);
        const QString text = pdf[0].text();
        const auto valueAfter = [&](const QString& label) -> QString {
            const int at = text.indexOf(label);
            if (at < 0)
                return {};
            return text.mid(at + label.size()).section(QLatin1Char(' '), 0, 0);
        };
        QCOMPARE(valueAfter(QStringLiteral("最大狗腿角: ")), QStringLiteral("1.51度/25m"));
        QCOMPARE(valueAfter(QStringLiteral("最大水平位移: ")), QStringLiteral("123.99米"));
        QCOMPARE(valueAfter(QStringLiteral("完钻垂深: ")), QStringLiteral("1281.93米"));
        QCOMPARE(valueAfter(QStringLiteral("完钻斜深: ")), QStringLiteral("1300.00米"));
        QVERIFY(pdf[0].contains(QStringLiteral("N")));
    }

    // The same survey in feet: the numbers stand, and both plots' lengths
    // name the well's unit.
    void plotSummaryLinesInFeet()
    {
        for (const QString& kind : {QStringLiteral("plot"), QStringLiteral("section")}) {
            const QVector<PdfPage> pdf =
                report(kind, ExampleSurvey, {QStringLiteral("--unit"), QStringLiteral("ft")});
            QCOMPARE(pdf.size(), 1);
            const QString text = pdf[0].text();
            QVERIFY2(text.contains(QStringLiteral("完钻垂深: 1281.93英尺")), qPrintable(text));
            QVERIFY2(text.contains(QStringLiteral("完钻斜深: 1300.00英尺")), qPrintable(text));
            const QString third = kind == QStringLiteral("plot")
                                      ? QStringLiteral("最大水平位移: 123.99英尺")
                                      : QStringLiteral("闭合距: 123.99英尺");
            QVERIFY2(text.contains(third), qPrintable(text));
            QVERIFY2(!text.contains(QStringLiteral("米")), qPrintable(text));
            // A well in feet has its doglegs per 100 ft, and the page says so.
            if (kind == QStringLiteral("plot")) {
                QVERIFY2(text.contains(QStringLiteral("度/100ft")), qPrintable(text));
                QVERIFY2(!text.contains(QStringLiteral("/25m")), qPrintable(text));
            }
        }
    }

    // Tick labels are multiples of the round step (1, 2 or 5 x 10^n m, the
    // smallest with at most ten steps across the span) and lie inside the
    // plot window (north bounds included, east bounds not). A label that
    // would print over the "N" mark or an arrowhead is left out. The labels,
    // worked out by hand (each value listed once; the origin's 0 is written
    // twice at one place):
    // - a path that never leaves the wellhead gets the nominal 10 m span, a
    //   12 m window from -6 to 6 each way, step 1; north 6 lies under the
    //   "N" and east stops at 5, so no 6;
    // - 0,90,0 / 3,90,0 runs 3 m due north: span 3, step 0.5 (0.2 would give
    //   15 steps), window north -0.3 to 3.3, east -1.8 to 1.8;
    // - the example survey spans 111.19 m east (-8.35 to 102.84) and 75.03 m
    //   north (-69.25 to 5.78): step 20 (10 would give 11.1 steps), window
    //   east -19.47 to 113.96, north -98.45 to 34.98.
    void plotTicks_data()
    {
        QTest::addColumn<QByteArray>("survey");
        QTest::addColumn<double>("step");
        QTest::addColumn<QList<double>>("labels");
        QTest::newRow("vertical well") << QByteArray("100,0,0\n200,0,0\n300,0,0\n") << 1.0
                                       << QList<double>{-6, -5, -4, -3, -2, -1, 0, 1, 2, 3, 4, 5};
        QTest::newRow("3 m north") << QByteArray("0,90,0\n3,90,0\n") << 0.5
                                   << QList<double>{-1.5, -1, -0.5, 0, 0.5, 1, 1.5, 2, 2.5, 3};
        QTest::newRow("long departure")
            << ExampleSurvey << 20.0 << QList<double>{-80, -60, -40, -20, 0, 20, 40, 60, 80, 100};
    }
    void plotTicks()
    {
        QFETCH(QByteArray, survey);
        QFETCH(double, step);
        QFETCH(QList<double>, labels);

        const QVector<PdfPage> pdf = report(QStringLiteral("plot"), survey);
        QCOMPARE(pdf.size(), 1);
        // Tick labels: 8 pt numbers below the summary lines (y > 5.5 cm).
        static const QRegularExpression number(QStringLiteral("^-?[0-9]+(\\.[0-9]+)?$"));
        QList<double> shown;
        for (const Word& w : pdf[0].words)
            if (w.yMin > 5.5 * PointsPerCm && number.match(w.text).hasMatch())
                shown << w.text.toDouble();
        for (double v : shown) {
            const double steps = v / step;
            QVERIFY2(std::abs(steps - std::round(steps)) < 1e-9,
                     qPrintable(QStringLiteral("label %1, step %2").arg(v).arg(step)));
        }
        std::sort(shown.begin(), shown.end());
        shown.erase(std::unique(shown.begin(), shown.end()), shown.end());
        QCOMPARE(shown, labels);
    }

    // One metre is one length on both axes of the printed plots: the gap
    // between two tick labels along the depth or north axis equals the gap
    // along the other axis, step x 14 / (1.2 x span) cm. Plan of the
    // example: step 20 m on a span of 111.19 m (north -20 / -40 down the
    // page, east 40 / 60 across). Section of the example on its closure
    // azimuth: step 200 m on the depth span of 1281.93 m (VS 200 / 400 on
    // the wellhead's row, depths 200 / 400 down its column).
    void plotScaleSameOnBothAxes_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<double>("step");
        QTest::addColumn<double>("span");
        QTest::addColumn<QString>("down1");
        QTest::addColumn<QString>("down2");
        QTest::addColumn<QString>("across1");
        QTest::addColumn<QString>("across2");
        QTest::newRow("plan") << QStringLiteral("plot") << 20.0 << 111.19 << QStringLiteral("-20")
                              << QStringLiteral("-40") << QStringLiteral("40")
                              << QStringLiteral("60");
        QTest::newRow("section") << QStringLiteral("section") << 200.0 << 1281.93
                                 << QStringLiteral("200") << QStringLiteral("400")
                                 << QStringLiteral("200") << QStringLiteral("400");
    }
    void plotScaleSameOnBothAxes()
    {
        QFETCH(QString, kind);
        QFETCH(double, step);
        QFETCH(double, span);
        QFETCH(QString, down1);
        QFETCH(QString, down2);
        QFETCH(QString, across1);
        QFETCH(QString, across2);
        const QVector<PdfPage> pdf = report(kind, ExampleSurvey);
        QCOMPARE(pdf.size(), 1);
        // Labels below the summary lines; on the axis across the page the
        // highest of a text, down the page the lowest.
        const auto find = [&](const QString& text, bool lowest) -> std::optional<Word> {
            std::optional<Word> found;
            for (const Word& w : pdf[0].words)
                if (w.text == text && w.yMin > 6 * PointsPerCm &&
                    (!found || (lowest ? w.yMin > found->yMin : w.yMin < found->yMin)))
                    found = w;
            return found;
        };
        const auto d1 = find(down1, true), d2 = find(down2, true);
        const auto a1 = find(across1, false), a2 = find(across2, false);
        QVERIFY(d1 && d2 && a1 && a2);
        const double expected = step * 14 / (1.2 * span) * PointsPerCm;
        const double down = d2->yMin - d1->yMin;
        const double across = a2->xMin - a1->xMin;
        QVERIFY2(std::abs(down - expected) < 0.1,
                 qPrintable(QStringLiteral("down %1 pt, expected %2").arg(down).arg(expected)));
        QVERIFY2(std::abs(across - expected) < 0.1,
                 qPrintable(QStringLiteral("across %1 pt, expected %2").arg(across).arg(expected)));
    }

    // The survey's date and operator from a well file's header: on the
    // table's first page beside the print date (y 3.1 cm, from 12.3 cm to
    // the right rule at 18.35 cm) and at the foot of the plot pages (y 21.2
    // cm, inside the inner frame 3.8 .. 18.5 cm); not on the table's later
    // pages, and not at all for a bare survey, which has neither.
    void surveyFacts_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("stations");
        QTest::addColumn<double>("yCm");
        QTest::addColumn<double>("leftCm");
        QTest::addColumn<double>("rightCm");
        QTest::newRow("table") << QStringLiteral("table") << 45 << 3.1 << 12.3 << 18.35;
        QTest::newRow("plot") << QStringLiteral("plot") << 4 << 21.2 << 6.0 << 18.5;
        QTest::newRow("section") << QStringLiteral("section") << 4 << 21.2 << 6.0 << 18.5;
    }
    void surveyFacts()
    {
        QFETCH(QString, kind);
        QFETCH(int, stations);
        QFETCH(double, yCm);
        QFETCH(double, leftCm);
        QFETCH(double, rightCm);
        const QByteArray survey = stations == 4 ? ExampleSurvey : spiralSurvey(stations);
        const QVector<PdfPage> pdf =
            report(kind, wellFile("F-1", survey), {QStringLiteral("--well")});
        QVERIFY(!pdf.isEmpty());
        const QVector<Word> line = pdf[0].line([&] {
            for (const Word& w : pdf[0].words)
                if (w.text == QStringLiteral("时间:"))
                    return w.yMin;
            return -1.0;
        }());
        QStringList texts;
        for (const Word& w : line)
            texts << w.text;
        const int at = texts.indexOf(QStringLiteral("时间:"));
        QVERIFY2(at >= 0, qPrintable(pdf[0].text()));
        QCOMPARE(texts.mid(at), (QStringList{QStringLiteral("时间:"), QStringLiteral("2026-01-02"),
                                             QStringLiteral("操作员:"), QStringLiteral("Li")}));
        QVERIFY2(std::abs(line[at].yMin - yCm * PointsPerCm) < 3,
                 qPrintable(QString::number(line[at].yMin / PointsPerCm)));
        QVERIFY(line[at].xMin >= leftCm * PointsPerCm - 1);
        QVERIFY(line.last().xMax <= rightCm * PointsPerCm);
        for (int p = 1; p < pdf.size(); ++p)
            QVERIFY(!pdf[p].contains(QStringLiteral("时间:")));

        const QVector<PdfPage> bare = report(kind, survey);
        QVERIFY(!bare.isEmpty());
        QVERIFY(!bare[0].contains(QStringLiteral("时间:")));
        QVERIFY(!bare[0].contains(QStringLiteral("操作员:")));
    }

    // An operator's name far too long for its band is drawn smaller and
    // then cut with "…", never past the table's right rule or the frame.
    void longFactStaysInItsBand_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<double>("rightCm");
        QTest::newRow("table") << QStringLiteral("table") << 18.35;
        QTest::newRow("plot") << QStringLiteral("plot") << 18.5;
    }
    void longFactStaysInItsBand()
    {
        QFETCH(QString, kind);
        QFETCH(double, rightCm);
        QByteArray name;
        for (int k = 0; k < 40; ++k)
            name += "张三李四";
        QByteArray file = ExampleSurvey;
        file.replace("\n", "\r\n");
        file = "\"L-1\",\"2026/12/25\",\"" + name + "\"\r\n" + file;
        const QVector<PdfPage> pdf = report(kind, file, {QStringLiteral("--well")});
        QVERIFY(!pdf.isEmpty());
        const Word* op = nullptr;
        for (const Word& w : pdf[0].words)
            if (w.text.startsWith(QStringLiteral("张三李四")))
                op = &w;
        QVERIFY(op);
        QVERIFY2(op->text.endsWith(QStringLiteral("…")), qPrintable(op->text));
        QVERIFY2(op->xMax <= rightCm * PointsPerCm, qPrintable(QString::number(op->xMax)));
        QVERIFY(pdf[0].contains(QStringLiteral("2026/12/25")));
    }

    void noStations()
    {
        // A survey of blanks completes with no stations.
        const QVector<PdfPage> plot = report(QStringLiteral("plot"), QByteArray("   "));
        QCOMPARE(plot.size(), 1);
        QVERIFY(plot[0].contains(QStringLiteral("水平投影图")));
        QVERIFY(!plot[0].text().contains(QStringLiteral("最大狗腿角")));
        QVERIFY(!plot[0].contains(QStringLiteral("N")));

        const QVector<PdfPage> table = report(QStringLiteral("table"), QByteArray("   "));
        QCOMPARE(table.size(), 1);
        QVERIFY(table[0].contains(QStringLiteral("表(第1页)")));
        QVERIFY(table[0].contains(QStringLiteral("计算方法:")));
        QVERIFY(!table[0].contains(QStringLiteral("测深")));
        QVERIFY(tableRows(table[0]).isEmpty());
    }

    void unwritablePath()
    {
        const QString out = m_dir.filePath(QStringLiteral("missing/folder/report.pdf"));
        const RunResult r = runCompute(
            {QStringLiteral("--report"), QStringLiteral("table"), QStringLiteral("--pdf"), out},
            spiralSurvey(3));
        QCOMPARE(r.exitCode, 2);
        QVERIFY(!r.err.isEmpty());
        QVERIFY(!QFileInfo::exists(out));
    }
};

QTEST_MAIN(TestReportPdf)
#include "tst_report_pdf.moc"
