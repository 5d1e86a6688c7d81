// MyButton at a device pixel ratio of 2 (the test runs with QT_SCALE_FACTOR=2):
// the button is drawn into the high-resolution surface directly, so its text
// has detail finer than a logical pixel instead of an upscaled 1x picture.

#include <QApplication>
#include <QImage>
#include <QTest>

#include "widgets/fonts.h"
#include "widgets/my_button.h"

using namespace norvessa;

class TestMyButtonHiDpi final : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { installFontSubstitutions(); }
    void grabHasFullResolution();
};

void TestMyButtonHiDpi::grabHasFullResolution()
{
    QWidget window;
    window.resize(200, 100);
    MyButton* button = makeCommandButton(&window, QStringLiteral("MyButton1"),
                                         QStringLiteral("退出"), QRect(20, 20, 63, 20), Qt::red);
    const QColor back(0, 128, 0);
    button->setBackColor(back);
    createDefaultSkinPicture(&window, QRect(0, 0, 150, 21));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(button->devicePixelRatioF(), 2.0);

    const QPixmap grabbed = button->grab();
    QCOMPARE(grabbed.devicePixelRatio(), 2.0);
    const QImage shot = grabbed.toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shot.size(), QSize(126, 40));

    // The skin still lands where it belongs: a keyed corner shows the back
    // colour, the corner body the skin frame of the button's state, each skin
    // pixel covering 2 x 2 device pixels.
    const QImage skin =
        QImage(QStringLiteral(":/assets/button_skin.png")).convertToFormat(QImage::Format_RGB32);
    const int f = 30 * (button->curState() - 1);
    QCOMPARE(QColor(shot.pixel(0, 0)), back);
    QCOMPARE(QColor(shot.pixel(1, 1)), back);
    QCOMPARE(shot.pixel(10, 10), skin.pixel(f + 5, 5));
    QCOMPARE(shot.pixel(11, 11), skin.pixel(f + 5, 5));

    // Text pixels: an upscaled 1x drawing makes every aligned 2 x 2 block one
    // colour; a drawing at full resolution does not.
    int textPixels = 0, mixedBlocks = 0;
    for (int y = 6; y + 1 < 34; y += 2)
        for (int x = 6; x + 1 < 114; x += 2) {
            const QRgb a = shot.pixel(x, y);
            const bool red = qRed(a) - std::max(qGreen(a), qBlue(a)) > 60;
            textPixels += red;
            if (red && (a != shot.pixel(x + 1, y) || a != shot.pixel(x, y + 1) ||
                        a != shot.pixel(x + 1, y + 1)))
                ++mixedBlocks;
        }
    QVERIFY(textPixels > 20);
    QVERIFY2(
        mixedBlocks > textPixels / 4,
        qPrintable(QStringLiteral("%1 of %2 text blocks mixed").arg(mixedBlocks).arg(textPixels)));
}

QTEST_MAIN(TestMyButtonHiDpi)
#include "tst_my_button_hidpi.moc"
