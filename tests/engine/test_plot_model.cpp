// The plot model: ticks and labels of the plot pages and the plot views for
// known spans.
#include "engine/plot_model.h"

#include <cmath>

#include <QStringList>
#include <QtTest>

using namespace norvessa;

namespace {

// Text of every `size` units a character (of its UTF-8 bytes), `height` a
// line: with such small texts only the keep-out boxes and the picture's
// edges leave labels out.
PlotTextMetrics metricsOf(double size, double height)
{
    return {[size](const std::string& text) { return size * static_cast<double>(text.size()); },
            height};
}

QString at(double x, double y)
{
    return QString::number(x, 'f', 3) + QLatin1Char(',') + QString::number(y, 'f', 3);
}

// The labels as "text@x,y" (top-left corner), in drawing order.
QStringList labelsOf(const PlotModel& model, const QStringList& names)
{
    QStringList labels;
    for (const PlotMark& mark : model.marks) {
        const QString text = QString::fromStdString(mark.text);
        if (!text.isEmpty() && !names.contains(text))
            labels << text + QLatin1Char('@') + at(mark.from.x, mark.from.y);
    }
    return labels;
}

// The page's ticks: black lines of 0.015 * span leaving an axis, as "v y"
// on the vertical axis and "h x" on the horizontal one.
QStringList ticksOf(const PlotModel& model)
{
    QStringList ticks;
    const double tickLen = 0.015 * model.window.plotSpan;
    for (const PlotMark& mark : model.marks) {
        if (!mark.text.empty() || mark.ink != PlotInk::Black)
            continue;
        const double length = std::hypot(mark.to.x - mark.from.x, mark.to.y - mark.from.y);
        if (std::abs(length - tickLen) > 1e-9)
            continue;
        if (mark.from.x == 0 && mark.to.y == mark.from.y)
            ticks << QStringLiteral("v ") + QString::number(mark.from.y);
        else if (mark.from.y == 0 && mark.to.x == mark.from.x)
            ticks << QStringLiteral("h ") + QString::number(mark.from.x);
    }
    return ticks;
}

QStringList numbered(const QString& pattern, int first, int last)
{
    QStringList list;
    for (int n = first; n <= last; ++n)
        list << pattern.arg(n);
    return list;
}

} // namespace

class PlotModelTest final : public QObject {
    Q_OBJECT
private slots:
    void pageTicksAndLabels_data();
    void pageTicksAndLabels();
    void viewLabels();
    void viewSectionAxisGivesWay();
    void pathSkipsNonFinite();
};

void PlotModelTest::pageTicksAndLabels_data()
{
    QTest::addColumn<bool>("depthDown");
    QTest::addColumn<double>("maxNorth");
    QTest::addColumn<double>("minNorth");
    QTest::addColumn<double>("extentEast");
    QTest::addColumn<double>("charWidth");
    QTest::addColumn<QStringList>("ticks");
    QTest::addColumn<QStringList>("labels");

    // Span 10, step 1: the window is -1..11 both ways, arrows 0.2 long. North
    // ticks from -1 to 11 (>= bottom, <= top), east ticks 0..10 (strictly
    // inside), the origin from both branches. Label "11" meets the "N"
    // (x 0.2..0.25 at the top edge) and is left out; the origin's label is
    // written once for each side.
    const QStringList planTicks = QStringList{"v -1"} + numbered("v %1", 1, 11) +
                                  QStringList{"h 0", "h 0"} + numbered("h %1", 1, 10);
    QStringList planLabels{QStringLiteral("-1 @0.100,-1.000")};
    planLabels << numbered(" %1 @0.100,%1.000", 1, 10);
    planLabels << QStringLiteral(" 0 @0.000,0.000") << QStringLiteral(" 0 @0.000,0.000");
    planLabels << numbered(" %1 @%1.000,0.000", 1, 10);
    QTest::newRow("plan, span 10")
        << false << 10.0 << 0.0 << 10.0 << 0.05 << planTicks << planLabels;
    // Wider characters: " 10 " at east 10 now reaches x 10.9 and meets the
    // east arrowhead (11 - 0.2 cos 30 = 10.83 .. 11).
    QStringList wideLabels = planLabels;
    wideLabels.removeLast();
    QTest::newRow("plan, span 10, wide text")
        << false << 10.0 << 0.0 << 10.0 << 0.3 << planTicks << wideLabels;
    // Span 25.3, step 5: window -2.53..27.83; no tick below the wellhead.
    QStringList span25Labels;
    for (int v = 5; v <= 25; v += 5)
        span25Labels << QStringLiteral(" %1 @0.253,%1.000").arg(v);
    span25Labels << QStringLiteral(" 0 @0.000,0.000") << QStringLiteral(" 0 @0.000,0.000");
    for (int v = 5; v <= 25; v += 5)
        span25Labels << QStringLiteral(" %1 @%1.000,0.000").arg(v);
    QTest::newRow("plan, span 25.3") << false << 25.3 << 0.0 << 25.3 << 0.05
                                     << QStringList{"v 5", "v 10", "v 15", "v 20", "v 25", "h 0",
                                                    "h 0", "h 5",  "h 10", "h 15", "h 20", "h 25"}
                                     << span25Labels;
    // The section, span 10: window -1..11 across, 1..-11 up. Depth ticks
    // 1..10 below the surface (not under the arrowhead: >= -11 + 0.2),
    // labelled with the depth, one above it labelled -1; VS ticks 0..10
    // (< 11 - 0.2), the origin once.
    QStringList sectionTicks{"v -1", "v 1"};
    sectionTicks << numbered("v -%1", 2, 10) << numbered("h %1", 0, 10);
    QStringList sectionLabels{QStringLiteral(" 1 @0.100,-1.000"),
                              QStringLiteral("-1 @0.100,1.000")};
    sectionLabels << numbered(" %1 @0.100,-%1.000", 2, 10) << numbered(" %1 @%1.000,0.000", 0, 10);
    QTest::newRow("section, span 10")
        << true << 0.0 << -10.0 << 10.0 << 0.05 << sectionTicks << sectionLabels;
}

void PlotModelTest::pageTicksAndLabels()
{
    QFETCH(bool, depthDown);
    QFETCH(double, maxNorth);
    QFETCH(double, minNorth);
    QFETCH(double, extentEast);
    QFETCH(double, charWidth);
    QFETCH(QStringList, ticks);
    QFETCH(QStringList, labels);

    const ProjectionWindow w = projectionWindow(maxNorth, minNorth, extentEast, 0);
    const PlotKind kind = depthDown ? PlotKind{true, "垂深", "视平移"} : PlotKind{false, "N", "E"};
    // The whole page, y up.
    const PlotBox labelArea{-50, -50, 100, 100};
    const PlotModel model = pagePlotModel(kind, w, {{1, 2}}, labelArea, metricsOf(charWidth, 0.1));
    QCOMPARE(ticksOf(model), ticks);
    const QStringList names{QString::fromStdString(kind.verticalName),
                            QString::fromStdString(kind.horizontalName)};
    QCOMPARE(labelsOf(model, names), labels);
}

void PlotModelTest::viewLabels()
{
    // The plan of span 10 on a 120-pixel picture: 10 pixels a metre, the
    // wellhead at (10, 110); labels 4 pixels a character, 8 high, top-left
    // at the axis crossing. Along north 0..10 (11 meets the "N" at 12..16 x
    // 0..8; -1 would stand below the picture); along east -1..9 (10 would
    // pass the right edge), except 0, whose box is the north 0's.
    const ProjectionWindow w = projectionWindow(10, 0, 10, 0);
    const PlotModel model =
        viewPlotModel(PlotKind{false, "N", "E"}, w, {{5, 5}}, 120, 120, metricsOf(4, 8));
    QStringList expected{QStringLiteral("-1 @0.000,110.000"), QStringLiteral(" 0 @10.000,110.000")};
    for (int v = 1; v <= 9; ++v)
        expected << QStringLiteral(" %1 @10.000,%2.000").arg(v).arg((11 - v) * 10)
                 << QStringLiteral(" %1 @%2.000,110.000").arg(v).arg((v + 1) * 10);
    expected << QStringLiteral(" 10 @10.000,10.000");
    QCOMPARE(labelsOf(model, {"N", "E"}), expected);
    // The path in pixels from the wellhead, circles of 0.0064 * 10 m.
    QCOMPARE(model.path.size(), std::size_t(2));
    QCOMPARE(at(model.path[0].x, model.path[0].y), QStringLiteral("10.000,110.000"));
    QCOMPARE(at(model.path[1].x, model.path[1].y), QStringLiteral("60.000,60.000"));
    QCOMPARE(model.stationRadius, 0.64);
}

void PlotModelTest::viewSectionAxisGivesWay()
{
    // A section of span 10 (depth 0..10, VS 0): window -6..6 across, 1..-11
    // up, 10 pixels a metre on 120 pixels, the wellhead at (60, 10). The
    // path runs straight down to (60, 60), then to (90, 110): within 2
    // pixels of the axis from y 10 to 60 + 50 * 2/30 = 63.333.
    const ProjectionWindow w = projectionWindow(0, -10, 0, 0);
    const PlotModel model =
        viewPlotModel(PlotKind{true, "", ""}, w, {{0, -5}, {3, -10}}, 120, 120, metricsOf(4, 8));
    QStringList axis;
    for (const PlotMark& mark : model.marks)
        if (mark.text.empty() && mark.ink == PlotInk::Red && mark.from.x == mark.to.x)
            axis << at(mark.from.x, mark.from.y) + QLatin1Char('-') + at(mark.to.x, mark.to.y);
    QCOMPARE(axis, (QStringList{QStringLiteral("60.000,0.000-60.000,10.000"),
                                QStringLiteral("60.000,63.333-60.000,120.000")}));
    // The height 1 m above the surface is labelled -1, one blank (4 pixels)
    // right of the axis, its minus sign clear of it; the depths start at it.
    const QStringList labels = labelsOf(model, {});
    QVERIFY2(labels.contains(QStringLiteral("-1 @64.000,0.000")), qPrintable(labels.join('|')));
    QVERIFY2(labels.contains(QStringLiteral(" 5 @60.000,60.000")), qPrintable(labels.join('|')));
}

void PlotModelTest::pathSkipsNonFinite()
{
    const ProjectionWindow w = projectionWindow(10, 0, 10, 0);
    const double nan = std::nan("");
    const PlotModel model = pagePlotModel(PlotKind{false, "N", "E"}, w, {{1, 1}, {nan, 2}, {3, 3}},
                                          {-50, -50, 100, 100}, metricsOf(0.05, 0.1));
    QCOMPARE(model.path.size(), std::size_t(3));
    QCOMPARE(model.path[0].x, 0.0);
    QCOMPARE(model.path[2].x, 3.0);
    QCOMPARE(model.stationRadius, 0.0);
}

QTEST_APPLESS_MAIN(PlotModelTest)
#include "test_plot_model.moc"
