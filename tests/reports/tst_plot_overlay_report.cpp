// The two plot reports with the well's tie-on, plan and targets, written
// through the report writer as PDFs and read back: the legend and the
// targets' names with pdftotext -bbox, the dashed green plan, the targets'
// circles and the path's start with pdftoppm, at page positions worked out
// by hand from the page mapping (the window 14 cm across from 4 cm, its top
// edge 6 cm down, one scale on both axes).
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <functional>

#include "../support/computed_well.h"
#include "engine/facts_computation.h"
#include "engine/well_plan.h"
#include "report_test_support.h"
#include "reports/report_pdf.h"
#include "widgets/fonts.h"

using namespace norvessa;
using norvessa::test::PdfPage;
using norvessa::test::PointsPerCm;
using norvessa::test::Word;

namespace {

bool greenish(const QColor& c)
{
    return c.green() > 60 && c.green() > c.red() + 40 && c.green() > c.blue() + 40;
}

QString writeReport(WellData well, int mode, const WellDesign* design, const QTemporaryDir& dir,
                    const QString& name, double theta = 0)
{
    well.reportMode = mode;
    well.sectionAzimuth = theta;
    const QString path = dir.filePath(name + QStringLiteral(".pdf"));
    QString error;
    if (!writeReportPdf(well, path, &error, {}, design))
        qWarning("%s", qPrintable(error));
    return path;
}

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
    return QImage(stem + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

// The page mapping for a window given by hand: left and top edges, cmLen
// metres a centimetre (its width / 14).
struct PageMap {
    double left, top, cmLen;
    QPointF cm(double x, double y) const { return {4 + (x - left) / cmLen, 6 + (top - y) / cmLen}; }
};

QPoint pixelAt(const QImage& page, const QPointF& cm)
{
    const double pxPerCm = page.width() / 21.0;
    return {int(std::lround(cm.x() * pxPerCm)), int(std::lround(cm.y() * pxPerCm))};
}

bool near(const QImage& page, const QPointF& cm, double reach,
          const std::function<bool(const QColor&)>& wanted)
{
    const QPoint c = pixelAt(page, cm);
    const int r = int(std::ceil(reach));
    for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx)
            if (page.rect().contains(c.x() + dx, c.y() + dy) &&
                wanted(page.pixelColor(c.x() + dx, c.y() + dy)))
                return true;
    return false;
}

bool dark(const QColor& c)
{
    return qGray(c.rgb()) < 100;
}

// Greenish pixels at `radius` cm (within 2 pixels) round `centre`.
int greenRing(const QImage& page, const QPointF& centre, double radius)
{
    const double pxPerCm = page.width() / 21.0;
    const QPointF c = centre * pxPerCm;
    const double r = radius * pxPerCm;
    int n = 0;
    for (int y = int(c.y() - r - 3); y <= int(c.y() + r + 3); ++y)
        for (int x = int(c.x() - r - 3); x <= int(c.x() + r + 3); ++x) {
            const double d = std::hypot(x + 0.5 - c.x(), y + 0.5 - c.y());
            n += std::abs(d - r) <= 2 && page.rect().contains(x, y) &&
                 greenish(page.pixelColor(x, y));
        }
    return n;
}

const Word* wordOf(const PdfPage& page, const QString& text)
{
    for (const Word& w : page.words)
        if (w.text == text)
            return &w;
    return nullptr;
}

WellDesign northEastPlan(std::vector<Target> targets = {})
{
    WellDesign design;
    design.planText = "100,90,45\r\n600,90,45";
    if (!readPlan(design.planText, TieOn{}, design.plan).ok)
        qFatal("the plan did not read");
    design.targets = std::move(targets);
    return design;
}

// Three stations east-north-east of the wellhead (computed), inside the
// plan's reach.
WellData eastwardWell()
{
    return test::computedWell("100,5,30\r\n200,20,50\r\n300,30,90", "E-1");
}

// The PDF's bytes without the creation date, which is the time of writing.
QByteArray withoutDate(QByteArray pdf)
{
    static const QRegularExpression date(QStringLiteral("/CreationDate \\([^)]*\\)"));
    return QString::fromLatin1(pdf).remove(date).toLatin1();
}

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class PlotOverlayReportTest final : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void legendAndNames_data();
    void legendAndNames();
    void planDashedInGreen_data();
    void planDashedInGreen();
    void pathStartsAtTieOn();
    void farTargetSetsTheScale();
    void emptyDesignChangesNothing();
    void fromTheCommandLine_data();
    void fromTheCommandLine();

private:
    QTemporaryDir m_dir;
};

void PlotOverlayReportTest::initTestCase()
{
    installFontSubstitutions();
    QVERIFY(m_dir.isValid());
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        QSKIP("poppler-utils (pdftotext, pdftoppm) is not installed");
}

void PlotOverlayReportTest::legendAndNames_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("withPlan");
    QTest::newRow("plan view, plan and targets") << 1 << true;
    QTest::newRow("section, plan and targets") << 2 << true;
    QTest::newRow("plan view, targets only") << 1 << false;
    QTest::newRow("section, targets only") << 2 << false;
}

// The legend names both paths below the plot (text top at 20.4 cm, the
// first name 4 + 0.8 + 0.15 cm across) when there is a plan, and only then;
// every target's name is printed.
void PlotOverlayReportTest::legendAndNames()
{
    QFETCH(int, mode);
    QFETCH(bool, withPlan);
    const std::vector<Target> targets{{"T1", 250, 150, 150, 20}, {"靶点B", 280, 300, 250, 30}};
    WellDesign design = northEastPlan(targets);
    if (!withPlan) {
        design.planText.clear();
        design.plan = WellPlan{};
    }
    const PdfPage page =
        test::readPdf(writeReport(eastwardWell(), mode, &design, m_dir,
                                  QStringLiteral("legend%1%2").arg(mode).arg(withPlan), 45))
            .value(0);
    QVERIFY(!page.words.isEmpty());
    QVERIFY2(page.contains(QStringLiteral("T1")), qPrintable(page.text()));
    QVERIFY2(page.contains(QStringLiteral("靶点B")), qPrintable(page.text()));
    const Word* actual = wordOf(page, QStringLiteral("实钻轨道"));
    const Word* plan = wordOf(page, QStringLiteral("设计轨道"));
    if (!withPlan) {
        QVERIFY(!actual && !plan);
        return;
    }
    QVERIFY2(actual && plan, qPrintable(page.text()));
    QVERIFY2(std::abs(actual->xMin - 4.95 * PointsPerCm) < 2,
             qPrintable(QString::number(actual->xMin / PointsPerCm)));
    QVERIFY2(std::abs(actual->yMin - 20.4 * PointsPerCm) < 3,
             qPrintable(QString::number(actual->yMin / PointsPerCm)));
    QCOMPARE(plan->yMin, actual->yMin);
    // The plan's name after the first name, its sample and the gaps.
    QVERIFY(plan->xMin > actual->xMax + 1.4 * PointsPerCm);
    // Inside the frame and above the facts line at 21.2 cm.
    QVERIFY(plan->xMax < 18.4 * PointsPerCm);
    QVERIFY(actual->yMax < 21.2 * PointsPerCm);
}

void PlotOverlayReportTest::planDashedInGreen_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("plan view") << 1;
    QTest::newRow("section on 45") << 2;
}

// The plan north-east of the wellhead: in plan from (0, 0) to (398.57,
// 398.57), the whole window's span (cmLen = 1.2 * 398.57 / 14); on the
// section on 45 degrees its straight part at depth 63.662 from VS 63.662 to
// 563.662, the span (the stations reach 280 m deep). Along it: green dashes
// with gaps, and black where the actual path is.
void PlotOverlayReportTest::planDashedInGreen()
{
    QFETCH(int, mode);
    const WellData well = eastwardWell();
    const WellDesign design = northEastPlan();
    const QImage page = rasterise(
        writeReport(well, mode, &design, m_dir, QStringLiteral("dashes%1").arg(mode), 45), 150);
    QVERIFY(!page.isNull());
    QPointF from, to;
    if (mode == 1) {
        const double end = 563.662 / std::sqrt(2.0);
        const PageMap map{-0.1 * end, 1.1 * end, 1.2 * end / 14};
        from = map.cm(100 / std::sqrt(2.0), 100 / std::sqrt(2.0));
        to = map.cm(500 / std::sqrt(2.0), 500 / std::sqrt(2.0));
    } else {
        double maxTvd = 0;
        for (int k = 0; k < well.stationCount; ++k)
            maxTvd = std::max(maxTvd, well.tvd[std::size_t(k)]);
        const double span = 563.662;
        const PageMap map{-0.1 * span, (span - maxTvd) / 2 + 0.1 * span, 1.2 * span / 14};
        from = map.cm(150, -63.662);
        to = map.cm(500, -63.662);
    }
    const double pxPerCm = page.width() / 21.0;
    const QPointF a = from * pxPerCm;
    const QPointF b = to * pxPerCm;
    const double length = std::hypot(b.x() - a.x(), b.y() - a.y());
    int changes = 0, inked = 0, steps = 0;
    bool previous = false;
    for (double s = 0; s <= length; s += 0.5, ++steps) {
        const QPointF p = a + (b - a) * (s / length);
        bool green = false;
        for (int dy = -1; dy <= 1 && !green; ++dy)
            for (int dx = -1; dx <= 1 && !green; ++dx)
                green = greenish(page.pixelColor(int(p.x()) + dx, int(p.y()) + dy));
        changes += steps > 0 && green != previous;
        inked += green;
        previous = green;
    }
    // Dashes of 3.6 pt and gaps of 2.4 pt: about 12 pixels a period at 150
    // dpi, so dozens over several centimetres.
    QVERIFY2(changes >= 40, qPrintable(QString::number(changes)));
    QVERIFY2(inked > steps / 3 && inked < steps * 9 / 10,
             qPrintable(QStringLiteral("%1 of %2").arg(inked).arg(steps)));
}

// The sidetrack's plan page: tie-on at north 50, east 200 (tvd 900), one
// station 50 m west of it. The window -20 .. 220 across, 145 .. -95 down
// (see the view's test), cmLen = 240 / 14. The path starts at the tie-on
// and nothing runs from the wellhead.
void PlotOverlayReportTest::pathStartsAtTieOn()
{
    WellFacts facts;
    facts.tieOn = TieOn{1000, 90, 270, 900, 50, 200};
    WellData well;
    CalculationState state;
    QCOMPARE(computeWithFacts(well, state, "1050,90,270", "S1", facts).outcome, Outcome::Completed);
    const QImage page =
        rasterise(writeReport(well, 1, nullptr, m_dir, QStringLiteral("tieon")), 150);
    QVERIFY(!page.isNull());
    const PageMap map{-20, 145, 240.0 / 14};
    // The tie-on at (16.83, 11.54) cm.
    QVERIFY(std::abs(map.cm(200, 50).x() - 16.8333) < 1e-3);
    QVERIFY(near(page, map.cm(200, 50), 2, dark));
    QVERIFY(near(page, map.cm(175, 50), 2, dark));
    QVERIFY(!near(page, map.cm(206, 50), 2, dark));
    QVERIFY(!near(page, map.cm(75, 25), 2, dark));
    QVERIFY(!near(page, map.cm(37.5, 12.5), 2, dark));

    // The section on 90 degrees: VS -440 .. 640, depth from 90 above the
    // surface, cmLen = 1080 / 14; the tie-on at VS 200, depth 900.
    const QImage section =
        rasterise(writeReport(well, 2, nullptr, m_dir, QStringLiteral("tieon-s"), 90), 150);
    const PageMap s{-440, 90, 1080.0 / 14};
    QVERIFY(near(section, s.cm(200, -900), 2, dark));
    QVERIFY(near(section, s.cm(175, -900), 2, dark));
    QVERIFY(!near(section, s.cm(212, -900), 2, dark));
    QVERIFY(!near(section, s.cm(75, -450), 2, dark));
}

// A target far to the north sets the page's scale: the window -630 .. 630
// across, 1155 .. -105 down (see the view's test), cmLen = 90. Its circle
// of 50 m is 0.556 cm round (11, 7.72) cm; its name starts 0.01 + 0.005 of
// the span (15.75 m) right of its centre.
void PlotOverlayReportTest::farTargetSetsTheScale()
{
    WellData well = test::computedWell("100,10,60", "F-1");
    WellDesign design;
    design.targets = {{"T", 2000, 1000, 0, 50}};
    // The one station is well inside the target's box.
    QVERIFY(well.north[0] < 10 && well.east[0] < 20);
    const QString pdf = writeReport(well, 1, &design, m_dir, QStringLiteral("far"));
    const QImage page = rasterise(pdf, 150);
    QVERIFY(!page.isNull());
    const PageMap map{-630, 1155, 90};
    const QPointF centre = map.cm(0, 1000);
    QVERIFY(std::abs(centre.x() - 11) < 1e-9);
    const int ring = greenRing(page, centre, 50.0 / 90);
    QVERIFY2(ring > 60, qPrintable(QString::number(ring)));
    // Nothing green inside the circle below its centre mark (0.117 cm).
    const double pxPerCm = page.width() / 21.0;
    int inside = 0;
    for (int y = int((centre.y() + 0.17) * pxPerCm); y <= int((centre.y() + 0.45) * pxPerCm); ++y)
        for (int x = int((centre.x() - 0.08) * pxPerCm); x <= int((centre.x() + 0.08) * pxPerCm);
             ++x)
            inside += greenish(page.pixelColor(x, y));
    QCOMPARE(inside, 0);
    const PdfPage words = test::readPdf(pdf).value(0);
    const Word* name = wordOf(words, QStringLiteral("T"));
    QVERIFY2(name, qPrintable(words.text()));
    QVERIFY2(std::abs(name->xMin - (11 + 15.75 / 90) * PointsPerCm) < 3,
             qPrintable(QString::number(name->xMin / PointsPerCm)));
    // Above the centre.
    QVERIFY(name->yMax < centre.y() * PointsPerCm);
}

// An empty design and none give the same PDF, byte for byte but the
// creation date.
void PlotOverlayReportTest::emptyDesignChangesNothing()
{
    const WellDesign empty;
    for (int mode : {1, 2}) {
        const WellData well = eastwardWell();
        const QByteArray none = bytesOf(
            writeReport(well, mode, nullptr, m_dir, QStringLiteral("none%1").arg(mode), 30));
        const QByteArray withEmpty = bytesOf(
            writeReport(well, mode, &empty, m_dir, QStringLiteral("empty%1").arg(mode), 30));
        QVERIFY(!none.isEmpty());
        QCOMPARE(withoutDate(withEmpty), withoutDate(none));
    }
}

void PlotOverlayReportTest::fromTheCommandLine_data()
{
    QTest::addColumn<QString>("report");
    QTest::newRow("plot") << QStringLiteral("plot");
    QTest::newRow("section") << QStringLiteral("section");
}

// norvessa-compute --plan and --target hand the design to the report
// writer: its plot pages carry the legend, the target's name and the green
// plan.
void PlotOverlayReportTest::fromTheCommandLine()
{
    QFETCH(QString, report);
    const QString planFile = m_dir.filePath(QStringLiteral("plan.txt"));
    QFile plan(planFile);
    QVERIFY(plan.open(QIODevice::WriteOnly));
    plan.write("100,90,45\r\n600,90,45\r\n");
    plan.close();
    const QString pdf = m_dir.filePath(QStringLiteral("cli-") + report + QStringLiteral(".pdf"));
    const test::RunResult run =
        test::runCompute({QStringLiteral("--plan"), planFile, QStringLiteral("--target"),
                          QStringLiteral("T1,250,150,150,20"), QStringLiteral("--report"), report,
                          QStringLiteral("--pdf"), pdf},
                         "100,5,30\n200,20,50\n300,30,90\n");
    QVERIFY2(run.exitCode == 0, run.err.constData());
    const PdfPage page = test::readPdf(pdf).value(0);
    for (const char* word : {"实钻轨道", "设计轨道", "T1"})
        QVERIFY2(page.contains(QString::fromUtf8(word)), qPrintable(page.text()));
    const QImage image = rasterise(pdf, 100);
    int green = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            green += greenish(image.pixelColor(x, y));
    QVERIFY2(green > 200, qPrintable(QString::number(green)));
}

QTEST_MAIN(PlotOverlayReportTest)
#include "tst_plot_overlay_report.moc"
