// MicTitleBar on a real frameless dialog: layout, window shape, tile and
// border, the three buttons with their hover images and actions, the flags
// that make a button unavailable, and moving the window by the bar.

#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include "widgets/fonts.h"
#include "widgets/mic_title_bar.h"

using namespace norvessa;

namespace {

// Drives a MicTitleBar on a frameless dialog with simulated mouse input, then compares geometry,
// window mask, grabbed pixels and window state with fixed numbers. BarWindow is the usual fixture:
// its constructor sets the flags, title and size before creating the bar, and show() must succeed
// before positions or pixels mean anything. Tests that take rows fetch them from the slot of the
// same name ending in _data. The test class has no fields, so a test passes no state to the next
// through it. The modal minimise test builds its own dialog, because it needs an opener.
constexpr Qt::WindowFlags MinMax = Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint;

// The projection view's window: 7350 x 6720 twips (490 x 448 pixels).
struct BarWindow {
    QDialog dialog;
    MicTitleBar* bar = nullptr;

    // Flags, title and geometry are in place before the bar is created. Tests that change the
    // title, icon or size later therefore check that the bar follows the window.
    explicit BarWindow(Qt::WindowFlags buttons, QSize size = {490, 448})
    {
        dialog.setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | buttons);
        dialog.setWindowTitle(QStringLiteral("水平图显示"));
        dialog.setGeometry(QRect(QPoint(60, 40), size));
        QPalette pal = dialog.palette();
        // Red 192 occurs in none of the greys that tileAndBorder() expects, so a checked spot the
        // tile failed to cover would be noticed.
        pal.setColor(QPalette::Window, QColor(192, 255, 255)); // covered by the tile
        dialog.setPalette(pal);
        dialog.setAutoFillBackground(true);
        bar = new MicTitleBar(&dialog);
    }

    // Reports failure by its result because QVERIFY returns without a value and cannot stand in a
    // bool function. Callers wrap the call in QVERIFY, which ends the test if the window never
    // appears.
    bool show()
    {
        dialog.show();
        if (!QTest::qWaitForWindowExposed(&dialog))
            return false;
        // The pointer starts in the window, away from the bar (a move to
        // where it already is would not be delivered).
        QTest::mouseMove(&dialog, QPoint(250, 300));
        return true;
    }

    // A piece's geometry is relative to the bar, and the bar sits at (0, 0) of the dialog, so no
    // mapping is needed. For PicMaxU at (447, 4) sized 15 x 16 the result is (454, 11).
    QPoint centreOf(const QWidget* piece) const
    {
        return piece->geometry().center();
    } // bar = window coordinates
};

} // namespace

// QtTest finds the private slots through the meta-object and runs them in the order declared here,
// calling a _data slot before its test instead of as a test.
class TestMicTitleBar final : public QObject {
    Q_OBJECT
private slots:
    // Runs once before the first test, so the substitutions exist before a caption label is
    // created.
    void initTestCase() { installFontSubstitutions(); }

    void layoutOf490PixelWindow();
    void layoutFollowsTheWindow();
    void windowShape_data();
    void windowShape();
    void tileAndBorder();
    void captionAndIcon();
    void buttonsFromFlags_data();
    void buttonsFromFlags();
    void hoverLightsEachButtonInTurn();
    void unavailableMaximiseIgnoresMouse();
    void doubleClick_data();
    void doubleClick();
    void maximiseTwiceRestores();
    void minimise();
    void minimiseModalTakesOpenerAlong();
    void closeEndsExec();
    void dragMovesWindow_data();
    void dragMovesWindow();
};

// The right-hand pieces keep fixed distances from the right edge: 490 - 7 = 483 for the cap, and
// 490 - 20, 490 - 43 and 490 - 67 for close, maximise and minimise. The middle is 490 - 2 x 7 =
// 476 wide but starts at x 0. Button spacing is uneven, 24 pixels and then 23.
void TestMicTitleBar::layoutOf490PixelWindow()
{
    BarWindow w(MinMax);
    QVERIFY(w.show());
    QCOMPARE(w.bar->objectName(), QStringLiteral("MicTitleBar1"));
    QCOMPARE(w.bar->geometry(), QRect(0, 0, 490, 24));
    QCOMPARE(w.bar->ImageL->geometry(), QRect(0, 0, 7, 24));
    QCOMPARE(w.bar->ImageM->geometry(), QRect(0, 0, 476, 24));
    QCOMPARE(w.bar->ImageR->geometry(), QRect(483, 0, 7, 24));
    QCOMPARE(w.bar->ImageIco->geometry(), QRect(8, 3, 17, 16));
    QCOMPARE(w.bar->LabelC->pos(), QPoint(32, 4));
    QCOMPARE(w.bar->PicMinU->geometry(), QRect(423, 4, 15, 16));
    QCOMPARE(w.bar->PicMaxU->geometry(), QRect(447, 4, 15, 16));
    QCOMPARE(w.bar->PicCloseU->geometry(), QRect(470, 4, 15, 16));
    QCOMPARE(w.bar->PicMinU->toolTip(), QStringLiteral("最小化"));
    QCOMPARE(w.bar->PicMaxU->toolTip(), QStringLiteral("最大化"));
    QCOMPARE(w.bar->PicCloseU->toolTip(), QStringLiteral("关闭"));
    // Every piece is found by its name.
    for (const char* name :
         {"ImageL", "ImageM", "ImageR", "ImageIco", "LabelC", "PicMinU", "PicMaxU", "PicCloseU"})
        QVERIFY2(w.bar->findChild<QWidget*>(QLatin1String(name)), name);
}

// A window that changes size keeps its bar, shape and border with it.
void TestMicTitleBar::layoutFollowsTheWindow()
{
    BarWindow w(MinMax);
    QVERIFY(w.show());
    // No event loop runs between this call and the checks, so the bar has to lay itself out during
    // the resize. The distances from the right edge stay the same: 600 - 20 = 580 for the close
    // button.
    w.dialog.resize(600, 300);
    QCOMPARE(w.bar->width(), 600);
    QCOMPARE(w.bar->ImageR->x(), 593);
    QCOMPARE(w.bar->PicCloseU->x(), 580);
    QCOMPARE(w.bar->PicMaxU->x(), 557);
    QCOMPARE(w.bar->PicMinU->x(), 533);
    // Column 595 lies outside a mask left over from the 490-pixel width. Row 0 of the new shape
    // ends at 600 - 1 - 4 = 595, so column 597 is cut away.
    QVERIFY(w.dialog.mask().contains(QPoint(595, 299)));
    QVERIFY(!w.dialog.mask().contains(QPoint(597, 0)));
}

// A row that loses n pixels at each end shows columns n to 489 - n, so row 0 with n = 4 runs from
// 4 to 485. Row 447 is the last one of a 448-pixel window.
void TestMicTitleBar::windowShape_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("first"); // first and last visible pixel of the row
    QTest::addColumn<int>("last");
    QTest::newRow("row 0 loses 4 each end") << 0 << 4 << 485;
    QTest::newRow("row 1 loses 2") << 1 << 2 << 487;
    QTest::newRow("row 2 loses 1") << 2 << 1 << 488;
    QTest::newRow("row 3 loses 1") << 3 << 1 << 488;
    QTest::newRow("row 4 is whole") << 4 << 0 << 489;
    QTest::newRow("row 9") << 9 << 0 << 489;
    QTest::newRow("bottom corners stay square") << 447 << 0 << 489;
}

void TestMicTitleBar::windowShape()
{
    QFETCH(int, row);
    QFETCH(int, first);
    QFETCH(int, last);
    BarWindow w(MinMax);
    QVERIFY(w.show());
    const QRegion shape = w.dialog.mask();
    // Equality only shows that the dialog uses this function's region. The pixel checks after it
    // test the region itself at both ends of the row.
    QCOMPARE(shape, MicTitleBar::windowShape(490, 448));
    // With first equal to 0 the pixel before it is x -1, which is not part of the window, so the
    // check is waived.
    QVERIFY(!shape.contains(QPoint(first - 1, row)) || first == 0);
    QVERIFY(shape.contains(QPoint(first, row)));
    QVERIFY(shape.contains(QPoint(last, row)));
    QVERIFY(!shape.contains(QPoint(last + 1, row)));
    QVERIFY(!shape.contains(QPoint(0, 448)));
}

// The pinstripe tile covers the window's own background (rows repeating 255,
// 255, 247, 239, 247 from the top), with the grey border on three sides.
void TestMicTitleBar::tileAndBorder()
{
    BarWindow w(MinMax);
    QVERIFY(w.show());
    const QImage shot = w.dialog.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shot.size(), QSize(490, 448));
    static const int shades[5] = {255, 255, 247, 239, 247};
    // The pattern counts from the top of the window, not from below the bar: row 100 has shade 255
    // and row 103 has 239. Ten rows cover the five-row pattern twice.
    for (int y = 100; y < 110; ++y)
        QCOMPARE(QColor(shot.pixel(200, y)), QColor(shades[y % 5], shades[y % 5], shades[y % 5]));
    // Row 253 is row 3 of its tile (253 - 5 x 50), hence 239. As 50 is a multiple of 5, the
    // stripes run on without a break from tile to tile.
    QCOMPARE(QColor(shot.pixel(300, 253)),
             QColor(239, 239, 239)); // continues across tiles (48 x 50)
    const QColor border(132, 132, 132);
    QCOMPARE(QColor(shot.pixel(0, 200)), border);
    QCOMPARE(QColor(shot.pixel(489, 200)), border);
    QCOMPARE(QColor(shot.pixel(250, 447)), border);
    QCOMPARE(QColor(shot.pixel(0, 447)), border);
    QCOMPARE(QColor(shot.pixel(489, 447)), border);
    // The left border is one pixel wide, so column 1 already belongs to the tile.
    QVERIFY(QColor(shot.pixel(1, 200)) != border);
    // The bar itself: its outline row 22 and the bottom row 23.
    QCOMPARE(QColor(shot.pixel(200, 22)), border);
    QCOMPARE(QColor(shot.pixel(200, 23)), QColor(189, 189, 189));
}

void TestMicTitleBar::captionAndIcon()
{
    BarWindow w(MinMax);
    QPixmap icon(16, 16);
    icon.fill(QColor(0, 0, 255));
    // The icon is set after the bar was built, so the bar has to pick up the change. A solid
    // colour survives the stretching, which lets one pixel near the icon's centre stand for the
    // whole.
    w.dialog.setWindowIcon(QIcon(icon));
    QVERIFY(w.show());
    QCOMPARE(w.bar->LabelC->text(), QStringLiteral("水平图显示"));
    QCOMPARE(w.bar->LabelC->font().pointSizeF(), 10.5);
    const QImage bar = w.bar->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(QColor(bar.pixel(16, 11)), QColor(0, 0, 255)); // the icon, stretched to 17 x 16

    w.dialog.setWindowTitle(QString()); // the help window's empty caption
    QCOMPARE(w.bar->LabelC->text(), QString());
}

void TestMicTitleBar::buttonsFromFlags_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<bool>("minAvailable");
    QTest::addColumn<bool>("maxAvailable");
    QTest::newRow("none") << 0 << false << false;
    QTest::newRow("minimise only") << int(Qt::WindowMinimizeButtonHint) << true << false;
    QTest::newRow("maximise only") << int(Qt::WindowMaximizeButtonHint) << false << true;
    QTest::newRow("both") << int(MinMax) << true << true;
}

void TestMicTitleBar::buttonsFromFlags()
{
    QFETCH(int, flags);
    QFETCH(bool, minAvailable);
    QFETCH(bool, maxAvailable);
    // Braces are needed: with round brackets this line would declare a function named w that takes
    // a Qt::WindowFlags parameter.
    BarWindow w{Qt::WindowFlags(flags)};
    QVERIFY(w.show());
    QCOMPARE(w.bar->PicMinU->isEnabled(), minAvailable);
    QCOMPARE(w.bar->PicMaxU->isEnabled(), maxAvailable);
    QVERIFY(w.bar->PicCloseU->isEnabled());

    // An unavailable button shows the grey ring.
    const QImage ring = QImage(QStringLiteral(":/assets/title_unavailable.png"))
                            .convertToFormat(QImage::Format_RGB32);
    const QImage max = w.bar->PicMaxU->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Checked in both directions: an available button must also differ from the ring. QImage
    // equality includes size and format, hence the conversions to RGB32.
    QCOMPARE(max == ring, !maxAvailable);
}

void TestMicTitleBar::hoverLightsEachButtonInTurn()
{
    BarWindow w(MinMax);
    QVERIFY(w.show());
    TitleBarButton* buttons[] = {w.bar->PicMinU, w.bar->PicMaxU, w.bar->PicCloseU};
    // Grabbed before the pointer reaches a button, as the reference for the return to the unlit
    // look at the end.
    const QImage unlitClose = w.bar->PicCloseU->grab().toImage();
    for (TitleBarButton* target : buttons) {
        // The move is addressed to the dialog, so the button under the pointer has to notice it.
        // Going straight from one button to the next also checks that the previous one goes dark.
        QTest::mouseMove(&w.dialog, w.centreOf(target));
        for (TitleBarButton* b : buttons)
            QCOMPARE(b->isLit(), b == target);
    }
    // The loop ended on the close button, so that one is still lit. The file image takes the
    // grab's format because QImages of different formats compare unequal.
    QCOMPARE(w.bar->PicCloseU->grab().toImage(),
             QImage(QStringLiteral(":/assets/title_close_lit.png"))
                 .convertToFormat(unlitClose.format()));
    QTest::mouseMove(&w.dialog, QPoint(200, 200));
    for (TitleBarButton* b : buttons)
        QVERIFY(!b->isLit());
    QCOMPARE(w.bar->PicCloseU->grab().toImage(), unlitClose);
}

void TestMicTitleBar::unavailableMaximiseIgnoresMouse()
{
    BarWindow w(Qt::WindowMinimizeButtonHint);
    QVERIFY(w.show());
    QTest::mouseMove(&w.dialog, w.centreOf(w.bar->PicMaxU));
    QVERIFY(!w.bar->PicMaxU->isLit());
    QTest::mouseClick(w.bar->PicMaxU, Qt::LeftButton);
    QVERIFY(!w.dialog.isMaximized());
    // The same gesture on ImageM maximises the window in doubleClick(), where the maximise flag is
    // set.
    QTest::mouseDClick(w.bar->ImageM, Qt::LeftButton, {}, QPoint(200, 10));
    QTest::mouseRelease(w.bar->ImageM, Qt::LeftButton, {}, QPoint(200, 10));
    QVERIFY(!w.dialog.isMaximized());
}

void TestMicTitleBar::doubleClick_data()
{
    QTest::addColumn<QString>("piece");
    QTest::addColumn<bool>("maximised");
    QTest::newRow("middle of the bar") << "ImageM" << true;
    QTest::newRow("caption text") << "LabelC" << false;
    QTest::newRow("end cap") << "ImageL" << false;
    QTest::newRow("icon") << "ImageIco" << false;
}

void TestMicTitleBar::doubleClick()
{
    QFETCH(QString, piece);
    QFETCH(bool, maximised);
    BarWindow w(MinMax);
    QVERIFY(w.show());
    QWidget* target = w.bar->findChild<QWidget*>(piece);
    QVERIFY(target);
    // The offset is in the piece's own coordinates and stays inside it even if the piece is
    // narrower than four pixels.
    const QPoint at(std::min(3, target->width() - 1), 5);
    QTest::mouseClick(target, Qt::LeftButton, {}, at);
    QTest::mouseDClick(target, Qt::LeftButton, {}, at);
    QTest::mouseRelease(target, Qt::LeftButton, {}, at);
    QCOMPARE(w.dialog.isMaximized(), maximised);
}

void TestMicTitleBar::maximiseTwiceRestores()
{
    BarWindow w(MinMax);
    QVERIFY(w.show());
    QTest::mouseMove(&w.dialog, w.centreOf(w.bar->PicMaxU));
    // Without this check the later test that the click removes the lit image could pass on a
    // button that was never lit.
    QVERIFY(w.bar->PicMaxU->isLit());
    QTest::mouseClick(w.bar->PicMaxU, Qt::LeftButton);
    QVERIFY(w.dialog.isMaximized());
    QVERIFY(!w.bar->PicMaxU->isLit()); // the click removes the lit image
    QTest::mouseClick(w.bar->PicMaxU, Qt::LeftButton);
    QVERIFY(!w.dialog.isMaximized());
    // Both bits are tested, so a window that ended up minimised would not count as restored.
    QCOMPARE(w.dialog.windowState() & (Qt::WindowMaximized | Qt::WindowMinimized),
             Qt::WindowNoState);

    // A press that leaves the button before the release does nothing.
    QTest::mousePress(w.bar->PicMaxU, Qt::LeftButton);
    // The point is relative to the 15 x 16 button, so x 40 is well outside it.
    QTest::mouseRelease(w.bar->PicMaxU, Qt::LeftButton, {}, QPoint(40, 8));
    QVERIFY(!w.dialog.isMaximized());
}

void TestMicTitleBar::minimise()
{
    BarWindow w(MinMax);
    QVERIFY(w.show());
    QTest::mouseClick(w.bar->PicMinU, Qt::LeftButton);
    QVERIFY(w.dialog.isMinimized());
}

// A modal borderless window has no task-bar entry: minimising it minimises
// its opener too, and restoring the opener brings the window back.
void TestMicTitleBar::minimiseModalTakesOpenerAlong()
{
    // Declared before the dialog so that it is destroyed after it. In the other order the opener
    // would delete a child that lives on the stack.
    QWidget opener;
    opener.resize(300, 300);
    opener.show();
    QVERIFY(QTest::qWaitForWindowExposed(&opener));

    QDialog dialog(&opener);
    dialog.setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | MinMax);
    dialog.resize(490, 448);
    auto* bar = new MicTitleBar(&dialog);
    // Modality has to be set while the dialog is hidden, since a change on a visible window has no
    // effect until it is shown again.
    dialog.setModal(true);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    QTest::mouseClick(bar->PicMinU, Qt::LeftButton);
    QVERIFY(dialog.isMinimized());
    QVERIFY(opener.isMinimized());

    opener.showNormal();
    // Polls while events are processed, as the dialog may come back some time after the opener
    // does.
    QTRY_VERIFY(!dialog.isMinimized());
    QVERIFY(dialog.isVisible());
}

// The windows are modal dialogs run by exec(): the close button ends it.
void TestMicTitleBar::closeEndsExec()
{
    BarWindow w{Qt::WindowFlags()};
    // exec() blocks, so the click is queued beforehand and runs inside its event loop. Using the
    // dialog as context cancels a timer still pending when the dialog is destroyed, so the lambda
    // cannot use a dead w.
    QTimer::singleShot(0, &w.dialog, [&w] { QTest::mouseClick(w.bar->PicCloseU, Qt::LeftButton); });
    // The value 42 differs from QDialog::Rejected, so a close button that does nothing gives a
    // failed comparison and not a test that hangs.
    QTimer::singleShot(5000, &w.dialog, [&w] { w.dialog.done(42); }); // safety net
    QCOMPARE(w.dialog.exec(), int(QDialog::Rejected));
    QVERIFY(!w.dialog.isVisible());
}

void TestMicTitleBar::dragMovesWindow_data()
{
    QTest::addColumn<QString>("piece");
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("moves");
    QTest::newRow("left on the middle") << "ImageM" << int(Qt::LeftButton) << true;
    QTest::newRow("left on the caption") << "LabelC" << int(Qt::LeftButton) << true;
    QTest::newRow("left on the right cap") << "ImageR" << int(Qt::LeftButton) << true;
    QTest::newRow("right on the middle") << "ImageM" << int(Qt::RightButton) << false;
    QTest::newRow("left on the icon") << "ImageIco" << int(Qt::LeftButton) << false;
}

// The offscreen platform has no window-move loop of its own, so this is the
// bar following the drag itself.
void TestMicTitleBar::dragMovesWindow()
{
    QFETCH(QString, piece);
    QFETCH(int, button);
    QFETCH(bool, moves);
    BarWindow w(MinMax);
    QVERIFY(w.show());
    QWidget* target = w.bar->findChild<QWidget*>(piece);
    QVERIFY(target);
    const QPoint start = w.dialog.pos();
    const auto mouseButton = Qt::MouseButton(button);
    QTest::mousePress(target, mouseButton, {}, QPoint(3, 5));
    QTest::mouseMove(target, QPoint(3 + 40, 5 + 25));
    // The point is relative to a piece that has already moved with the window, so on screen it
    // lies a further (40, 25) away. The expected position counts the offset once: the release must
    // not move the window again.
    QTest::mouseRelease(target, mouseButton, {}, QPoint(3 + 40, 5 + 25));
    QCOMPARE(w.dialog.pos(), moves ? start + QPoint(40, 25) : start);
}

// QTEST_MAIN creates the QApplication before the test object. The moc output is included below it
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestMicTitleBar)
#include "tst_mic_title_bar.moc"
