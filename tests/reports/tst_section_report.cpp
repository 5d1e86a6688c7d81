// The vertical section report, written as a PDF and read back: its title,
// summary values, axis names and tick labels with pdftotext -bbox, and the
// drawn path with pdftoppm, at several projection azimuths. Also the
// preview's page of the report.
#include "reports/section_report.h"

#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

#include "../support/computed_well.h"
#include "engine/computation.h"
#include "engine/vertical_section.h"
#include "report_test_support.h"
#include "reports/page_loop.h"
#include "reports/report_pdf.h"
#include "widgets/fonts.h"

using namespace norvessa;
using norvessa::test::PdfPage;
using norvessa::test::PointsPerCm;
using norvessa::test::Word;

namespace {

constexpr const char* ExampleSurvey =
    "300,1.5,345.56\r\n400,4.5,245.56\r\n800,10.67,123\r\n1300,16.5,89";
constexpr double P = 3.14159;

WellData computed(const QByteArray& survey, const char* wellNo = "X-1")
{
    return test::computedWell(survey, wellNo);
}

// The section report of `well` on `theta` as a PDF in `dir`.
QString writeSection(WellData well, double theta, const QTemporaryDir& dir, const QString& name)
{
    well.reportMode = 2;
    well.sectionAzimuth = theta;
    const QString path = dir.filePath(name + QStringLiteral(".pdf"));
    QString error;
    if (!writeReportPdf(well, path, &error))
        qWarning("%s", qPrintable(error));
    return path;
}

// The page rendered by pdftoppm at `dpi` (gray), empty when it fails.
QImage rasterise(const QString& pdf, int dpi)
{
    QTemporaryDir dir;
    QProcess p;
    const QString stem = dir.filePath(QStringLiteral("page"));
    p.start(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"),
             QStringLiteral("-singlefile"), pdf, stem});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    return QImage(stem + QStringLiteral(".png"));
}

// The page mapping of the projection report, restated from its layout: the
// square window (plotLeft .. plotRight across 4 .. 18 cm), one scale on both
// axes, its top edge 6 cm down the page. Returns the point in cm of the page.
struct PageMap {
    double left, top, cmLen;
    QPointF cm(double vs, double tvd) const
    {
        return {(vs - (left - 4 * cmLen)) / cmLen, ((top + 6 * cmLen) + tvd) / cmLen};
    }
};

// The section window of the report, by the square rule on (VS, -tvd) with
// the wellhead, from values the test computes itself.
PageMap pageMapOf(const QVector<double>& vs, const QVector<double>& tvd)
{
    double vsLo = 0, vsHi = 0, depthHi = 0;
    for (int k = 0; k < vs.size(); ++k) {
        vsLo = std::min(vsLo, vs[k]);
        vsHi = std::max(vsHi, vs[k]);
        depthHi = std::max(depthHi, tvd[k]);
    }
    const double span = std::max(vsHi - vsLo, depthHi);
    const double margin = 0.1 * span;
    const double left = vsLo - (span - (vsHi - vsLo)) / 2 - margin;
    const double top = (span - depthHi) / 2 + margin;
    return {left, top, 1.2 * span / 14};
}

// Any dark pixel within `reach` pixels of the point `cm` of the page.
bool darkNear(const QImage& page, const QPointF& cm, double reach)
{
    const double pxPerCm = page.width() / 21.0;
    const int cx = int(std::lround(cm.x() * pxPerCm));
    const int cy = int(std::lround(cm.y() * pxPerCm));
    const int r = int(std::ceil(reach));
    for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx)
            if (page.rect().contains(cx + dx, cy + dy) && qGray(page.pixel(cx + dx, cy + dy)) < 100)
                return true;
    return false;
}

// The words of the title line (pdftotext splits the well number from the
// Chinese text), left to right.
QVector<Word> titleLine(const PdfPage& page)
{
    for (const Word& w : page.words)
        if (w.text.endsWith(QStringLiteral("垂直投影图")))
            return page.line(w.yMin);
    return {};
}

QString joined(const QVector<Word>& words)
{
    QString text;
    for (const Word& w : words)
        text += w.text;
    return text;
}

} // namespace

class SectionReportTest final : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void titleAndSummary();
    void labelsAndTicksInsideTheFrame();
    void pathFollowsTheFormula_data();
    void pathFollowsTheFormula();
    void pathWidthOnPaper();
    void longTitleFits();
    void withoutStations();
    void previewPage();

private:
    QTemporaryDir m_dir;
};

void SectionReportTest::initTestCase()
{
    installFontSubstitutions();
    QVERIFY(m_dir.isValid());
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        QSKIP("poppler-utils (pdftotext, pdftoppm) is not installed");
}

void SectionReportTest::titleAndSummary()
{
    const QString pdf = writeSection(computed(ExampleSurvey), 123.95, m_dir, QStringLiteral("s"));
    const QVector<PdfPage> pages = test::readPdf(pdf);
    QCOMPARE(pages.size(), 1);
    const PdfPage& page = pages[0];
    const QString text = page.text();

    const QVector<Word> title = titleLine(page);
    QCOMPARE(joined(title), QStringLiteral("X-1垂直投影图"));
    // Centred over 4 .. 18 cm, at 3.5 cm.
    const double centre = (title.first().xMin + title.last().xMax) / 2 / PointsPerCm;
    QVERIFY2(std::abs(centre - 11) < 0.1, qPrintable(QString::number(centre)));
    QVERIFY(std::abs(title.first().yMin / PointsPerCm - 3.5) < 0.3);

    // The example (Part of the program's own reference results): largest
    // inclination 16.5, last station tvd 1281.93, md 1300, displacement
    // 123.99, closure 123.95.
    for (const char* expected : {"投影方位: 123.95度", "最大井斜: 16.50度", "完钻垂深: 1281.93米",
                                 "完钻斜深: 1300.00米", "闭合距: 123.99米", "闭合方位: 123.95度"})
        QVERIFY2(text.contains(QString::fromUtf8(expected)), qPrintable(text));
    // The azimuth line follows the azimuth given, not the closure.
    const QString other = writeSection(computed(ExampleSurvey), 7.5, m_dir, QStringLiteral("s2"));
    QVERIFY(test::readPdf(other).value(0).text().contains(QStringLiteral("投影方位: 7.50度")));
}

void SectionReportTest::labelsAndTicksInsideTheFrame()
{
    const QString pdf = writeSection(computed(ExampleSurvey), 123.95, m_dir, QStringLiteral("t"));
    const PdfPage page = test::readPdf(pdf).value(0);
    QVERIFY(page.contains(QStringLiteral("垂深")));
    QVERIFY(page.contains(QStringLiteral("视平移")));
    // Span 1281.93: ticks every 200 m (the smallest of 1, 2, 5 x 10^n m with
    // at most ten steps; 100 m would give 12.8). The depth labels are depths,
    // growing downwards, in the VS = 0 column.
    double lastY = 0;
    for (int n = 1; n <= 6; ++n) {
        const QString label = QString::number(200 * n);
        QVector<Word> hits;
        for (const Word& w : page.words)
            if (w.text == label)
                hits << w;
        QVERIFY2(!hits.isEmpty(), qPrintable(label));
        const Word& depthLabel = *std::max_element(
            hits.begin(), hits.end(), [](const Word& a, const Word& b) { return a.yMin < b.yMin; });
        QVERIFY2(depthLabel.yMin > lastY, qPrintable(label));
        lastY = depthLabel.yMin;
    }
    // 1400 m lies past the window's bottom (1410.12 m) less the arrowhead
    // (25.64 m): no tick there.
    QVERIFY(!page.contains(QStringLiteral("1400")));
    // VS labels on both sides of the wellhead, negative to the left.
    QVERIFY(page.contains(QStringLiteral("-600")));
    QVERIFY(page.contains(QStringLiteral("600")));
    // Every word inside the inner frame, 3.8 .. 18.5 x 3 .. 22 cm.
    for (const Word& w : page.words) {
        const QString where = w.text + QStringLiteral(" at %1,%2").arg(w.xMin).arg(w.yMin);
        QVERIFY2(w.xMin >= 3.8 * PointsPerCm && w.xMax <= 18.5 * PointsPerCm, qPrintable(where));
        QVERIFY2(w.yMin >= 3 * PointsPerCm && w.yMax <= 22 * PointsPerCm, qPrintable(where));
    }
}

void SectionReportTest::pathFollowsTheFormula_data()
{
    QTest::addColumn<QByteArray>("survey");
    QTest::addColumn<double>("theta");
    QTest::newRow("example, 0") << QByteArray(ExampleSurvey) << 0.0;
    QTest::newRow("example, 90") << QByteArray(ExampleSurvey) << 90.0;
    QTest::newRow("example, 123.95") << QByteArray(ExampleSurvey) << 123.95;
    QTest::newRow("example, 270") << QByteArray(ExampleSurvey) << 270.0;
    QTest::newRow("spiral, 45") << test::spiralSurvey(60) << 45.0;
    QTest::newRow("spiral, 200") << test::spiralSurvey(60) << 200.0;
    QTest::newRow("spiral, 360") << test::spiralSurvey(60) << 360.0;
}

// Each station lies on the drawn path where VS = displacement * cos((theta -
// closure) * P / 180) puts it.
void SectionReportTest::pathFollowsTheFormula()
{
    QFETCH(QByteArray, survey);
    QFETCH(double, theta);
    const WellData well = computed(survey);
    QVERIFY(well.stationCount == 4 || well.stationCount == 60);
    QVector<double> vs, tvd;
    for (int k = 0; k < well.stationCount; ++k) {
        vs << well.displacement[k] * std::cos((theta - well.closureAzi[k]) * P / 180);
        tvd << well.tvd[k];
    }
    const PageMap map = pageMapOf(vs, tvd);
    const QImage page =
        rasterise(writeSection(well, theta, m_dir, QStringLiteral("p%1").arg(theta)), 150);
    QVERIFY(!page.isNull());
    for (int k = 0; k < well.stationCount; ++k)
        QVERIFY2(darkNear(page, map.cm(vs[k], tvd[k]), 2),
                 qPrintable(QStringLiteral("station %1 at VS %2").arg(k).arg(vs[k])));
    // And nothing dark where the mirrored section would be.
    const int far = well.stationCount - 1;
    if (std::abs(vs[far]) > 20)
        QVERIFY(!darkNear(page, map.cm(-vs[far], tvd[far]), 2));
}

// On paper the path is at least 0.6 pt wide: a vertical well's path, down
// the VS = 0 axis, measured across at 300 dpi (0.6 pt = 2.5 pixels; the
// 2 device pixels of the preview would be 0.12 pt on the 1200 dpi PDF).
void SectionReportTest::pathWidthOnPaper()
{
    const WellData well = computed("100,0,0\r\n200,0,0\r\n300,0,0");
    const QImage page = rasterise(writeSection(well, 0, m_dir, QStringLiteral("w")), 300);
    QVERIFY(!page.isNull());
    const PageMap map = pageMapOf({0, 0, 0}, {100, 200, 300});
    const double pxPerCm = page.width() / 21.0;
    const QPointF mid = map.cm(0, 165); // between the ticks at 150 and 180
    const int y = int(std::lround(mid.y() * pxPerCm));
    const int x0 = int(std::lround(mid.x() * pxPerCm));
    int black = 0;
    for (int x = x0 - 20; x <= x0 + 20; ++x) {
        const QColor c = page.pixelColor(x, y);
        black += c.red() < 80 && c.green() < 80 && c.blue() < 80;
    }
    QVERIFY2(black >= 2 && black <= 4, qPrintable(QString::number(black)));
}

// A title too wide for the band is drawn smaller, inside the frame.
void SectionReportTest::longTitleFits()
{
    const QByteArray wellNo(64, 'W');
    const QString pdf = writeSection(computed(ExampleSurvey, wellNo.constData()), 10, m_dir,
                                     QStringLiteral("long"));
    const PdfPage page = test::readPdf(pdf).value(0);
    const QVector<Word> title = titleLine(page);
    QCOMPARE(joined(title), QString::fromLatin1(wellNo) + QStringLiteral("垂直投影图"));
    // Clear of the inner frame (3.8 to 18.5 cm) by its 0.1 cm gap.
    QVERIFY2(title.first().xMin >= 3.9 * PointsPerCm - 1,
             qPrintable(QString::number(title.first().xMin)));
    QVERIFY2(title.last().xMax <= 18.4 * PointsPerCm + 1,
             qPrintable(QString::number(title.last().xMax)));
    // Smaller than a title that fits.
    const QString shortPdf =
        writeSection(computed(ExampleSurvey), 10, m_dir, QStringLiteral("short"));
    const QVector<Word> normal = titleLine(test::readPdf(shortPdf).value(0));
    QVERIFY(!normal.isEmpty());
    QVERIFY2(title.last().yMax - title.last().yMin <
                 0.9 * (normal.last().yMax - normal.last().yMin),
             qPrintable(QStringLiteral("%1 %2")
                            .arg(title.last().yMax - title.last().yMin)
                            .arg(normal.last().yMax - normal.last().yMin)));
}

void SectionReportTest::withoutStations()
{
    WellData well = computed("   ", "");
    QCOMPARE(well.stationCount, 0);
    const PdfPage page = test::readPdf(writeSection(well, 0, m_dir, QStringLiteral("e"))).value(0);
    QCOMPARE(page.text(), QStringLiteral("垂直投影图"));
    QCOMPARE(joined(titleLine(page)), QStringLiteral("垂直投影图"));
}

// In the preview the report is one page; the path is drawn on it.
void SectionReportTest::previewPage()
{
    WellData well = computed(ExampleSurvey);
    well.reportMode = 2;
    well.sectionAzimuth = 123.95;
    ReportSurface surface;
    std::int32_t zoom = 100;
    std::int32_t pages = 0;
    QImage kept;
    QVERIFY(PrintResult(surface, zoom, pages, well, PageMargins{}, a4PageMetrics(),
                        [&](std::int32_t, std::int32_t, const QImage& image) { kept = image; }));
    QCOMPARE(pages, 1);
    QCOMPARE(reportDocumentTitle(well), QStringLiteral("X-1垂直投影图"));
    const double vs[] = {-2.935993, -7.480465, 13.939449, 123.987020};
    const double tvd[] = {299.9657, 399.8173, 796.1258, 1281.9274};
    const PageMap map = pageMapOf({vs[0], vs[1], vs[2], vs[3]}, {tvd[0], tvd[1], tvd[2], tvd[3]});
    for (int k = 0; k < 4; ++k)
        QVERIFY2(darkNear(kept, map.cm(vs[k], tvd[k]), 2), qPrintable(QString::number(k)));
}

QTEST_MAIN(SectionReportTest)
#include "tst_section_report.moc"
