// The plan view and the vertical section dragged bigger by their right edge,
// their bottom edge and their bottom-right corner, as a framed window is
// resized by its frame: the plot takes the room, a drag never makes the window
// smaller than designed, and the edges are gone while it is maximised.

#include <QDialog>
#include <QScreen>
#include <QtTest>

#include <memory>

#include "../support/computed_well.h"
#include "views/projection_view.h"
#include "views/section_view.h"
#include "widgets/fonts.h"
#include "widgets/mic_title_bar.h"
#include "widgets/resize_edges.h"

using namespace norvessa;

namespace {

constexpr const char* ExampleSurvey =
    "300,1.5,345.56\r\n400,4.5,245.56\r\n800,10.67,123\r\n1300,16.5,89";

// The designed size of both views: 7350 x 6720 twips.
const QSize Design(490, 448);

std::unique_ptr<QDialog> makeView(const QString& which, WellData& well)
{
    if (which == QLatin1String("frmZoom"))
        return std::make_unique<frmZoom>(well);
    return std::make_unique<frmSection>(well);
}

// Presses the left button in the middle of `edge`, moves the mouse by `by`
// and releases it there.
void drag(QWidget* edge, QPoint by)
{
    const QPoint from = edge->rect().center();
    QTest::mousePress(edge, Qt::LeftButton, {}, from);
    QTest::mouseMove(edge, from + by);
    QTest::mouseRelease(edge, Qt::LeftButton, {}, from + by);
}

} // namespace

class ViewDraggingTest final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { installFontSubstitutions(); }
    void dragged_data();
    void dragged();
    void maximisedHasNoEdges();
};

void ViewDraggingTest::dragged_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("edge");
    QTest::addColumn<QPoint>("by");
    QTest::addColumn<QSize>("size"); // the window's size afterwards
    for (const char* window : {"frmZoom", "frmSection"}) {
        const QString w = QString::fromLatin1(window);
        QTest::addRow("%s, corner out", window)
            << w << "ResizeCorner" << QPoint(150, 90) << QSize(640, 538);
        QTest::addRow("%s, right edge", window)
            << w << "ResizeRight" << QPoint(100, 40) << QSize(590, 448);
        QTest::addRow("%s, bottom edge", window)
            << w << "ResizeBottom" << QPoint(30, 120) << QSize(490, 568);
        // Pushed in past the designed size: it stops there.
        QTest::addRow("%s, corner in", window)
            << w << "ResizeCorner" << QPoint(-200, -50) << Design;
    }
}

void ViewDraggingTest::dragged()
{
    QFETCH(QString, window);
    QFETCH(QString, edge);
    QFETCH(QPoint, by);
    QFETCH(QSize, size);
    WellData well = test::computedWell(ExampleSurvey, "X1");
    auto view = makeView(window, well);
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view.get()));
    QCOMPARE(view->size(), Design);
    auto* strip = view->findChild<QWidget*>(edge);
    QVERIFY(strip && strip->isVisible());
    auto* plot = view->findChild<QWidget*>(QStringLiteral("PicScroll"));
    QVERIFY(plot);
    const QSize plotBefore = plot->size();

    drag(strip, by);
    QTRY_COMPARE(view->size(), size);
    // The plot grows by what the window grew; the title bar spans the window.
    QTRY_COMPARE(plot->size(), plotBefore + (size - Design));
    QCOMPARE(view->findChild<MicTitleBar*>()->width(), size.width());
    // The strips lie along the new edges, above every control.
    const QRect corner = view->findChild<QWidget*>(QStringLiteral("ResizeCorner"))->geometry();
    QCOMPARE(corner.bottomRight(), QPoint(size.width() - 1, size.height() - 1));
    QCOMPARE(view->childAt(corner.center()),
             view->findChild<QWidget*>(QStringLiteral("ResizeCorner")));
}

void ViewDraggingTest::maximisedHasNoEdges()
{
    WellData well = test::computedWell(ExampleSurvey, "X1");
    frmZoom view(well);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    auto* bar = view.findChild<MicTitleBar*>();
    QTest::mouseClick(bar->PicMaxU, Qt::LeftButton, {}, QPoint(7, 8));
    QTRY_VERIFY(view.isMaximized());
    for (const char* name : {"ResizeRight", "ResizeBottom", "ResizeCorner"})
        QTRY_VERIFY2(!view.findChild<QWidget*>(QString::fromLatin1(name))->isVisible(), name);
    QTest::mouseClick(bar->PicMaxU, Qt::LeftButton, {}, QPoint(7, 8));
    QTRY_VERIFY(!view.isMaximized());
    QTRY_VERIFY(view.findChild<QWidget*>(QStringLiteral("ResizeCorner"))->isVisible());
}

QTEST_MAIN(ViewDraggingTest)
#include "tst_view_dragging.moc"
