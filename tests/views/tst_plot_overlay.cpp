// The plan view and the vertical section with the well's tie-on, plan and
// targets: the path starts at the tie-on, the plan is a dashed green line
// named in the legend, targets are circles (plan) and bars (section) with
// their names, and the scale takes them in. Checked on the pictures'
// pixels at windows and positions worked out by hand. Also run at a scale
// factor of 2.
#include <cmath>

#include <QLabel>
#include <QLineEdit>
#include <QtTest>

#include "../support/computed_well.h"
#include "engine/facts_computation.h"
#include "engine/well_plan.h"
#include "plot_picture_support.h"
#include "reports/print_preview.h"
#include "view_test_support.h"
#include "views/plot_legend.h"
#include "views/projection_picture.h"
#include "views/projection_view.h"
#include "views/section_picture.h"
#include "views/section_view.h"
#include "widgets/fonts.h"
#include "widgets/my_button.h"

using namespace norvessa;
using norvessa::test::ModalAnswers;

namespace {

const QColor Red(255, 0, 0);
const QColor Black(0, 0, 0);
const QColor Green(0, 128, 0); // the plan and the targets

// A pixel of green text or of an anti-aliased green line.
bool greenish(const QColor& c)
{
    return c.green() > 60 && c.green() > c.red() + 40 && c.green() > c.blue() + 40;
}

void showActive(QWidget& window)
{
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
}

void typeAzimuth(QLineEdit* box, const QString& text)
{
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
}

// Where a point of the plot (x right, y up, metres) lands on the whole
// picture's image, device pixels, for a window worked out by hand:
// left, right, top (and the same metres a pixel down as across).
class Probe {
public:
    Probe(const PlotPicture* picture, double left, double right, double top)
        : m_image(test::wholePicture(picture)), m_left(left), m_top(top),
          m_pixelsPerMetre(picture->width() * m_image.devicePixelRatio() / (right - left))
    {}
    const QImage& image() const { return m_image; }
    QPointF at(double x, double y) const
    {
        return {(x - m_left) * m_pixelsPerMetre, (m_top - y) * m_pixelsPerMetre};
    }
    double pixels(double metres) const { return metres * m_pixelsPerMetre; }
    double ratio() const { return m_image.devicePixelRatio(); }
    bool colorNear(const QPointF& p, const QColor& color, double reach = 1.5) const
    {
        return test::pixelsInRing(m_image, p, 0, reach * ratio(), color) > 0;
    }
    int ring(const QPointF& p, double radius, const QColor& color) const
    {
        return test::pixelsInRing(m_image, p, radius - 1.5 * ratio(), radius + 1.5 * ratio(),
                                  color);
    }
    // Greenish pixels in a box of the image.
    int greenIn(const QRectF& box) const
    {
        int n = 0;
        const QRect r = box.toAlignedRect() & m_image.rect();
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                n += greenish(m_image.pixelColor(x, y));
        return n;
    }

private:
    QImage m_image;
    double m_left;
    double m_top;
    double m_pixelsPerMetre;
};

// A sidetrack: tie-on at md 1000, horizontal to the west (incl 90, azi
// 270), tvd 900, north 50, east 200; one station 50 m further west, so at
// tvd 900, north 50, east 150.
WellData tiedOnWell()
{
    WellFacts facts;
    facts.tieOn = TieOn{1000, 90, 270, 900, 50, 200};
    WellData well;
    CalculationState state;
    if (computeWithFacts(well, state, "1050,90,270", "S1", facts).outcome != Outcome::Completed)
        qFatal("the tie-on well did not compute");
    return well;
}

// One station at tvd 30, north 10, east 20 (a hand-filled well), and the
// target T far to the north: tvd 2000, north 1000, east 0, radius 50.
WellData shortWell()
{
    WellData well = test::wellOf({{100, 20, 63, 30, 10, 20}});
    well.displacement[0] = std::sqrt(10.0 * 10 + 20 * 20);
    well.closureAzi[0] = 63.43;
    return well;
}

WellDesign farTarget()
{
    WellDesign design;
    design.targets = {{"T", 2000, 1000, 0, 50}};
    return design;
}

// A plan from the wellhead that builds to horizontal north-east by md 100
// (a quarter circle of radius 100 / (pi / 2) = 63.662 m) and holds to md
// 600: its straight part runs from 63.662 m to 563.662 m from the wellhead
// along azimuth 45, at tvd 63.662.
WellDesign northEastPlan()
{
    WellDesign design;
    design.planText = "100,90,45\r\n600,90,45";
    if (!readPlan(design.planText, TieOn{}, design.plan).ok)
        qFatal("the plan did not read");
    return design;
}

// Three stations east-north-east of the wellhead, well inside the plan's
// reach.
WellData eastwardWell()
{
    return test::wellOf(
        {{100, 5, 30, 99, 10, 5}, {200, 20, 50, 190, 30, 40}, {300, 30, 90, 280, 20, 80}});
}

// Along the points from `from` to `to` (device pixels) in half-pixel
// steps: how many times the line goes from `color` to none and back, and
// how many of the steps find it.
struct Dashes {
    int changes = 0;
    int inked = 0;
    int steps = 0;
};

Dashes dashesAlong(const Probe& probe, QPointF from, QPointF to, const QColor& color)
{
    Dashes d;
    const double length = std::hypot(to.x() - from.x(), to.y() - from.y());
    bool previous = false;
    for (double s = 0; s <= length; s += 0.5) {
        const QPointF p = from + (to - from) * (s / length);
        const bool inked = probe.colorNear(p, color, 0.75);
        d.changes += d.steps > 0 && inked != previous;
        d.inked += inked;
        previous = inked;
        ++d.steps;
    }
    return d;
}

} // namespace

class PlotOverlayTest final : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { installFontSubstitutions(); }
    void planViewStartsAtTieOn();
    void sectionStartsAtTieOn();
    void planDashedWithLegend();
    void sectionShowsThePlan();
    void farTargetInPlan();
    void targetOnSection();
    void printedFromTheView();
    void planDrawnInPartsAsAtOnce_data();
    void planDrawnInPartsAsAtOnce();
    void hundredThousandStationPlan();
};

// The plan view of the sidetrack: the window takes in the wellhead and the
// tie-on (east 0 .. 200, north 0 .. 50: span 200, margin 20, north widened
// by (200 - 50) / 2 + 20 = 95), so -20 .. 220 across and 145 .. -95 down.
// The path starts at the tie-on (200, 50) and runs west to the station;
// nothing is drawn from the wellhead.
void PlotOverlayTest::planViewStartsAtTieOn()
{
    WellData well = tiedOnWell();
    QVERIFY(std::abs(well.east[0] - 150) < 1e-3);
    frmZoom view(well, static_cast<const WellDesign*>(nullptr));
    showActive(view);
    const Probe probe(view.PicZoom, -20, 220, 145);
    // At 387 pixels for 240 m, the tie-on at (354.75, 153.19) pixels.
    const QPointF tie = probe.at(200, 50);
    QVERIFY(std::abs(tie.x() - 354.75 * probe.ratio()) < 1e-6);
    QVERIFY(std::abs(tie.y() - 153.1875 * probe.ratio()) < 1e-6);
    QVERIFY(probe.colorNear(tie, Black));
    QVERIFY(probe.colorNear(probe.at(175, 50), Black));
    // Beyond the tie-on and on the line from the wellhead to the station:
    // nothing of the path.
    QVERIFY(!probe.colorNear(probe.at(204, 50), Black, 1));
    QVERIFY(!probe.colorNear(probe.at(75, 25), Black, 1));
    QVERIFY(!probe.colorNear(probe.at(37.5, 12.5), Black, 1));
    // The axes still cross at the wellhead, inside the window.
    QVERIFY(probe.colorNear(probe.at(0, -80), Red));
    QVERIFY(probe.colorNear(probe.at(-10, 0), Red));
    // No plan: no legend.
    QVERIFY(!view.Legend->isVisible());
}

// The section of the sidetrack on 90 degrees (VS = east): the tie-on at VS
// 200, depth 900, the station at VS 150, depth 900. VS 0 .. 200, depth
// 0 .. 900: span 900, margin 90, VS widened by (900 - 200) / 2 + 90 = 440:
// -440 .. 640 across, 90 .. -990 down.
void PlotOverlayTest::sectionStartsAtTieOn()
{
    WellData well = tiedOnWell();
    frmSection view(well, static_cast<const WellDesign*>(nullptr));
    showActive(view);
    typeAzimuth(view.Text1, QStringLiteral("90"));
    QCOMPARE(view.sectionAzimuth(), 90.0);
    const Probe probe(view.PicSection, -440, 640, 90);
    // 387 pixels for 1080 m: the tie-on at (229.33, 354.75).
    const QPointF tie = probe.at(200, -900);
    QVERIFY(std::abs(tie.y() - 354.75 * probe.ratio()) < 1e-6);
    QVERIFY(probe.colorNear(tie, Black));
    QVERIFY(probe.colorNear(probe.at(175, -900), Black));
    QVERIFY(!probe.colorNear(probe.at(206, -900), Black, 1));
    // Nothing on the line from the wellhead down to the station.
    QVERIFY(!probe.colorNear(probe.at(75, -450), Black, 1));
    QVERIFY(!probe.colorNear(probe.at(112.5, -675), Black, 1));
}

// The plan north-east of the wellhead, dashed in green beside the path;
// the window takes in its end (398.57, 398.57): span 398.57, margin a tenth.
// The legend names both paths.
void PlotOverlayTest::planDashedWithLegend()
{
    WellData well = eastwardWell();
    const WellDesign design = northEastPlan();
    frmZoom view(well, &design);
    showActive(view);
    const double end = 563.662 / std::sqrt(2.0);
    const Probe probe(view.PicZoom, -0.1 * end, 1.1 * end, 1.1 * end);
    // Along the straight part, from 100 m to 500 m out: green dashes with
    // gaps between them, every dash and gap a few pixels long.
    const double a = 100 / std::sqrt(2.0);
    const double b = 500 / std::sqrt(2.0);
    const Dashes d = dashesAlong(probe, probe.at(a, a), probe.at(b, b), Green);
    QVERIFY2(d.changes >= 20, qPrintable(QString::number(d.changes)));
    QVERIFY2(d.inked > d.steps / 3 && d.inked < d.steps * 9 / 10,
             qPrintable(QStringLiteral("%1 of %2").arg(d.inked).arg(d.steps)));
    // The end of the plan is inside the picture, the far corner beyond it
    // is empty of green.
    QVERIFY(probe.colorNear(probe.at(end - 2, end - 2), Green, 2.5));
    QVERIFY(!probe.colorNear(probe.at(end + 15, end + 15), Green, 3));
    // The actual path keeps its black line and blue rings.
    QVERIFY(probe.colorNear(probe.at(60, 25), Black));

    QVERIFY(view.Legend->isVisible());
    QCOMPARE(view.Legend->actualName->text(), QStringLiteral("实钻轨道"));
    QCOMPARE(view.Legend->planName->text(), QStringLiteral("设计轨道"));
    QVERIFY(view.Legend->actualName->isVisible() && view.Legend->planName->isVisible());
    // The samples: a solid black line, a dashed green one.
    const QImage legend = view.Legend->grab().toImage();
    const qreal r = legend.devicePixelRatio();
    const auto along = [&](int entry, const QColor& color, int& changes) {
        const QLineF line = view.Legend->sampleLine(entry);
        const int y = int(line.y1() * r);
        int n = 0;
        bool previous = false;
        changes = 0;
        for (int x = int(line.x1() * r); x < int(line.x2() * r); ++x) {
            const bool inked = legend.pixelColor(x, y) == color;
            changes += x > int(line.x1() * r) && inked != previous;
            n += inked;
            previous = inked;
        }
        return n;
    };
    int changes = 0;
    const int black = along(0, Black, changes);
    QVERIFY2(black >= int((view.Legend->sampleLine(0).length() - 1) * r),
             qPrintable(QString::number(black)));
    QCOMPARE(changes, 0);
    const int green = along(1, Green, changes);
    QVERIFY2(green > 10 && changes >= 4,
             qPrintable(QStringLiteral("%1 green, %2 changes").arg(green).arg(changes)));
    // Below the zoom box, inside the window.
    QVERIFY(view.Legend->geometry().top() > view.Combo1->geometry().bottom());
    QVERIFY(view.rect().contains(view.Legend->geometry()));
}

// The section on 45 degrees, along the plan: its straight part at depth
// 63.662 from VS 63.662 to 563.662; the quarter circle before it. VS
// 0 .. 563.662 is the span (the depth only 280): window -56.37 .. 620.03
// across, the depth centred: top = (563.662 - 280) / 2 + 56.366.
void PlotOverlayTest::sectionShowsThePlan()
{
    WellData well = test::computedWell("100,5,30\r\n200,20,50\r\n300,30,90", "P");
    const WellDesign design = northEastPlan();
    frmSection view(well, &design);
    showActive(view);
    typeAzimuth(view.Text1, QStringLiteral("45"));
    const double span = 563.662;
    double maxTvd = 0;
    for (int k = 0; k < well.stationCount; ++k)
        maxTvd = std::max(maxTvd, well.tvd[std::size_t(k)]);
    const double top = (span - maxTvd) / 2 + 0.1 * span;
    const Probe probe(view.PicSection, -0.1 * span, 1.1 * span, top);
    const Dashes d = dashesAlong(probe, probe.at(150, -63.662), probe.at(500, -63.662), Green);
    QVERIFY2(d.changes >= 20, qPrintable(QString::number(d.changes)));
    // On the arc, 45 degrees along it: R (1 - cos 45) out and R sin 45
    // down from the wellhead, with R = 63.662.
    const double R = 63.662;
    const double quarter = std::acos(-1.0) / 4;
    QVERIFY(
        probe.colorNear(probe.at(R * (1 - std::cos(quarter)), -R * std::sin(quarter)), Green, 3));
    QVERIFY(view.Legend->isVisible());
}

// A target far to the north: the window takes in its whole disc (north
// 0 .. 1050, east -50 .. 50: span 1050, margin 105, east widened by
// (1050 - 100) / 2 + 105 = 580), so -630 .. 630 across and 1155 .. -105
// down; 387 pixels for 1260 m. Its circle of 50 m (15.36 pixels) round
// (193.5, 47.61), its centre mark, and its name above-right.
void PlotOverlayTest::farTargetInPlan()
{
    WellData well = shortWell();
    const WellDesign design = farTarget();
    frmZoom view(well, &design);
    showActive(view);
    const Probe probe(view.PicZoom, -630, 630, 1155);
    const QPointF centre = probe.at(0, 1000);
    QVERIFY(std::abs(centre.x() - 193.5 * probe.ratio()) < 1e-6);
    QVERIFY(std::abs(centre.y() - 47.6071 * probe.ratio()) < 1e-3);
    const double radius = probe.pixels(50);
    QVERIFY(std::abs(radius - 15.357 * probe.ratio()) < 1e-2);
    QVERIFY2(probe.ring(centre, radius, Green) >= int(40 * probe.ratio()),
             qPrintable(QString::number(probe.ring(centre, radius, Green))));
    QVERIFY(probe.colorNear(centre, Green, 1));
    // Between the centre mark and the circle, below the centre: nothing.
    const double unit = probe.ratio();
    QCOMPARE(probe.greenIn(
                 QRectF(centre.x() - 3 * unit, centre.y() + 5 * unit, 6 * unit, radius - 8 * unit)),
             0);
    // The name "T" right of the mark and above it.
    const QRectF nameBox(centre.x() + 4 * unit, centre.y() - 25 * unit, 12 * unit, 21 * unit);
    QVERIFY2(probe.greenIn(nameBox) > 3, qPrintable(QString::number(probe.greenIn(nameBox))));
    // The wellhead where the window puts it: the axes cross at (193.5, 354.75).
    QVERIFY(probe.colorNear(probe.at(0, 0), Red));
    QVERIFY(std::abs(probe.at(0, 0).y() - 354.75 * probe.ratio()) < 1e-6);
    // Targets alone give no legend.
    QVERIFY(!view.Legend->isVisible());
}

// The same target on the section on 0 degrees (VS = north): a bar from VS
// 950 to 1050 at depth 2000. VS 0 .. 1050, depth 0 .. 2000: span 2000,
// margin 200, VS widened by (2000 - 1050) / 2 + 200 = 675: -675 .. 1725
// across, 200 .. -2200 down; 387 pixels for 2400 m.
void PlotOverlayTest::targetOnSection()
{
    WellData well = shortWell();
    const WellDesign design = farTarget();
    frmSection view(well, &design);
    showActive(view);
    typeAzimuth(view.Text1, QStringLiteral("0"));
    const Probe probe(view.PicSection, -675, 1725, 200);
    const QPointF centre = probe.at(1000, -2000);
    QVERIFY(std::abs(centre.y() - 354.75 * probe.ratio()) < 1e-6);
    for (const double vs : {955.0, 980.0, 1020.0, 1045.0})
        QVERIFY2(probe.colorNear(probe.at(vs, -2000), Green, 1), qPrintable(QString::number(vs)));
    // Not past its ends.
    QVERIFY(!probe.colorNear(probe.at(1065, -2000), Green, 1));
    QVERIFY(!probe.colorNear(probe.at(935, -2000), Green, 1));
    // The centre's tick, across the bar.
    QVERIFY(probe.colorNear(probe.at(1000, -2000) + QPointF(0, -2 * probe.ratio()), Green, 0.7));
    // The name above-right of the centre.
    const double unit = probe.ratio();
    const QRectF nameBox(centre.x() + 4 * unit, centre.y() - 25 * unit, 12 * unit, 21 * unit);
    QVERIFY(probe.greenIn(nameBox) > 3);
}

// "打印" in the plan view previews the plot with the design: its page
// carries the green plan.
void PlotOverlayTest::printedFromTheView()
{
    WellData well = eastwardWell();
    const WellDesign design = northEastPlan();
    frmZoom view(well, &design);
    showActive(view);
    ModalAnswers answers;
    int green = -1;
    answers.expect<yl>([&](yl* preview) {
        const QImage page = preview->pageImage(1);
        green = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                green += greenish(page.pixelColor(x, y));
        preview->close();
    });
    QTest::mouseClick(view.MyButton5, Qt::LeftButton);
    QCOMPARE(answers.seen(), 1);
    QVERIFY2(green > 100, qPrintable(QString::number(green)));
}

void PlotOverlayTest::planDrawnInPartsAsAtOnce_data()
{
    QTest::addColumn<QString>("zoom");
    for (const char* zoom : {"100%", "200%", "400%"})
        QTest::newRow(zoom) << QString::fromLatin1(zoom);
}

// Scrolled into sight part by part, the plan's dashes run on as in the
// picture drawn at once: a curling plan of 201 stations, with a target.
void PlotOverlayTest::planDrawnInPartsAsAtOnce()
{
    QFETCH(QString, zoom);
    WellData well = eastwardWell();
    WellDesign design;
    design.planText = test::curlingSurvey();
    QVERIFY(readPlan(design.planText, TieOn{}, design.plan).ok);
    design.targets = {{"T", 500, 300, 400, 60}};
    frmZoom view(well, &design);
    showActive(view);
    test::pickZoomEntry(view.Combo1, zoom);
    const QImage atOnce = test::pictureDrawnAtOnce(view.PicZoom, projectionFigure(well, &design));
    const QImage inParts = test::wholePicture(view.PicZoom);
    int differing = 0, green = 0;
    for (int y = 0; y < atOnce.height(); ++y)
        for (int x = 0; x < atOnce.width(); ++x) {
            differing += inParts.pixel(x, y) != atOnce.pixel(x, y);
            green += QColor(atOnce.pixel(x, y)) == Green;
        }
    QVERIFY2(green > 200, qPrintable(QString::number(green)));
    // At twice the density one pixel by the east arrow's tip may come out
    // otherwise, as without a plan.
    QVERIFY2(differing <= (view.PicZoom->devicePixelRatioF() == 1 ? 0 : 1),
             qPrintable(QString::number(differing)));
}

// A plan of 100,000 stations: the view opens and scrolls at every level,
// drawing only the part in sight into an image of the viewport's size, and
// the plan is there.
void PlotOverlayTest::hundredThousandStationPlan()
{
    WellDesign design;
    for (int i = 0; i < MaxStations; ++i)
        design.planText +=
            std::to_string(100 + i) + ",45," + std::to_string((i / 100) % 360) + "\r\n";
    QVERIFY(readPlan(design.planText, TieOn{}, design.plan).ok);
    QCOMPARE(design.plan.stations.size(), std::size_t(MaxStations));
    WellData well = eastwardWell();
    frmZoom view(well, &design);
    showActive(view);
    const QWidget* viewport = view.PicZoom->parentWidget();
    const qreal ratio = view.PicZoom->devicePixelRatioF();
    for (const char* entry : {"100%", "400%"}) {
        test::pickZoomEntry(view.Combo1, QString::fromLatin1(entry));
        const QImage& image = view.PicZoom->image();
        QVERIFY(image.width() <= viewport->width() * ratio);
        QVERIFY(image.height() <= viewport->height() * ratio);
        int green = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                green += image.pixelColor(x, y) == Green;
        QVERIFY2(green > 100, entry);
    }
    for (int step = 1; step <= 3; ++step) {
        view.VSImage->setValue(view.VSImage->maximum() * step / 3);
        view.HSImage->setValue(view.HSImage->maximum() * step / 3);
        view.PicZoom->repaint();
        QCOMPARE(view.PicZoom->imageRect(), view.PicZoom->shownRect());
        QCOMPARE(view.PicZoom->image().size(), viewport->size() * ratio);
    }
}

QTEST_MAIN(PlotOverlayTest)
#include "tst_plot_overlay.moc"
