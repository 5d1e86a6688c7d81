// The projection window rule and the grid steps derived from its span.
#include "engine/projection_window.h"

#include <cmath>
#include <limits>

#include <QtTest>

using namespace norvessa;

namespace {

bool near(double a, double b)
{
    return std::abs(a - b) < 1e-9;
}

} // namespace

class ProjectionWindowTest final : public QObject {
    Q_OBJECT
private slots:
    void window_data();
    void window();
    void windowIsSquareAroundExtents_data();
    void windowIsSquareAroundExtents();
    void windowFromWellData();
    void gridSteps_data();
    void gridSteps();
    void gridValues_data();
    void gridValues();
};

void ProjectionWindowTest::window_data()
{
    QTest::addColumn<double>("maxNorth");
    QTest::addColumn<double>("minNorth");
    QTest::addColumn<double>("maxEast");
    QTest::addColumn<double>("minEast");
    QTest::addColumn<double>("span");
    QTest::addColumn<double>("left");
    QTest::addColumn<double>("right");
    QTest::addColumn<double>("top");
    QTest::addColumn<double>("bottom");

    // North range 120 > east range 30: the margin alone on the north axis,
    // the east axis centred ((120 - 30) / 2 = 45 more on each side).
    QTest::newRow("north-dominant") << 100.0 << -20.0 << 30.0 << 0.0 //
                                    << 120.0 << -57.0 << 87.0 << 112.0 << -32.0;
    // A path running only east: north range 0, centred vertically on north 0.
    QTest::newRow("east-dominant, due east") << 0.0 << 0.0 << 50.0 << 0.0 //
                                             << 50.0 << -5.0 << 55.0 << 30.0 << -30.0;
    // Path of the four-station example: east range 111.19 beats north 75.03.
    QTest::newRow("east-dominant, example path")
        << 5.78 << -69.25 << 102.84 << -8.35 //
        << 111.19 << -19.469 << 113.959 << 34.979 << -98.449;
    // One station south-east of the wellhead at north -3, east 4.
    QTest::newRow("one station") << 0.0 << -3.0 << 4.0 << 0.0 //
                                 << 4.0 << -0.4 << 4.4 << 0.9 << -3.9;
    // Equal ranges take the north branch; both give the same square.
    QTest::newRow("equal ranges") << 10.0 << 0.0 << 10.0 << 0.0 //
                                  << 10.0 << -1.0 << 11.0 << 11.0 << -1.0;
    // Every station at the wellhead: the nominal 10 m span, centred on it.
    QTest::newRow("zero span") << 0.0 << 0.0 << 0.0 << 0.0 //
                               << NominalPlotSpan << -6.0 << 6.0 << 6.0 << -6.0;
}

void ProjectionWindowTest::window()
{
    QFETCH(double, maxNorth);
    QFETCH(double, minNorth);
    QFETCH(double, maxEast);
    QFETCH(double, minEast);
    QFETCH(double, span);
    QFETCH(double, left);
    QFETCH(double, right);
    QFETCH(double, top);
    QFETCH(double, bottom);

    const ProjectionWindow w = projectionWindow(maxNorth, minNorth, maxEast, minEast);
    QVERIFY2(near(w.plotSpan, span), qPrintable(QString::number(w.plotSpan, 'g', 17)));
    QVERIFY2(near(w.plotLeft, left), qPrintable(QString::number(w.plotLeft, 'g', 17)));
    QVERIFY2(near(w.plotRight, right), qPrintable(QString::number(w.plotRight, 'g', 17)));
    QVERIFY2(near(w.plotTop, top), qPrintable(QString::number(w.plotTop, 'g', 17)));
    QVERIFY2(near(w.plotBottom, bottom), qPrintable(QString::number(w.plotBottom, 'g', 17)));
    QVERIFY(near(w.arrowLen, 0.02 * span));
}

void ProjectionWindowTest::windowIsSquareAroundExtents_data()
{
    QTest::addColumn<double>("maxNorth");
    QTest::addColumn<double>("minNorth");
    QTest::addColumn<double>("maxEast");
    QTest::addColumn<double>("minEast");
    QTest::newRow("north-dominant") << 812.5 << -3.25 << 0.0 << -17.0;
    QTest::newRow("east-dominant") << 0.5 << 0.0 << 0.0 << -1234.56;
    QTest::newRow("tiny") << 1e-6 << 0.0 << 2e-6 << 0.0;
    QTest::newRow("zero") << 0.0 << 0.0 << 0.0 << 0.0;
}

// Whatever the shape of the extents: a square 1.2 x span on a side, with the
// wellhead and the whole extents box strictly inside, and no NaN anywhere.
void ProjectionWindowTest::windowIsSquareAroundExtents()
{
    QFETCH(double, maxNorth);
    QFETCH(double, minNorth);
    QFETCH(double, maxEast);
    QFETCH(double, minEast);
    const ProjectionWindow w = projectionWindow(maxNorth, minNorth, maxEast, minEast);
    for (double v : {w.plotSpan, w.plotLeft, w.plotRight, w.plotTop, w.plotBottom, w.arrowLen})
        QVERIFY(std::isfinite(v));
    QVERIFY(w.plotSpan > 0);
    const double tol = 1e-9 * w.plotSpan;
    QVERIFY(std::abs((w.plotRight - w.plotLeft) - 1.2 * w.plotSpan) <= tol);
    QVERIFY(std::abs((w.plotTop - w.plotBottom) - 1.2 * w.plotSpan) <= tol);
    QVERIFY(w.plotLeft < minEast && maxEast < w.plotRight);
    QVERIFY(w.plotBottom < minNorth && maxNorth < w.plotTop);
    QVERIFY(w.plotLeft < 0 && 0 < w.plotRight && w.plotBottom < 0 && 0 < w.plotTop);
}

void ProjectionWindowTest::windowFromWellData()
{
    WellData well;
    well.maxNorth = 100;
    well.minNorth = -20;
    well.maxEast = 30;
    well.minEast = 0;
    const ProjectionWindow w = projectionWindow(well);
    QVERIFY(near(w.plotSpan, 120));
    QVERIFY(near(w.plotLeft, -57));
    QVERIFY(near(w.plotTop, 112));
}

// The smallest of 1, 2, 5 x 10^n metres with span / step <= 10, worked out
// by hand; the same step serves the views and the reports.
void ProjectionWindowTest::gridSteps_data()
{
    QTest::addColumn<double>("span");
    QTest::addColumn<double>("step");
    QTest::newRow("nominal span, exactly ten steps") << NominalPlotSpan << 1.0;
    QTest::newRow("just past ten metres") << 10.01 << 2.0;
    QTest::newRow("below 10 m") << 9.99 << 1.0;
    QTest::newRow("exactly 20") << 20.0 << 2.0;
    QTest::newRow("25.3 m") << 25.3 << 5.0;
    QTest::newRow("exactly 50") << 50.0 << 5.0;
    QTest::newRow("just past 50") << 50.01 << 10.0;
    QTest::newRow("exactly 100") << 100.0 << 10.0;
    QTest::newRow("example path") << 111.19 << 20.0;
    QTest::newRow("example section") << 1281.93 << 200.0;
    QTest::newRow("5,910 m") << 5910.0 << 1000.0;
    QTest::newRow("12,800 m") << 12800.0 << 2000.0;
    QTest::newRow("3 m") << 3.0 << 0.5;
    QTest::newRow("1.5 m") << 1.5 << 0.2;
    QTest::newRow("0.5 m") << 0.5 << 0.05;
    QTest::newRow("0.1 m") << 0.1 << 0.01;
    // Below the centimetre the step stays 0.01 m.
    QTest::newRow("tiny") << 0.001 << 0.01;
    // Far beyond the range of an int: no overflow.
    QTest::newRow("huge") << 1e15 << 1e14;
    QTest::newRow("huge, one step more") << 1.2e15 << 2e14;
    QTest::newRow("zero") << 0.0 << 1.0;
    QTest::newRow("negative") << -5.0 << 1.0;
    QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << 1.0;
    QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << 1.0;
}

void ProjectionWindowTest::gridSteps()
{
    QFETCH(double, span);
    QFETCH(double, step);
    QCOMPARE(plotGridStep(span), step);
}

// Grid values of steps below a metre are the decimal numbers themselves.
void ProjectionWindowTest::gridValues_data()
{
    QTest::addColumn<long long>("n");
    QTest::addColumn<double>("step");
    QTest::addColumn<double>("value");
    QTest::newRow("3 x 0.1") << 3LL << 0.1 << 0.3;
    QTest::newRow("-7 x 0.05") << -7LL << 0.05 << -0.35;
    QTest::newRow("9 x 0.01") << 9LL << 0.01 << 0.09;
    QTest::newRow("3 x 0.2") << 3LL << 0.2 << 0.6;
    QTest::newRow("5 x 20") << 5LL << 20.0 << 100.0;
    QTest::newRow("-12 x 2000") << -12LL << 2000.0 << -24000.0;
    QTest::newRow("0") << 0LL << 0.5 << 0.0;
}

void ProjectionWindowTest::gridValues()
{
    QFETCH(long long, n);
    QFETCH(double, step);
    QFETCH(double, value);
    QCOMPARE(plotGridValue(n, step), value);
}

QTEST_GUILESS_MAIN(ProjectionWindowTest)
#include "test_projection_window.moc"
