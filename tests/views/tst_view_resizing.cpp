// The station list, the plan view and the vertical section view maximised
// through their title bars and resized: the list or the plot viewport grows
// with the window, the buttons and the zoom and azimuth boxes keep their
// places against the right or bottom edge, "100%" still fits the viewport and
// the other zoom levels keep their proportions; restored, every control is
// back where the design puts it. Also run at a scale factor of 2, where the
// maximised window is smaller than the designed one.

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QtTest>

#include <cmath>
#include <memory>

#include "../support/computed_well.h"
#include "plot_picture_support.h"
#include "view_test_support.h"
#include "views/plot_picture.h"
#include "views/projection_picture.h"
#include "views/projection_view.h"
#include "views/section_view.h"
#include "views/station_list_window.h"
#include "widgets/fonts.h"
#include "widgets/mic_title_bar.h"
#include "widgets/twips.h"

using namespace norvessa;

namespace {

constexpr const char* ExampleSurvey =
    "300,1.5,345.56\r\n400,4.5,245.56\r\n800,10.67,123\r\n1300,16.5,89";

// How a control follows the window: with the right or bottom edge, or
// stretched to the window's width or height.
enum Follows { Stays = 0, Right = 1, Bottom = 2, Wide = 4, Tall = 8 };

struct Designed {
    const char* name;
    QRect twips; // left, top, width, height as the design gives them
    int follows;
};

// The designed places of the controls (twips) and how each must follow.
const std::vector<Designed> StationList = {
    {"Text10", {240, 480, 8055, 270}, Wide},
    {"List1", {240, 720, 8055, 5250}, Wide | Tall},
    {"MyButton5", {6480, 6120, 825, 315}, Right | Bottom},
    {"MyButton1", {7440, 6120, 855, 315}, Right | Bottom},
};
const std::vector<Designed> PlanView = {
    {"PicScroll", {120, 360, 6000, 6000}, Wide | Tall},
    {"VSImage", {6120, 360, 255, 5985}, Right | Tall},
    {"HSImage", {120, 6360, 5970, 255}, Bottom | Wide},
    {"Label1", {6480, 600, 855, 255}, Right},
    {"Combo1", {6480, 840, 855, 300}, Right},
    {"MyButton5", {6480, 5520, 825, 420}, Right | Bottom},
    {"MyButton1", {6480, 6120, 855, 375}, Right | Bottom},
};
std::vector<Designed> sectionView()
{
    std::vector<Designed> controls = PlanView;
    controls.push_back({"Label2", {6480, 1260, 855, 255}, Right});
    controls.push_back({"Text1", {6480, 1500, 855, 300}, Right});
    return controls;
}

QRect expectedAt(const Designed& d, QSize growth)
{
    QRect r = twipsRect(d.twips.x(), d.twips.y(), d.twips.width(), d.twips.height());
    if (d.follows & Right)
        r.translate(growth.width(), 0);
    if (d.follows & Bottom)
        r.translate(0, growth.height());
    if (d.follows & Wide)
        r.setWidth(r.width() + growth.width());
    if (d.follows & Tall)
        r.setHeight(r.height() + growth.height());
    return r;
}

void checkPlaces(QDialog& window, const std::vector<Designed>& controls, QSize design)
{
    const QSize growth = window.size() - design;
    for (const Designed& d : controls) {
        auto* control = window.findChild<QWidget*>(QString::fromLatin1(d.name));
        QVERIFY2(control, d.name);
        QCOMPARE(control->geometry(), expectedAt(d, growth));
    }
    const auto* bar = window.findChild<MicTitleBar*>();
    QVERIFY(bar);
    QCOMPARE(bar->geometry(), QRect(0, 0, window.width(), MicTitleBar::BarHeight));
}

void showActive(QWidget& window)
{
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
}

// Maximise or restore through the title bar's round button.
void clickMaximise(QDialog& window)
{
    auto* bar = window.findChild<MicTitleBar*>();
    QTest::mouseClick(bar->PicMaxU, Qt::LeftButton, {}, QPoint(7, 8));
}

struct Plot {
    QFrame* scroll;
    QWidget* viewport;
    PlotPicture* picture;
    QScrollBar* v;
    QScrollBar* h;
    QComboBox* combo;
};

Plot plotOf(QDialog& window)
{
    return {window.findChild<QFrame*>(QStringLiteral("PicScroll")),
            window.findChild<QWidget*>(QStringLiteral("PicScrollViewport")),
            window.findChild<PlotPicture*>(),
            window.findChild<QScrollBar*>(QStringLiteral("VSImage")),
            window.findChild<QScrollBar*>(QStringLiteral("HSImage")),
            window.findChild<QComboBox*>(QStringLiteral("Combo1"))};
}

// The picture's rules in the viewport it has now: "100%" fits (its side is
// the designed 5800 of 5940 inner twips of the smaller side), the other
// levels are 2, 3 and 4 times its side in pixels and scroll to where the
// far edges meet; the drawing is made at the new size.
void checkZoomRules(QDialog& window)
{
    const Plot p = plotOf(window);
    QVERIFY(p.scroll && p.viewport && p.picture && p.v && p.h && p.combo);
    QCOMPARE(p.viewport->geometry(), p.scroll->contentsRect());
    const int inner = std::min(p.viewport->width(), p.viewport->height());
    test::pickZoomEntry(p.combo, QStringLiteral("100%"));
    const int base = p.picture->width();
    QVERIFY2(std::abs(base - inner * 5800.0 / 5940) <= 1,
             qPrintable(QStringLiteral("100%: %1 in %2").arg(base).arg(inner)));
    const struct {
        const char* entry;
        int factor;
    } levels[] = {{"400%", 4}, {"200%", 2}, {"300%", 3}, {"100%", 1}};
    for (const auto& level : levels) {
        test::pickZoomEntry(p.combo, QString::fromLatin1(level.entry));
        const QSize size = p.picture->size();
        QCOMPARE(size.width(), size.height());
        QCOMPARE(size.width(), level.factor * base);
        // Only the part in sight is drawn, into an image of that part.
        const QRect shown = p.picture->shownRect();
        QCOMPARE(shown, p.picture->rect() & QRect(-p.picture->pos(), p.viewport->size()));
        QCOMPARE(p.picture->imageRect(), shown);
        QCOMPARE(p.picture->image().size(), shown.size() * p.picture->devicePixelRatioF());
        QVERIFY(test::redPixels(test::wholePicture(p.picture)) > 0); // the axes are drawn
        // Each bar scrolls where the picture is larger than the viewport.
        const bool down = size.height() > p.viewport->height();
        const bool across = size.width() > p.viewport->width();
        QCOMPARE(p.v->isEnabled(), down);
        QCOMPARE(p.h->isEnabled(), across);
        // Only a bar with something to scroll is shown.
        QCOMPARE(p.v->isVisible(), down);
        QCOMPARE(p.h->isVisible(), across);
        if (level.factor > 1)
            QVERIFY(down || across);
        if (down) {
            p.v->setValue(p.v->maximum());
            QVERIFY(std::abs(p.picture->geometry().bottom() - p.viewport->rect().bottom()) <= 1);
            p.v->setValue(0);
        }
        if (across) {
            p.h->setValue(p.h->maximum());
            QVERIFY(std::abs(p.picture->geometry().right() - p.viewport->rect().right()) <= 1);
            p.h->setValue(0);
        }
        QCOMPARE(p.picture->pos(), QPoint(0, 0));
        if (!down && !across) {
            QVERIFY(p.viewport->rect().contains(p.picture->geometry()));
            QVERIFY(p.picture->width() >= 0.97 * inner); // fills the viewport, not a corner
        }
    }
}

std::unique_ptr<QDialog> makeWindow(const QString& which, WellData& well)
{
    if (which == QLatin1String("Form2"))
        return std::make_unique<Form2>(well);
    if (which == QLatin1String("frmZoom"))
        return std::make_unique<frmZoom>(well);
    return std::make_unique<frmSection>(well);
}

std::vector<Designed> controlsOf(const QString& which)
{
    if (which == QLatin1String("Form2"))
        return StationList;
    if (which == QLatin1String("frmZoom"))
        return PlanView;
    return sectionView();
}

} // namespace

class ViewResizingTest final : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { installFontSubstitutions(); }

    void maximiseAndRestore_data();
    void maximiseAndRestore();
    void resized_data();
    void resized();
    void scrolledPlotKeepsItsShare();
};

void ViewResizingTest::maximiseAndRestore_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QSize>("design"); // pixels of the designed twips
    QTest::newRow("station list") << QStringLiteral("Form2") << QSize(579, 437);
    QTest::newRow("plan view") << QStringLiteral("frmZoom") << QSize(490, 448);
    QTest::newRow("vertical section") << QStringLiteral("frmSection") << QSize(490, 448);
}

void ViewResizingTest::maximiseAndRestore()
{
    QFETCH(QString, window);
    QFETCH(QSize, design);
    WellData well = test::computedWell(ExampleSurvey, "X1");
    auto w = makeWindow(window, well);
    showActive(*w);
    QCOMPARE(w->size(), design);
    checkPlaces(*w, controlsOf(window), design);
    const bool plot = window != QLatin1String("Form2");
    if (plot)
        QCOMPARE(plotOf(*w).picture->size(), QSize(387, 387)); // 5800 twips

    clickMaximise(*w);
    QTRY_VERIFY(w->isMaximized());
    QTRY_COMPARE(w->size(), w->screen()->availableGeometry().size());
    checkPlaces(*w, controlsOf(window), design);
    if (plot)
        checkZoomRules(*w);
    else
        QCOMPARE(w->findChild<QTableView*>()->model()->rowCount(), 4);

    clickMaximise(*w);
    QTRY_VERIFY(!w->isMaximized());
    QTRY_COMPARE(w->size(), design);
    checkPlaces(*w, controlsOf(window), design);
    if (plot) {
        // The designed sides again, at 100% and 400% (4 x 387 pixels).
        QCOMPARE(plotOf(*w).picture->size(), QSize(387, 387));
        test::pickZoomEntry(plotOf(*w).combo, QStringLiteral("400%"));
        QCOMPARE(plotOf(*w).picture->size(), QSize(1548, 1548));
        QCOMPARE(plotOf(*w).v->maximum(), 864);
    }
}

void ViewResizingTest::resized_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QSize>("design");
    QTest::addColumn<QSize>("size");
    QTest::newRow("plan view, wide")
        << QStringLiteral("frmZoom") << QSize(490, 448) << QSize(760, 520);
    QTest::newRow("plan view, tall")
        << QStringLiteral("frmZoom") << QSize(490, 448) << QSize(560, 700);
    // Low and wide: at "200%" the picture is taller than the viewport but
    // not wider, so only the vertical bar shows.
    QTest::newRow("plan view, low")
        << QStringLiteral("frmZoom") << QSize(490, 448) << QSize(790, 300);
    QTest::newRow("section, smaller")
        << QStringLiteral("frmSection") << QSize(490, 448) << QSize(420, 400);
    QTest::newRow("station list, wide")
        << QStringLiteral("Form2") << QSize(579, 437) << QSize(790, 560);
}

void ViewResizingTest::resized()
{
    QFETCH(QString, window);
    QFETCH(QSize, design);
    QFETCH(QSize, size);
    WellData well = test::computedWell(ExampleSurvey, "X1");
    auto w = makeWindow(window, well);
    showActive(*w);
    w->resize(size);
    QTRY_COMPARE(w->size(), size);
    checkPlaces(*w, controlsOf(window), design);
    if (window != QLatin1String("Form2"))
        checkZoomRules(*w);
}

// A plot scrolled halfway shows the same part when the window grows, at the
// zoom level in force: text typed into the zoom box still waits.
void ViewResizingTest::scrolledPlotKeepsItsShare()
{
    WellData well = test::computedWell(ExampleSurvey, "X1");
    frmZoom view(well);
    showActive(view);
    test::pickZoomEntry(view.Combo1, QStringLiteral("400%"));
    view.VSImage->setValue(view.VSImage->maximum() / 2);
    view.HSImage->setValue(view.HSImage->maximum());
    view.Combo1->lineEdit()->selectAll();
    QTest::keyClicks(view.Combo1->lineEdit(), QStringLiteral("100%"));
    view.resize(700, 600);
    QTRY_COMPARE(view.size(), QSize(700, 600));
    // 400% in the larger viewport: 4 x the 5800 / 5940 of its smaller inner
    // side that "100%" takes, in whole pixels.
    const QWidget* viewport = view.PicZoom->parentWidget();
    const int inner = std::min(viewport->width(), viewport->height());
    QCOMPARE(view.PicZoom->width() % 4, 0);
    QVERIFY(std::abs(view.PicZoom->width() / 4 - inner * 5800.0 / 5940) <= 1);
    QVERIFY(view.hScrollOn && view.vScrollOn);
    QVERIFY(view.VSImage->maximum() != 864); // laid out for the new viewport
    QVERIFY(std::abs(view.VSImage->value() - view.VSImage->maximum() / 2) <= 1);
    QCOMPARE(view.HSImage->value(), view.HSImage->maximum());
    QCOMPARE(view.PicZoom->y(), twipsToPixels(-view.VSImage->value() * 20));
}

QTEST_MAIN(ViewResizingTest)
#include "tst_view_resizing.moc"
