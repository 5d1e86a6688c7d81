// The print preview as a desktop window: resized and maximised it gives the
// page area the room while the menu row stays on top and the bars keep to the
// edges; the scrolling rules hold at the new size; the wheel, the keys and a
// click in a bar's trough scroll the pages.

#include <QApplication>
#include <QMenuBar>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QWheelEvent>

#include <cmath>
#include <memory>

#include "../support/computed_well.h"
#include "engine/computation.h"
#include "preview_test_support.h"
#include "report_test_support.h"
#include "reports/page_image_view.h"
#include "reports/print_preview.h"
#include "widgets/fonts.h"

using namespace norvessa;
using namespace norvessa::test;

namespace {

// Six table pages: the strip is taller than any window.
WellData sixPages()
{
    return test::computedWell(spiralSurvey(201), "NV-R", 0);
}

// The strip at "100%" (scale 0.8): pages 9526 twips wide, 99/70 as tall,
// 100 twips below each.
constexpr double PageW100 = 9526;
constexpr double PageH100 = PageW100 * 99 / 70;
constexpr double Strip100 = (PageH100 + 100) * 6;

struct Parts {
    QMenuBar* menu;
    QWidget* pageArea;
    QScrollBar* v;
    QScrollBar* h;
};

Parts partsOf(yl& w)
{
    return {w.findChild<QMenuBar*>(), w.findChild<QWidget*>(QStringLiteral("pageArea")),
            w.findChild<QScrollBar*>(QStringLiteral("VScroll1")),
            w.findChild<QScrollBar*>(QStringLiteral("HScroll1"))};
}

QAction* command(yl& window, const char* name)
{
    return window.findChild<QAction*>(QString::fromLatin1(name));
}

// The menu row 20 pixels high across the top, the page area below it, the
// vertical bar 17 pixels wide (255 twips) against the right edge and the
// horizontal one 22 pixels high (the designed 335 twips) against the bottom,
// each stopping at the other: the designed first state, at any size.
void checkLayout(yl& w)
{
    const Parts p = partsOf(w);
    QVERIFY(p.menu && p.pageArea && p.v && p.h);
    QCOMPARE(p.menu->geometry(), QRect(0, 0, w.width(), 20));
    QCOMPARE(p.pageArea->geometry(), QRect(0, 20, w.width(), w.height() - 20));
    const int areaW = w.width();
    const int areaH = w.height() - 20;
    QCOMPARE(p.v->geometry(), QRect(areaW - 17, 0, 17, areaH - 22));
    QCOMPARE(p.h->geometry(), QRect(0, areaH - 22, areaW - 17, 22));
    // A bar shows only when the strip is longer its way than what shows.
    QCOMPARE(p.v->isVisible(), w.stripRectTwips().height() > w.visibleHeightTwips() + 0.5);
    QCOMPARE(p.h->isVisible(), w.stripRectTwips().width() > w.visibleWidthTwips() + 0.5);
}

// What the window shows of the strip down and across, pixels: the page area
// less the bars that show.
int shownDown(const yl& w)
{
    return int(std::lround(w.visibleHeightTwips() / 15));
}
int shownAcross(const yl& w)
{
    return int(std::lround(w.visibleWidthTwips() / 15));
}

// Where the strip stands for a bar value: 0 to 10000 over its whole travel.
double travelOf(double strip, int visiblePixels)
{
    return strip - visiblePixels * 15.0;
}

QStyleOptionSlider sliderOption(QScrollBar* bar)
{
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = bar->orientation();
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    return option;
}

QRect troughAfterSlider(QScrollBar* bar)
{
    const QStyleOptionSlider option = sliderOption(bar);
    return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarAddPage,
                                        bar);
}

// The slider takes the whole groove: nothing to scroll.
bool sliderFillsGroove(QScrollBar* bar)
{
    const QStyleOptionSlider option = sliderOption(bar);
    const QRect groove = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option,
                                                      QStyle::SC_ScrollBarGroove, bar);
    const QRect slider = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option,
                                                      QStyle::SC_ScrollBarSlider, bar);
    return slider.width() >= groove.width() - 1 && slider.height() >= groove.height() - 1;
}

// A key as the user presses it: to the focused widget, or the window itself
// when nothing in it has the focus.
void press(yl& w, Qt::Key key, Qt::KeyboardModifiers mods = {})
{
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &w;
    QTest::keyClick(target, key, mods);
}

// One notch of the wheel over the pages in view, where the strip under the
// page images takes it.
void wheel(yl& w, QPoint angle, Qt::KeyboardModifiers mods = {})
{
    auto* strip = w.findChild<QWidget*>(QStringLiteral("frameA"));
    const QPoint inside = strip->mapFrom(&w, w.rect().center());
    QVERIFY(strip->childAt(inside) == nullptr ||
            strip->childAt(inside)->testAttribute(Qt::WA_TransparentForMouseEvents));
    QWheelEvent event(inside, strip->mapToGlobal(inside), QPoint(), angle, Qt::NoButton, mods,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(strip, &event);
}

// The size the preview opens at: 683 x 451 pixels (a page's width at
// "100%" and the bars' bands), or less where the screen is smaller.
QSize openedSize(const QWidget& w)
{
    const QRect avail = w.screen()->availableGeometry();
    const QSize frame = w.frameGeometry().size() - w.size();
    return {std::min(683, avail.width() - frame.width()),
            std::min(451, avail.height() - frame.height())};
}

} // namespace

class TestPreviewResizeScroll final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { installFontSubstitutions(); }

    // Opened: wide enough for a page at "100%" (10245 x 6765 twips inside
    // the frame, within the screen); then larger, smaller and maximised,
    // the page area follows and the bars stay at the edges.
    void layoutAtEverySize_data()
    {
        QTest::addColumn<QSize>("size"); // empty: maximised
        QTest::newRow("wider and taller") << QSize(760, 580);
        QTest::newRow("narrower, taller") << QSize(420, 590);
        QTest::newRow("smallest") << QSize(300, 225);
        QTest::newRow("maximised") << QSize();
    }
    void layoutAtEverySize()
    {
        QFETCH(QSize, size);
        WellData data = sixPages();
        auto w = openPreview(data);
        const QSize opened = openedSize(*w);
        QCOMPARE(w->size(), opened);
        checkLayout(*w);
        if (size.isEmpty()) {
            w->showMaximized();
            QTRY_VERIFY(w->isMaximized());
            QTRY_COMPARE(w->frameGeometry().size(), w->screen()->availableGeometry().size());
        } else {
            w->resize(size);
            QTRY_COMPARE(w->size(), size);
        }
        checkLayout(*w);
        const Parts p = partsOf(*w);
        QCOMPARE(w->innerWidthTwips(), w->width() * 15.0);
        QCOMPARE(w->innerHeightTwips(), (w->height() - 20) * 15.0);

        // The bars' rule at this size: at 10000 the last page's bottom edge
        // meets the horizontal bar.
        const double travel = travelOf(Strip100, shownDown(*w));
        p.v->setValue(10000);
        QVERIFY(std::abs(w->stripRectTwips().top() + travel) < 0.5);
        auto* frameA = w->findChild<QWidget*>(QStringLiteral("frameA"));
        QVERIFY(std::abs(frameA->geometry().bottom() + 1 - shownDown(*w)) <= 1);
        p.v->setValue(0);
        QCOMPARE(w->stripRectTwips().top(), 0.0);

        // Across: a strip narrower than the window is centred in it, a wider
        // one runs from its left edge to the vertical bar.
        const double inner = w->width() * 15.0;
        if (PageW100 < inner) {
            QCOMPARE(w->stripRectTwips().left(), (inner - PageW100) / 2);
            QVERIFY(sliderFillsGroove(p.h));
        } else {
            QVERIFY(!sliderFillsGroove(p.h));
            QCOMPARE(w->stripRectTwips().left(), 0.0);
            p.h->setValue(10000);
            QVERIFY(std::abs(w->stripRectTwips().left() + travelOf(PageW100, shownAcross(*w))) <
                    0.5);
            QVERIFY(std::abs(frameA->geometry().right() + 1 - shownAcross(*w)) <= 1);
        }

        // Back to normal: the designed first state again.
        if (size.isEmpty()) {
            w->showNormal();
            QTRY_VERIFY(!w->isMaximized());
        } else {
            w->resize(opened);
        }
        QTRY_COMPARE(w->size(), opened);
        checkLayout(*w);
    }

    // Resizing keeps the pages that were in sight where they stood, and the
    // bars follow; a strip that now fits across is centred.
    void resizeKeepsThePlace()
    {
        WellData data = sixPages();
        auto w = openPreview(data);
        const Parts p = partsOf(*w);
        command(*w, "k150")->trigger(); // 14288 twips wide: scrolls across too
        p.v->setValue(5000);
        p.h->setValue(5000);
        const double top = w->stripRectTwips().top();
        QVERIFY(std::abs(top + travelOf((14288.0 * 99 / 70 + 100) * 6, shownDown(*w)) / 2) < 0.5);

        w->resize(760, 580);
        QTRY_COMPARE(w->size(), QSize(760, 580));
        QCOMPARE(w->stripRectTwips().top(), top);
        const double travel = travelOf((14288.0 * 99 / 70 + 100) * 6, shownDown(*w));
        QCOMPARE(p.v->value(), int(std::lround(-top / travel * 10000)));
        // 760 - 17 pixels leave 11145 of the 14288 twips in sight across.
        QCOMPARE(p.h->value(),
                 int(std::lround(-w->stripRectTwips().left() / (14288.0 - 743 * 15) * 10000)));

        // Wider than the pages: centred, whatever the bar said.
        w->resize(1000, 580);
        QTRY_COMPARE(w->size(), QSize(1000, 580));
        QCOMPARE(w->stripRectTwips().left(), (15000 - 14288) / 2.0);
        p.h->setValue(10000);
        QCOMPARE(w->stripRectTwips().left(), (15000 - 14288) / 2.0);
    }

    // A click in the trough, PageDown and PageUp move the strip by what the
    // window shows of it; the arrow keys as the bars' arrows (200 of 10000);
    // Home and End to the two ends.
    void troughAndKeys_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("designed") << QSize(601, 451);
        QTest::newRow("resized") << QSize(700, 560);
    }
    void troughAndKeys()
    {
        QFETCH(QSize, size);
        WellData data = sixPages();
        auto w = openPreview(data);
        w->resize(size);
        QTRY_COMPARE(w->size(), size);
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        const Parts p = partsOf(*w);
        const double visible = shownDown(*w) * 15.0;
        const double travel = Strip100 - visible;
        const double unit = travel / 10000; // twips per bar unit
        QCOMPARE(p.v->pageStep(), int(std::lround(visible / travel * 10000)));
        const auto top = [&] { return w->stripRectTwips().top(); };

        QTest::mouseClick(p.v, Qt::LeftButton, {}, troughAfterSlider(p.v).center());
        QVERIFY2(std::abs(top() + visible) <= unit, qPrintable(QString::number(top())));
        press(*w, Qt::Key_PageDown);
        QVERIFY2(std::abs(top() + 2 * visible) <= 2 * unit, qPrintable(QString::number(top())));
        press(*w, Qt::Key_PageUp);
        QVERIFY(std::abs(top() + visible) <= unit);
        const int before = p.v->value();
        press(*w, Qt::Key_Down);
        QCOMPARE(p.v->value(), before + 200);
        press(*w, Qt::Key_Up);
        press(*w, Qt::Key_Up);
        QCOMPARE(p.v->value(), before - 200);
        press(*w, Qt::Key_End);
        QCOMPARE(p.v->value(), 10000);
        QVERIFY(std::abs(top() + travel) < 0.5);
        press(*w, Qt::Key_PageDown); // nothing beyond the end
        QCOMPARE(p.v->value(), 10000);
        press(*w, Qt::Key_Home);
        QCOMPARE(p.v->value(), 0);
        QCOMPARE(top(), 0.0);

        // Across at "150%": the pages are wider than the window.
        command(*w, "k150")->trigger();
        const double visibleW = shownAcross(*w) * 15.0;
        const double travelW = 14288 - visibleW;
        const auto left = [&] { return w->stripRectTwips().left(); };
        press(*w, Qt::Key_Right);
        QCOMPARE(p.h->value(), 200);
        QVERIFY(std::abs(left() + travelW * 200 / 10000) < 0.5);
        press(*w, Qt::Key_Left);
        QCOMPARE(left(), 0.0);
        QTest::mouseClick(p.h, Qt::LeftButton, {}, troughAfterSlider(p.h).center());
        // The window shows more across than the pages have left: to the end.
        QCOMPARE(p.h->value(), 10000);
        QVERIFY(std::abs(left() + travelW) < 0.5);
    }

    // The wheel over the pages: a notch scrolls as over the bar (the
    // desktop's lines per notch, 200 each, at most a page step); Shift or a
    // sideways wheel scrolls across; half notches add up.
    void wheelScrolls()
    {
        WellData data = sixPages();
        auto w = openPreview(data);
        const Parts p = partsOf(*w);
        const int lines = QApplication::wheelScrollLines();
        const int notch = std::min(lines * 200, p.v->pageStep());
        QVERIFY(notch > 0);

        wheel(*w, QPoint(0, -120));
        QCOMPARE(p.v->value(), notch);
        QVERIFY(std::abs(w->stripRectTwips().top() +
                         travelOf(Strip100, shownDown(*w)) * notch / 10000) < 0.5);
        wheel(*w, QPoint(0, 120));
        QCOMPARE(p.v->value(), 0);
        wheel(*w, QPoint(0, 120)); // nothing above the top
        QCOMPARE(p.v->value(), 0);
        QCOMPARE(w->stripRectTwips().top(), 0.0);
        wheel(*w, QPoint(0, -60));
        wheel(*w, QPoint(0, -60));
        QCOMPARE(p.v->value(), notch);

        command(*w, "k150")->trigger();
        QCOMPARE(p.v->value(), 0);
        const int across = std::min(lines * 200, p.h->pageStep());
        wheel(*w, QPoint(0, -120), Qt::ShiftModifier);
        QCOMPARE(p.h->value(), across);
        QCOMPARE(p.v->value(), 0);
        wheel(*w, QPoint(120, 0)); // a sideways wheel, back to the left
        QCOMPARE(p.h->value(), 0);
        QCOMPARE(w->stripRectTwips().left(), 0.0);
        QCOMPARE(p.v->value(), 0);
    }
};

QTEST_MAIN(TestPreviewResizeScroll)
#include "tst_preview_resize_scroll.moc"
