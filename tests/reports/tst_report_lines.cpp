// Lines of the preview pages, drawn by the real page loop onto the preview
// picture at the display scalings a desktop uses (device pixel ratios 1,
// 1.25, 1.5 and 2): every rule of one width is the same whole number of
// pixels wide, and the dotted margin frame is one display pixel wide even
// after a plot report (whose path leaves the surface at width 2). And no
// text of the deep survey's table reaches a rule in the preview either.

#include <QImage>
#include <QTest>

#include <cmath>
#include <utility>
#include <vector>

#include "../support/computed_well.h"
#include "engine/computation.h"
#include "report_test_support.h"
#include "reports/page_loop.h"
#include "reports/report_surface.h"
#include "widgets/fonts.h"

using namespace norvessa;
using namespace norvessa::test;

namespace {

WellData computedWell(const QByteArray& text, int reportMode)
{
    return test::computedWell(text, "NV-L", reportMode);
}

// The preview pages of one run at scale 0.8 (the preview's first scale), or
// at the scale value `zoom`.
std::vector<QImage> previewPages(ReportSurface& surface, const WellData& data,
                                 std::int32_t zoom = 80)
{
    std::vector<QImage> pages;
    std::int32_t count = 0;
    PrintResult(surface, zoom, count, data, PageMargins{}, a4PageMetrics(),
                [&](std::int32_t, std::int32_t, const QImage& image) { pages.push_back(image); });
    return pages;
}

// Image pixels of a page position in centimetres at scale 0.8, or `scale`.
int px(double cm, qreal dpr, double scale = 0.8)
{
    return int(std::floor(cm * 567 * scale / 15 * dpr));
}

bool isBlack(QRgb c)
{
    return qRed(c) < 60 && qGreen(c) < 60 && qBlue(c) < 60;
}
bool isFrameGrey(QRgb c)
{
    return qRed(c) == 192 && qGreen(c) == 192 && qBlue(c) == 192;
}

// Runs of matching pixels along column x from y0 to y1, or along row y.
template <typename Match>
std::vector<int> runsDown(const QImage& image, int x, int y0, int y1, Match match)
{
    std::vector<int> runs;
    int run = 0;
    for (int y = y0; y <= y1 + 1; ++y) {
        if (y <= y1 && match(image.pixel(x, y))) {
            ++run;
        } else if (run > 0) {
            runs.push_back(run);
            run = 0;
        }
    }
    return runs;
}
template <typename Match>
std::vector<int> runsAcross(const QImage& image, int y, int x0, int x1, Match match)
{
    std::vector<int> runs;
    int run = 0;
    for (int x = x0; x <= x1 + 1; ++x) {
        if (x <= x1 && match(image.pixel(x, y))) {
            ++run;
        } else if (run > 0) {
            runs.push_back(run);
            run = 0;
        }
    }
    return runs;
}

QString describe(const std::vector<int>& runs)
{
    QStringList parts;
    for (int r : runs)
        parts << QString::number(r);
    return parts.join(QLatin1Char(' '));
}

} // namespace

class TestReportLines final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { installFontSubstitutions(); }

    void rulesWholePixels_data()
    {
        QTest::addColumn<double>("dpr");
        QTest::newRow("1") << 1.0;
        QTest::newRow("1.25") << 1.25;
        QTest::newRow("1.5") << 1.5;
        QTest::newRow("2") << 2.0;
    }
    void rulesWholePixels()
    {
        QFETCH(double, dpr);
        // One display pixel, rounded to whole image pixels.
        const int expected = std::max(1, int(std::lround(dpr)));

        // The 41 row rules of a full table page, down a column just right of
        // the rule at 3.05 cm, where no text stands.
        ReportSurface surface(dpr);
        const std::vector<QImage> table = previewPages(surface, computedWell(spiralSurvey(45), 0));
        QCOMPARE(table.size(), std::size_t(2));
        const QImage& page = table[0];
        const std::vector<int> rows =
            runsDown(page, px(3.12, dpr), px(4.2, dpr), px(20.6, dpr), isBlack);
        QCOMPARE(rows.size(), std::size_t(41));
        for (int r : rows)
            QVERIFY2(r == expected, qPrintable(describe(rows)));

        // Vertical rules at 3.05, 3.7 and 7.45 cm, across rows at mid-row
        // height where only the rule stands between the texts.
        for (int j = 0; j < 40; j += 3) {
            const int y = px(4.6 + 0.4 * j, dpr);
            for (const auto& [from, to] : {std::pair{2.9, 3.1}, {3.57, 3.74}, {7.3, 7.52}}) {
                const std::vector<int> across =
                    runsAcross(page, y, px(from, dpr), px(to, dpr), isBlack);
                QVERIFY2(across.size() == 1 && across[0] == expected,
                         qPrintable(QStringLiteral("row %1, %2 cm: %3")
                                        .arg(j)
                                        .arg(from)
                                        .arg(describe(across))));
            }
        }
    }

    // The deep survey's table in the preview at "200%" (scale 1.2): beside
    // every vertical rule, over the height of every row, two pixels of
    // paper on either side; no text reaches a rule.
    void previewTextClearOfRules_data()
    {
        QTest::addColumn<double>("dpr");
        QTest::newRow("1.25") << 1.25;
        QTest::newRow("2") << 2.0;
    }
    void previewTextClearOfRules()
    {
        QFETCH(double, dpr);
        constexpr double Scale = 1.2;
        const double rules[13] = {3.05,  3.7,  5.05,  6.1,  7.45,  8.75, 10.15,
                                  11.75, 13.0, 14.45, 15.9, 17.25, 18.35};
        ReportSurface surface(dpr);
        const std::vector<QImage> pages = previewPages(surface, computedWell(deepSurvey(), 0), 120);
        QCOMPARE(pages.size(), std::size_t(6));
        const auto isDark = [](QRgb c) { return qGray(c) < 160; };
        for (std::size_t p = 0; p < pages.size(); ++p) {
            const QImage& page = pages[p];
            const int rows = p + 1 < pages.size() ? 40 : 1;
            // The heading band (3.6..4.4 cm) and each row (0.4 cm from 4.4).
            for (int j = -2; j < rows; ++j) {
                const double top = 4.4 + 0.4 * j;
                const int y0 = px(top, dpr, Scale) + 3;
                const int y1 = px(top + 0.4, dpr, Scale) - 3;
                for (double x : rules) {
                    // The rule's own pixels, found at mid-row.
                    const std::vector<int> run =
                        runsAcross(page, (y0 + y1) / 2, px(x - 0.02, dpr, Scale),
                                   px(x + 0.02, dpr, Scale), isBlack);
                    QVERIFY2(
                        run.size() == 1,
                        qPrintable(
                            QStringLiteral("page %1 row %2 rule %3").arg(p + 1).arg(j).arg(x)));
                    int first = px(x - 0.02, dpr, Scale);
                    while (!isBlack(page.pixel(first, (y0 + y1) / 2)))
                        ++first;
                    const int last = first + run[0] - 1;
                    for (int y = y0; y <= y1; ++y)
                        for (int dx : {first - 2, first - 1, last + 1, last + 2})
                            QVERIFY2(!isDark(page.pixel(dx, y)),
                                     qPrintable(QStringLiteral("page %1 row %2: text on the rule "
                                                               "at %3 cm")
                                                    .arg(p + 1)
                                                    .arg(j + 1)
                                                    .arg(x)));
                }
            }
        }
    }

    // The margin frame (grey, dotted, 1 cm in from the sheet's left edge at
    // scale 0.8) measured across its left side over a stretch of rows, on a
    // fresh surface and again after a plot report has been drawn on it.
    void marginFrameOnePixel_data() { rulesWholePixels_data(); }
    void marginFrameOnePixel()
    {
        QFETCH(double, dpr);
        const int expected = std::max(1, int(std::lround(dpr)));
        ReportSurface surface(dpr);
        const WellData plot = computedWell(spiralSurvey(25), 1);
        const WellData table = computedWell(spiralSurvey(5), 0);
        const std::vector<QImage> runs[] = {
            previewPages(surface, plot), previewPages(surface, plot), previewPages(surface, table)};
        for (const std::vector<QImage>& pages : runs) {
            QCOMPARE(pages.size(), std::size_t(1));
            const int left = px(1, dpr);
            int widest = 0;
            for (int y = px(10, dpr); y < px(11, dpr); ++y)
                for (int r : runsAcross(pages[0], y, left - 6, left + 6, isFrameGrey))
                    widest = std::max(widest, r);
            QCOMPARE(widest, expected);
        }
    }
};

QTEST_MAIN(TestReportLines)
#include "tst_report_lines.moc"
