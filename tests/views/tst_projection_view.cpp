// The projection view: zoom levels, scrolling and the drawn plot, checked on
// the picture's pixels. Also run at a scale factor of 2.
#include "views/projection_view.h"

#include <cmath>

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollBar>
#include <QtTest>

#include "engine/computation.h"
#include "engine/projection_window.h"
#include "plot_picture_support.h"
#include "reports/print_preview.h"
#include "view_test_support.h"
#include "views/projection_picture.h"
#include "widgets/fonts.h"
#include "widgets/my_button.h"

using namespace norvessa;
using norvessa::test::ModalAnswers;
using norvessa::test::Station;

namespace {

const QColor Red(255, 0, 0);
const QColor Blue(0, 0, 255);
const QColor Silver(192, 192, 192);
const QColor Black(0, 0, 0);

// Three stations east-north-east of the wellhead: east range 80 > north 30.
WellData eastwardWell()
{
    return test::wellOf(
        {{100, 5, 30, 99, 10, 5}, {200, 20, 50, 190, 30, 40}, {300, 30, 90, 280, 20, 80}});
}

void showActive(QWidget& window)
{
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
}

// A pick from the combo's list, as the user makes it.
void pickZoom(QComboBox* combo, const QString& entry)
{
    const int row = combo->findText(entry);
    QVERIFY(row >= 0);
    combo->showPopup();
    QAbstractItemView* view = combo->view();
    QTRY_VERIFY(view->isVisible());
    const QRect item = view->visualRect(view->model()->index(row, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, item.center());
    QTRY_VERIFY(!view->isVisible());
    QCOMPARE(combo->currentText(), entry);
}

// Where a point of the plan lands on the picture's image, in device pixels.
class ImageProbe {
public:
    ImageProbe(const ProjectionPicture* picture, const WellData& well)
        : m_image(test::wholePicture(picture)), m_window(projectionWindow(well)),
          m_ratio(m_image.devicePixelRatio()), m_logical(picture->size())
    {}
    const QImage& image() const { return m_image; }
    QPointF at(double east, double north) const
    {
        const double x = (east - m_window.plotLeft) / (m_window.plotRight - m_window.plotLeft);
        const double y = (m_window.plotTop - north) / (m_window.plotTop - m_window.plotBottom);
        return {x * m_logical.width() * m_ratio, y * m_logical.height() * m_ratio};
    }
    // Any pixel of `color` within `reach` device pixels of `p`.
    bool colorNear(const QPointF& p, const QColor& color, double reach = 1.5) const
    {
        return countIn(p, 0, reach, color) > 0;
    }
    int countIn(const QPointF& p, double inner, double outer, const QColor& color) const
    {
        return test::pixelsInRing(m_image, p, inner, outer, color);
    }
    double ratio() const { return m_ratio; }
    double pixelsPerMetre() const
    {
        return m_logical.width() * m_ratio / (m_window.plotRight - m_window.plotLeft);
    }
    const ProjectionWindow& window() const { return m_window; }

private:
    QImage m_image;
    ProjectionWindow m_window;
    double m_ratio;
    QSizeF m_logical;
};

} // namespace

class ProjectionViewTest final : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void windowChrome();
    void zoomLevels_data();
    void zoomLevels();
    void zoomFactorsMeasured_data();
    void zoomFactorsMeasured();
    void scrollingMovesPicture();
    void scrolledViewReturnsToTopLeft();
    void typedTextWaitsForActivation();
    void drawsAxesGridPathAndCircles();
    void oneStation();
    void computedSurveyAtEveryZoom_data();
    void computedSurveyAtEveryZoom();
    void verticalWellUsesNominalSpan();
    void drawnAtDevicePixelRatio();
    void axisNames();
    void labelsWholeOrNotAtAll_data();
    void labelsWholeOrNotAtAll();
    void southLabelsClearOfNorthAxis();
    void drawnInPartsAsAtOnce_data();
    void drawnInPartsAsAtOnce();
    void hundredThousandStations();
    void exitCloses();
};

void ProjectionViewTest::initTestCase()
{
    installFontSubstitutions();
}

void ProjectionViewTest::windowChrome()
{
    WellData well = eastwardWell();
    frmZoom view(well);
    QVERIFY(view.windowFlags().testFlag(Qt::FramelessWindowHint));
    QCOMPARE(view.windowFlags() & Qt::WindowType_Mask, Qt::Tool);
    QCOMPARE(view.windowTitle(), QStringLiteral("水平图显示"));
    QVERIFY(!view.windowIcon().isNull());
    QCOMPARE(view.size(), QSize(490, 448)); // 7350 x 6720 twips
    QVERIFY(view.findChild<QWidget*>(QStringLiteral("MicTitleBar1")));
    QCOMPARE(view.Combo1->currentText(), QStringLiteral("100%"));
    QCOMPARE(view.Combo1->count(), 4);
    QVERIFY(view.Combo1->isEditable());
    // The picture lives inside the viewport and is clipped by it.
    QVERIFY(view.PicScroll->isAncestorOf(view.PicZoom));
}

void ProjectionViewTest::zoomLevels_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("sidePixels");
    QTest::addColumn<bool>("scrolling");
    QTest::addColumn<int>("maximum"); // (side - 5940 inner twips) / 20
    QTest::addColumn<int>("largeChange");
    // 100% last, after a level that scrolls: the bars are disabled again.
    // The sides are 2, 3 and 4 times the 387 pixels of "100%".
    QTest::newRow("200%") << "200%" << 774 << true << 284 << 581;
    QTest::newRow("300%") << "300%" << 1161 << true << 574 << 871;
    QTest::newRow("400%") << "400%" << 1548 << true << 864 << 1161;
    QTest::newRow("100%") << "100%" << 387 << false << 0 << 0;
}

void ProjectionViewTest::zoomLevels()
{
    QFETCH(QString, entry);
    QFETCH(int, sidePixels);
    QFETCH(bool, scrolling);
    QFETCH(int, maximum);
    QFETCH(int, largeChange);

    WellData well = eastwardWell();
    frmZoom view(well);
    showActive(view);
    pickZoom(view.Combo1, QStringLiteral("400%"));
    pickZoom(view.Combo1, entry);

    QCOMPARE(view.PicZoom->size(), QSize(sidePixels, sidePixels));
    QCOMPARE(view.PicZoom->pos(), QPoint(0, 0));
    QCOMPARE(view.hScrollOn, scrolling);
    QCOMPARE(view.vScrollOn, scrolling);
    for (QScrollBar* bar : {view.VSImage, view.HSImage}) {
        QCOMPARE(bar->isEnabled(), scrolling);
        // A bar shows only when there is something to scroll.
        QCOMPARE(bar->isVisible(), scrolling);
        if (!scrolling)
            continue;
        QCOMPARE(bar->minimum(), 0);
        QCOMPARE(bar->maximum(), maximum);
        QCOMPARE(bar->singleStep(), 20);
        QCOMPARE(bar->pageStep(), largeChange);
        QCOMPARE(bar->value(), 0);
    }
    if (!scrolling) {
        // The whole picture is in sight.
        const QWidget* viewport = view.PicZoom->parentWidget();
        QVERIFY(viewport->rect().contains(view.PicZoom->geometry()));
    }
}

void ProjectionViewTest::zoomFactorsMeasured_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("factor");
    QTest::newRow("200%") << "200%" << 2;
    QTest::newRow("300%") << "300%" << 3;
    QTest::newRow("400%") << "400%" << 4;
}

// A level draws at the size its caption says: the grid lines and the station
// rings stand that many times as far apart as at "100%", measured on the
// drawn pixels.
void ProjectionViewTest::zoomFactorsMeasured()
{
    QFETCH(QString, entry);
    QFETCH(int, factor);
    WellData well = eastwardWell();
    frmZoom view(well);
    showActive(view);
    // The first and last silver columns in a row below the path, and the
    // extent of the blue rings across, device pixels.
    const auto measure = [&view](double& gridSpan, double& ringSpan) {
        const QImage image = test::wholePicture(view.PicZoom);
        const int y = image.height() - 3;
        int first = -1, last = -1;
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == Silver) {
                first = first < 0 ? x : first;
                last = x;
            }
        int left = image.width(), right = -1;
        for (int row = 0; row < image.height(); ++row)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, row) == Blue) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        gridSpan = last - first;
        ringSpan = right - left;
    };
    double grid100 = 0, rings100 = 0;
    measure(grid100, rings100);
    // East 0 .. 80 m of the 96 m window: seven grid lines (the 0 one is the
    // red axis) from 10 to 80 m.
    QVERIFY(grid100 > 0.6 * view.PicZoom->width() * view.PicZoom->devicePixelRatioF());
    pickZoom(view.Combo1, entry);
    double grid = 0, rings = 0;
    measure(grid, rings);
    QVERIFY2(std::abs(grid / grid100 - factor) <= 0.01 * factor,
             qPrintable(QStringLiteral("grid %1 / %2").arg(grid).arg(grid100)));
    // The rings span the stations from east 10 to 80 m, plus a ring's
    // radius each side, which grows with the picture as well.
    QVERIFY2(std::abs(rings / rings100 - factor) <= 0.02 * factor,
             qPrintable(QStringLiteral("rings %1 / %2").arg(rings).arg(rings100)));
}

void ProjectionViewTest::scrollingMovesPicture()
{
    WellData well = eastwardWell();
    frmZoom view(well);
    showActive(view);
    pickZoom(view.Combo1, QStringLiteral("400%"));
    const QImage whole = test::wholePicture(view.PicZoom);
    const QWidget* viewport = view.PicZoom->parentWidget();
    const qreal ratio = view.PicZoom->devicePixelRatioF();
    // Only the part in sight is drawn, into an image of the viewport's size.
    QCOMPARE(view.PicZoom->imageRect(), QRect(QPoint(0, 0), viewport->size()));
    QCOMPARE(view.PicZoom->image().size(), viewport->size() * ratio);

    view.HSImage->setValue(150); // 3000 twips
    view.VSImage->setValue(200); // 4000 twips
    QCOMPARE(view.PicZoom->pos(), QPoint(-200, -267));
    // The part that comes into sight is drawn when it is painted, and it is
    // that part of the whole picture.
    view.PicZoom->repaint();
    QCOMPARE(view.PicZoom->imageRect(), QRect(QPoint(200, 267), viewport->size()));
    QCOMPARE(view.PicZoom->image().size(), viewport->size() * ratio);
    QCOMPARE(view.PicZoom->image(),
             whole.copy(QRect(QPoint(200, 267) * ratio, viewport->size() * ratio)));
    // At Max the far edges of picture and viewport meet.
    view.VSImage->setValue(view.VSImage->maximum());
    view.HSImage->setValue(view.HSImage->maximum());
    QVERIFY(qAbs(view.PicZoom->geometry().bottom() - viewport->rect().bottom()) <= 1);
    QVERIFY(qAbs(view.PicZoom->geometry().right() - viewport->rect().right()) <= 1);

    // The wheel over the plot scrolls vertically.
    view.VSImage->setValue(0);
    const QPoint inside = view.PicZoom->rect().center();
    QWheelEvent wheel(inside, view.PicZoom->mapToGlobal(inside), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view.PicZoom, &wheel);
    QVERIFY(view.VSImage->value() > 0);
    QCOMPARE(view.HSImage->value(), view.HSImage->maximum());
}

void ProjectionViewTest::scrolledViewReturnsToTopLeft()
{
    WellData well = eastwardWell();
    frmZoom view(well);
    showActive(view);
    pickZoom(view.Combo1, QStringLiteral("400%"));
    view.VSImage->setValue(view.VSImage->maximum());
    view.HSImage->setValue(250);
    QVERIFY(view.PicZoom->pos() != QPoint(0, 0));

    pickZoom(view.Combo1, QStringLiteral("200%"));
    QCOMPARE(view.PicZoom->pos(), QPoint(0, 0));
    QCOMPARE(view.VSImage->value(), 0);
    QCOMPARE(view.HSImage->value(), 0);
    QCOMPARE(view.PicZoom->size(), QSize(774, 774));
}

// Typing alone redraws nothing; the text counts at the next activation,
// here the return from the print preview, and a text that is no entry draws
// at the 100% size.
void ProjectionViewTest::typedTextWaitsForActivation()
{
    WellData well = eastwardWell();
    well.reportMode = 0;
    frmZoom view(well);
    showActive(view);
    pickZoom(view.Combo1, QStringLiteral("300%"));

    QLineEdit* edit = view.Combo1->lineEdit();
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("250%"));
    QCOMPARE(view.Combo1->currentText(), QStringLiteral("250%"));
    QCOMPARE(view.PicZoom->size(), QSize(1161, 1161));
    QCOMPARE(view.Combo1->count(), 4);

    // The preview shows the plot: one page with its red axes.
    ModalAnswers answers;
    int modeInPreview = -1;
    QString previewName;
    int pagesShown = -1;
    int redOnPage1 = -1;
    int pageHeight = 0;
    answers.expect<yl>([&](yl* preview) {
        previewName = preview->objectName();
        pageHeight = preview->pageImage(1).height();
        modeInPreview = well.reportMode;
        pagesShown = preview->imageCount();
        redOnPage1 = test::redPixels(preview->pageImage(1));
        preview->close();
    });
    QTest::mouseClick(view.MyButton5, Qt::LeftButton);
    QCOMPARE(answers.seen(), 1);
    QCOMPARE(previewName, QStringLiteral("yl"));
    QCOMPARE(modeInPreview, 1);
    QCOMPARE(pagesShown, 1);
    QVERIFY2(redOnPage1 > pageHeight / 3, qPrintable(QString::number(redOnPage1)));
    QTRY_COMPARE(view.PicZoom->size(), QSize(387, 387));
    QVERIFY(!view.VSImage->isEnabled());
    QVERIFY(!view.HSImage->isEnabled());
    QVERIFY(!view.VSImage->isVisible());
    QVERIFY(!view.HSImage->isVisible());
    QCOMPARE(view.Combo1->currentText(), QStringLiteral("250%"));
}

void ProjectionViewTest::drawsAxesGridPathAndCircles()
{
    WellData well = eastwardWell();
    frmZoom view(well);
    showActive(view);
    const ImageProbe probe(view.PicZoom, well);
    const ProjectionWindow& w = probe.window();
    QCOMPARE(w.plotSpan, 80.0);

    // The red axes cross at the wellhead, and run along its row and column.
    const QPointF head = probe.at(0, 0);
    QVERIFY(probe.colorNear(head, Red));
    QVERIFY(probe.colorNear(probe.at(0, w.plotTop - 3), Red));
    QVERIFY(probe.colorNear(probe.at(0, w.plotBottom + 3), Red));
    QVERIFY(probe.colorNear(probe.at(w.plotLeft + 3, 0), Red));
    QVERIFY(probe.colorNear(probe.at(w.plotRight - 3, 0), Red));
    // The arrowheads' barbs leave the tips downwards and leftwards.
    const double barb = w.arrowLen * 0.7;
    QVERIFY(probe.colorNear(probe.at(barb * 0.5, w.plotTop - barb * 0.866), Red, 2));
    QVERIFY(probe.colorNear(probe.at(w.plotRight - barb * 0.866, -barb * 0.5), Red, 2));

    // Silver grid lines every 10 m (the smallest of 1, 2, 5 x 10^n with at
    // most ten steps across 80 m; 5 m would give 16), background between.
    const double step = 10;
    const double quiet = w.plotBottom + 1; // a row far from labels and path
    for (int i = 1; i <= 8; ++i)           // east 10 .. 80 of -8 .. 88
        QVERIFY2(probe.colorNear(probe.at(i * step, quiet), Silver, 1),
                 qPrintable(QString::number(i)));
    for (int i = -3; i <= 6; ++i) // north -30 .. 60 of -33 .. 63; 0 is the red axis
        if (i != 0)
            QVERIFY2(probe.colorNear(probe.at(w.plotRight - 1, i * step), Silver, 1),
                     qPrintable(QString::number(i)));
    QVERIFY(!probe.colorNear(probe.at(step / 2, quiet), Silver, 1));
    QVERIFY(!probe.colorNear(probe.at(w.plotRight - 1, step / 2), Silver, 1));

    // A label hangs below-right of its point on the north axis: " -20 ".
    const QPointF label = probe.at(0, -20);
    int dark = 0;
    for (int y = 2; y < 12 * probe.ratio(); ++y)
        for (int x = 2; x < 20 * probe.ratio(); ++x) {
            const QColor c = probe.image().pixelColor(int(label.x()) + x, int(label.y()) + y);
            dark += c.lightness() < 128;
        }
    QVERIFY2(dark > 5, qPrintable(QString::number(dark)));

    // Blue rings of 0.0064 * 80 m round every station, black path between.
    const double ring = 0.0064 * 80 * probe.pixelsPerMetre();
    for (int i = 0; i < well.stationCount; ++i) {
        const QPointF s = probe.at(well.east[i], well.north[i]);
        QVERIFY2(probe.countIn(s, ring - 1.5, ring + 1.5, Blue) >= 4,
                 qPrintable(QString::number(i)));
    }
    QVERIFY(probe.colorNear(probe.at(2.5, 5), Black)); // wellhead to station 0
    QVERIFY(probe.colorNear(probe.at(60, 25), Black)); // station 1 to station 2
}

void ProjectionViewTest::oneStation()
{
    WellData well = test::wellOf({{500, 10, 127, 490, -3, 4}});
    frmZoom view(well);
    showActive(view);
    const ImageProbe probe(view.PicZoom, well);
    const double ring = 0.0064 * 4 * probe.pixelsPerMetre();
    QVERIFY(probe.countIn(probe.at(4, -3), ring - 1.5, ring + 1.5, Blue) >= 4);
    // One segment from the wellhead; nothing black beyond the station.
    QVERIFY(probe.colorNear(probe.at(2, -1.5), Black));
    QVERIFY(probe.colorNear(probe.at(1, -0.75), Black));
    QVERIFY(!probe.colorNear(probe.at(4.3, -3.3), Black, 1));
}

void ProjectionViewTest::computedSurveyAtEveryZoom_data()
{
    QTest::addColumn<QString>("entry");
    for (const char* entry : {"100%", "200%", "300%", "400%"})
        QTest::newRow(entry) << QString::fromLatin1(entry);
}

// The four-station example as the engine computes it: at every zoom level the
// axes pass through the wellhead and each station carries its ring.
void ProjectionViewTest::computedSurveyAtEveryZoom()
{
    QFETCH(QString, entry);
    WellData well;
    CalculationState state;
    const ComputeResult result =
        js(well, state, "300,1.5,345.56\r\n400,4.5,245.56\r\n800,10.67,123\r\n1300,16.5,89", "X1");
    QCOMPARE(result.outcome, Outcome::Completed);
    QCOMPARE(well.stationCount, 4);

    frmZoom view(well);
    showActive(view);
    pickZoom(view.Combo1, entry);
    const ImageProbe probe(view.PicZoom, well);
    // The axes run along the wellhead's column and row (the path covers
    // the crossing itself here).
    const ProjectionWindow& w = probe.window();
    QVERIFY(probe.colorNear(probe.at(0, w.plotBottom + 3), Red));
    QVERIFY(probe.colorNear(probe.at(0, w.plotTop - 10), Red));
    QVERIFY(probe.colorNear(probe.at(w.plotLeft + 3, 0), Red));
    QVERIFY(probe.colorNear(probe.at(w.plotRight - 10, 0), Red));
    const double ring = 0.0064 * w.plotSpan * probe.pixelsPerMetre();
    for (int i = 0; i < well.stationCount; ++i)
        QVERIFY2(
            probe.countIn(probe.at(well.east[i], well.north[i]), ring - 1.5, ring + 1.5, Blue) >= 4,
            qPrintable(QString::number(i)));
    // Grid lines every 20 m, the step of the printed plot's ticks: the span
    // of 111.19 m in at most ten steps of 1, 2 or 5 x 10^n m.
    const double quiet = w.plotBottom + 1;
    for (int east = 20; east <= 100; east += 20) {
        QVERIFY2(probe.colorNear(probe.at(east, quiet), Silver, 1),
                 qPrintable(QString::number(east)));
        QVERIFY2(!probe.colorNear(probe.at(east - 10, quiet), Silver, 1),
                 qPrintable(QString::number(east - 10)));
    }
}

// Every station at the wellhead: the nominal 10 m window centred on it,
// with axes, grid and circles and no NaN anywhere.
void ProjectionViewTest::verticalWellUsesNominalSpan()
{
    WellData well;
    CalculationState state;
    const ComputeResult result = js(well, state, "100,0,0\r\n200,0,0\r\n300,0,0", "V1");
    QCOMPARE(result.outcome, Outcome::Completed);
    QCOMPARE(well.stationCount, 3);
    QCOMPARE(well.maxEast - well.minEast, 0.0);
    QCOMPARE(well.maxNorth - well.minNorth, 0.0);

    frmZoom view(well);
    showActive(view);
    const ImageProbe probe(view.PicZoom, well);
    QCOMPARE(probe.window().plotSpan, NominalPlotSpan);
    const QPointF centre(probe.image().width() / 2.0, probe.image().height() / 2.0);
    QVERIFY(std::hypot(probe.at(0, 0).x() - centre.x(), probe.at(0, 0).y() - centre.y()) < 1);
    QVERIFY(probe.colorNear(probe.at(0, 5), Red));
    QVERIFY(probe.colorNear(probe.at(5, 0), Red));
    // Grid step 1 m: ten steps across the 10 m span.
    QVERIFY(probe.colorNear(probe.at(1, -5.5), Silver, 1));
    QVERIFY(probe.colorNear(probe.at(-4, -5.5), Silver, 1));
    QVERIFY(!probe.colorNear(probe.at(1.5, -5.5), Silver, 1));
    const double ring = 0.0064 * NominalPlotSpan * probe.pixelsPerMetre();
    QVERIFY(probe.countIn(probe.at(0, 0), ring - 1.5, ring + 1.5, Blue) >= 4);
}

// The picture is drawn at the screen's pixel density, not scaled up, so its
// one-pixel lines stay crisp: pure silver over the whole width of a line.
void ProjectionViewTest::drawnAtDevicePixelRatio()
{
    WellData well = eastwardWell();
    frmZoom view(well);
    showActive(view);
    const qreal ratio = view.PicZoom->devicePixelRatioF();
    QCOMPARE(ratio, qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toDouble());
    const QImage& image = view.PicZoom->image();
    QCOMPARE(image.devicePixelRatio(), ratio);
    QCOMPARE(image.size(), view.PicZoom->size() * ratio);

    const ImageProbe probe(view.PicZoom, well);
    const int y = int(probe.at(0, probe.window().plotBottom + 1).y());
    const int x0 = int(probe.at(30, 0).x());
    int silver = 0, blended = 0;
    for (int x = x0 - 3 * int(ratio); x <= x0 + 3 * int(ratio); ++x) {
        const QColor c = image.pixelColor(x, y);
        silver += c == Silver;
        blended += c != Silver && c != plotBackground();
    }
    QCOMPARE(silver, int(ratio));
    QCOMPARE(blended, 0);
}

// "N" right of the north arrow's tip, "E" above the east arrow's tip, at
// every zoom; nothing written there by the grid labels (the eastward well's
// path stays far from both corners).
void ProjectionViewTest::axisNames()
{
    WellData well = eastwardWell();
    frmZoom view(well);
    showActive(view);
    for (const char* entry : {"100%", "400%"}) {
        pickZoom(view.Combo1, QString::fromLatin1(entry));
        const ImageProbe probe(view.PicZoom, well);
        const ProjectionWindow& w = probe.window();
        const double r = probe.ratio();
        const QPointF north = probe.at(0, w.plotTop);
        const QPointF east = probe.at(w.plotRight, 0);
        const int size = int(std::lround(14 * r));
        // Right of the north tip, clear of the arrowhead's barbs.
        const QRect nBox(int(north.x() + 0.015 * w.plotSpan * probe.pixelsPerMetre()), 0, size,
                         size);
        // Above the east tip, ending at the picture's right edge: over the
        // barb (0.01 of the span) and a gap of 0.02 of the span.
        const int lift = int(std::lround(0.03 * w.plotSpan * probe.pixelsPerMetre()));
        const QRect eBox(int(east.x()) - size, int(east.y()) - lift - size - 2, size, lift + size);
        QVERIFY2(test::inkIn(probe.image(), nBox) > 3, entry);
        QVERIFY2(test::inkIn(probe.image(), eBox) > 3, entry);
        // Below the east axis at the tip (where a label might stand) and left
        // of the north tip: no name there.
        const QRect belowE(int(east.x()) - size, int(east.y()) + 2, size, size);
        QCOMPARE(test::inkIn(probe.image(), belowE), 0);
    }
}

// Labels at the picture's edges are drawn whole or left out: no text pixel
// touches the picture's border, wherever the wellhead stands in the window
// (near the right edge for a well going west, near the top for one going
// south, a corner for one going south-west), and the labels are there.
void ProjectionViewTest::labelsWholeOrNotAtAll_data()
{
    QTest::addColumn<QString>("survey");
    QTest::addColumn<QString>("zoom");
    QTest::newRow("west, 100%") << "0,90,270\r\n500,90,270"
                                << "100%";
    QTest::newRow("west, 400%") << "0,90,270\r\n500,90,270"
                                << "400%";
    QTest::newRow("south") << "0,90,180\r\n1678,90,180"
                           << "100%";
    QTest::newRow("south-west") << "0,90,225\r\n755,90,225"
                                << "200%";
    QTest::newRow("example") << "300,1.5,345.56\r\n400,4.5,245.56\r\n800,10.67,123\r\n1300,16.5,89"
                             << "100%";
}

void ProjectionViewTest::labelsWholeOrNotAtAll()
{
    QFETCH(QString, survey);
    QFETCH(QString, zoom);
    WellData well;
    CalculationState state;
    QCOMPARE(js(well, state, survey.toStdString(), "L").outcome, Outcome::Completed);
    frmZoom view(well);
    showActive(view);
    pickZoom(view.Combo1, zoom);
    const QImage image = test::wholePicture(view.PicZoom);
    QCOMPARE(test::inkOnBorder(image), 0);
    QVERIFY(test::inkIn(image, image.rect()) > 100);
}

// The minus sign of a label south of the wellhead stands clear of the north
// axis, with background between them, as the digits of the northern labels
// stand one blank off it.
void ProjectionViewTest::southLabelsClearOfNorthAxis()
{
    WellData well;
    CalculationState state;
    QCOMPARE(js(well, state, "0,90,225\r\n755,90,225", "L").outcome, Outcome::Completed);
    frmZoom view(well);
    showActive(view);
    for (const char* entry : {"100%", "400%"}) {
        pickZoom(view.Combo1, QString::fromLatin1(entry));
        const ImageProbe probe(view.PicZoom, well);
        const QImage& image = probe.image();
        const double r = probe.ratio();
        const int axis = int(std::floor(probe.at(0, 0).x()));
        const int height = int(std::ceil(QFontMetricsF(view.PicZoom->font()).height() * r));
        const double step = plotGridStep(probe.window().plotSpan);
        int labels = 0;
        for (int k = 1; - k * step > probe.window().plotBottom; ++k) {
            const int top = int(std::floor(probe.at(0, -k * step).y()));
            if (top + height >= image.height())
                break;
            // The first text pixel right of the axis along the label's rows.
            int first = -1;
            for (int x = axis + 1; x < axis + 4 * height && first < 0; ++x)
                for (int y = top; y < top + height; ++y)
                    if (test::isInk(image.pixelColor(x, y))) {
                        first = x;
                        break;
                    }
            QVERIFY2(first > 0, entry);
            QVERIFY2(first >= axis + 2,
                     qPrintable(QStringLiteral("%1: label %2 at column %3, axis %4")
                                    .arg(QLatin1String(entry))
                                    .arg(-k * step)
                                    .arg(first)
                                    .arg(axis)));
            ++labels;
        }
        QVERIFY2(labels >= 3, entry);
    }
}

void ProjectionViewTest::drawnInPartsAsAtOnce_data()
{
    QTest::addColumn<QString>("survey");
    QTest::addColumn<QString>("zoom");
    const QString example =
        QStringLiteral("300,1.5,345.56\r\n400,4.5,245.56\r\n800,10.67,123\r\n1300,16.5,89");
    const QString curling = QString::fromStdString(test::curlingSurvey());
    for (const char* zoom : {"100%", "200%", "300%", "400%"}) {
        QTest::addRow("example, %s", zoom) << example << QString::fromLatin1(zoom);
        QTest::addRow("201 stations, %s", zoom) << curling << QString::fromLatin1(zoom);
    }
}

// Drawn part by part as it is scrolled into sight, the picture is pixel for
// pixel the picture drawn at once with every line and circle.
void ProjectionViewTest::drawnInPartsAsAtOnce()
{
    QFETCH(QString, survey);
    QFETCH(QString, zoom);
    WellData well;
    CalculationState state;
    QCOMPARE(js(well, state, survey.toStdString(), "P").outcome, Outcome::Completed);
    frmZoom view(well);
    showActive(view);
    pickZoom(view.Combo1, zoom);
    const QImage atOnce = test::pictureDrawnAtOnce(view.PicZoom, projectionFigure(well));
    const QImage inParts = test::wholePicture(view.PicZoom);
    QCOMPARE(inParts.size(), atOnce.size());
    int differing = 0;
    for (int y = 0; y < atOnce.height(); ++y)
        for (int x = 0; x < atOnce.width(); ++x)
            if (inParts.pixel(x, y) != atOnce.pixel(x, y) && ++differing <= 3)
                qWarning("differs at %d,%d: %08x, drawn at once %08x", x, y, inParts.pixel(x, y),
                         atOnce.pixel(x, y));
    // At twice the density a pen of one pixel is two device pixels wide and
    // is filled as an outline, not traced; there one pixel by the east
    // arrow's tip may still come out otherwise.
    QVERIFY2(differing <= (view.PicZoom->devicePixelRatioF() == 1 ? 0 : 1),
             qPrintable(QString::number(differing)));
}

// 100,000 stations: the view opens, shows and scrolls at every level, and
// each time draws only the part in sight, into an image of the viewport's
// size.
void ProjectionViewTest::hundredThousandStations()
{
    WellData well;
    CalculationState state;
    std::string survey;
    for (int i = 0; i < MaxStations; ++i)
        survey += std::to_string(100 + i) + ",45," + std::to_string((i / 100) % 360) + "\r\n";
    QCOMPARE(js(well, state, survey, "H").outcome, Outcome::Completed);
    QCOMPARE(well.stationCount, MaxStations);
    frmZoom view(well);
    showActive(view);
    const QWidget* viewport = view.PicZoom->parentWidget();
    const qreal ratio = view.PicZoom->devicePixelRatioF();
    for (const char* entry : {"100%", "400%"}) {
        pickZoom(view.Combo1, QString::fromLatin1(entry));
        QVERIFY(view.PicZoom->image().width() <= viewport->width() * ratio);
        QVERIFY(view.PicZoom->image().height() <= viewport->height() * ratio);
        // The rings close up into a blue band along the path.
        const QImage& image = view.PicZoom->image();
        int blue = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                blue += image.pixelColor(x, y) == Blue;
        QVERIFY2(blue > 100, entry);
    }
    QCOMPARE(view.PicZoom->image().size(), viewport->size() * ratio);
    for (int step = 1; step <= 3; ++step) {
        view.VSImage->setValue(view.VSImage->maximum() * step / 3);
        view.HSImage->setValue(view.HSImage->maximum() * step / 3);
        view.PicZoom->repaint();
        QCOMPARE(view.PicZoom->imageRect(), view.PicZoom->shownRect());
        QCOMPARE(view.PicZoom->image().size(), viewport->size() * ratio);
    }
}

// "退出" closes the view and nothing else: no preview opens and the report
// choice stays the table's (0), which "打印" would have set to 1.
void ProjectionViewTest::exitCloses()
{
    WellData well = eastwardWell();
    well.reportMode = 0;
    frmZoom view(well);
    ModalAnswers answers;
    answers.ignore(&view);
    QTimer::singleShot(0, &view, [&view] { QTest::mouseClick(view.MyButton1, Qt::LeftButton); });
    view.exec();
    QVERIFY(!view.isVisible());
    QCOMPARE(answers.seen(), 0);
    QCOMPARE(well.reportMode, 0);
}

QTEST_MAIN(ProjectionViewTest)
#include "tst_projection_view.moc"
