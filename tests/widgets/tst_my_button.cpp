// MyButton: the state machine driven by real mouse and key events, access
// keys, TxtFix, the skin frame drawn for each state, the text and picture
// placement, and the failure rules of the skin.

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "../support/required_fonts.h"
#include "widgets/fonts.h"
#include "widgets/my_button.h"

using namespace norvessa;

namespace {

const QColor Back(0, 128, 0); // under the skin; no skin pixel has this colour
const QRgb Magenta = qRgb(255, 0, 255);

// A window as the program builds them: a text box that takes the focus first,
// the button, and the skin picture box created after the button.
struct ButtonWindow {
    QWidget window;
    QLineEdit* sink = nullptr;
    MyButton* button = nullptr;
    QLabel* skin = nullptr;

    explicit ButtonWindow(QSize buttonSize = {63, 20}, const QString& text = QStringLiteral("OK"))
    {
        window.setGeometry(100, 100, 260, 140);
        sink = new QLineEdit(&window);
        sink->setGeometry(150, 100, 100, 24);
        button = makeCommandButton(&window, QStringLiteral("MyButton1"), text,
                                   QRect(QPoint(20, 20), buttonSize), Qt::red);
        button->setBackColor(Back);
        skin = createDefaultSkinPicture(&window, QRect(0, 0, 150, 21));
    }

    bool show()
    {
        window.show();
        QApplication::setActiveWindow(&window);
        if (!QTest::qWaitForWindowActive(&window))
            return false;
        sink->setFocus();
        // The pointer starts in the window, away from the button (a move to
        // where it already is would not be delivered).
        QTest::mouseMove(&window, QPoint(8, 130));
        // The first paint moves curState from 0 to 1.
        return QTest::qWaitFor([this] { return button->curState() == 1; });
    }

    QPoint inside() const { return QPoint(30, 10); }
    QPoint outside() const { return QPoint(120, 60); } // button coordinates, still in the window
};

struct Counters {
    int clicks = 0, hovers = 0, outs = 0, moves = 0;
    void watch(MyButton* b)
    {
        QObject::connect(b, &MyButton::Click, [this] { ++clicks; });
        QObject::connect(b, &MyButton::MouseHover, [this] { ++hovers; });
        QObject::connect(b, &MyButton::MouseOut, [this] { ++outs; });
        QObject::connect(b, &MyButton::MouseMove, [this](int&, int&, float&, float&) { ++moves; });
    }
};

// One step of a scripted user action on the fixture.
void runStep(ButtonWindow& w, const QString& step)
{
    MyButton* b = w.button;
    if (step == QLatin1String("press"))
        QTest::mousePress(b, Qt::LeftButton, {}, w.inside());
    else if (step == QLatin1String("release"))
        QTest::mouseRelease(b, Qt::LeftButton, {}, w.inside());
    else if (step == QLatin1String("drag-out"))
        QTest::mouseMove(b, w.outside()); // left button held: delivered to the button
    else if (step == QLatin1String("release-out"))
        QTest::mouseRelease(b, Qt::LeftButton, {}, w.outside());
    else if (step == QLatin1String("dclick"))
        QTest::mouseDClick(b, Qt::LeftButton, {}, w.inside());
    else if (step == QLatin1String("right-press"))
        QTest::mousePress(b, Qt::RightButton, {}, w.inside());
    else if (step == QLatin1String("right-release"))
        QTest::mouseRelease(b, Qt::RightButton, {}, w.inside());
    else if (step == QLatin1String("hover")) // no button held: the pointer moves
        QTest::mouseMove(&w.window, b->geometry().topLeft() + w.inside());
    else if (step == QLatin1String("hover2"))
        QTest::mouseMove(&w.window, b->geometry().topLeft() + w.inside() + QPoint(6, 2));
    else if (step == QLatin1String("away"))
        QTest::mouseMove(&w.window, QPoint(200, 10));
    else if (step == QLatin1String("focus"))
        b->setFocus();
    else if (step == QLatin1String("space-down"))
        QTest::keyPress(b, Qt::Key_Space);
    else if (step == QLatin1String("space-up"))
        QTest::keyRelease(b, Qt::Key_Space);
    else if (step == QLatin1String("enter"))
        QTest::keyClick(b, Qt::Key_Return);
    else if (step == QLatin1String("disable"))
        b->setEnabled(false);
    else
        QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
}

int redInk(const QImage& image, const QRect& area)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            n += c.red() - std::max(c.green(), c.blue()) > 60;
        }
    return n;
}

// Bounding box of the strongly red (text) pixels.
QRect redInkBox(const QImage& image)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() - std::max(c.green(), c.blue()) > 60)
                box |= QRect(x, y, 1, 1);
        }
    return box;
}

} // namespace

class TestMyButton final : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Text placement and TxtFix are measured in AR PL UMing and a
        // fixed-pitch face.
        const QString missing = test::missingFonts();
        QVERIFY2(missing.isEmpty(), qPrintable(missing));
        installFontSubstitutions();
    }

    void defaults();
    void stateMachine_data();
    void stateMachine();
    void eventArgumentsAreReferences();
    void accessKey_data();
    void accessKey();
    void accessKeyMovesFocusWithoutClick();
    void txtFix_data();
    void txtFix();
    void frameForState_data();
    void frameForState();
    void fillWithColor();
    void disabledText();
    void textAlign_data();
    void textAlign();
    void wrappedTextStaysCentred();
    void focusRectangle();
    void picturePosition_data();
    void picturePosition();
    void skinFoundWhenShown();
    void skinPictureAssignment();
    void unsuitableSkinNameChangesNothing();
    void paintFailureDropsSkinForGood();
    void getRgb_data();
    void getRgb();
};

void TestMyButton::defaults()
{
    MyButton b;
    QCOMPARE(b.curState(), 0);
    QCOMPARE(b.SizeCW(), 12);
    QCOMPARE(b.SizeCH(), 11);
    QCOMPARE(b.TextLine(), 1);
    QCOMPARE(b.skinPictureName(), QStringLiteral("MyButtonDefSkin"));
    QCOMPARE(b.FillWithColor(), false);
    QCOMPARE(b.TextAlign(), 2);
    QCOMPARE(b.PicturePos(), 0);
    QCOMPARE(b.PictureTColor(), QColor(255, 0, 255));
    QCOMPARE(b.DisplaceText(), 0);
    QCOMPARE(b.DrawFocus(), 0);
    QCOMPARE(b.DisableHover(), false);
    QCOMPARE(b.MousePointer(), 0);
    QCOMPARE(b.textColorEnabled(), QColor(Qt::black));
    QCOMPARE(b.BackColor(), b.palette().color(QPalette::Button));
    QVERIFY(!b.isMouseDown());
    QVERIFY(!b.isSpaceDown());
}

void TestMyButton::stateMachine_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<bool>("disableHover");
    QTest::addColumn<QString>("states"); // curState after each step
    QTest::addColumn<int>("clicks");
    QTest::addColumn<int>("hovers");
    QTest::addColumn<int>("outs");
    QTest::addColumn<int>("moves");

    const auto s = [](const char* text) {
        return QString::fromLatin1(text).split(QLatin1Char(' '));
    };
    QTest::newRow("click") << s("press release") << false << "4 2" << 1 << 0 << 0 << 1;
    QTest::newRow("press, move out, release outside")
        << s("press drag-out release-out") << false << "4 3 2" << 0 << 1 << 0 << 2;
    QTest::newRow("back inside before release clicks")
        << s("press drag-out press release") << false << "4 3 4 2" << 1 << 1 << 0 << 3;
    QTest::newRow("hover in and out") << s("hover away") << false << "3 1" << 0 << 1 << 1 << 1;
    QTest::newRow("hover raises MouseHover once")
        << s("hover hover2") << false << "3 3" << 0 << 1 << 0 << 2;
    QTest::newRow("leaving a focused button")
        << s("focus hover away") << false << "2 3 2" << 0 << 1 << 1 << 1;
    QTest::newRow("space") << s("focus space-down space-up") << false << "2 4 2" << 1 << 0 << 0
                           << 0;
    QTest::newRow("held space ignores the mouse")
        << s("focus space-down hover space-up") << false << "2 4 4 2" << 1 << 0 << 0 << 0;
    QTest::newRow("enter clicks without pressed look")
        << s("focus enter") << false << "2 2" << 1 << 0 << 0 << 0;
    QTest::newRow("double click is two clicks")
        << s("press release dclick release") << false << "4 2 4 2" << 2 << 0 << 0 << 1;
    QTest::newRow("right button never clicks")
        << s("right-press right-release") << false << "3 1" << 0 << 1 << 0 << 1;
    QTest::newRow("disable hover: no hover look, MouseHover every move")
        << s("hover hover2") << true << "1 1" << 0 << 2 << 0 << 2;
    QTest::newRow("disabled") << s("focus disable") << false << "2 5" << 0 << 0 << 0 << 0;
}

void TestMyButton::stateMachine()
{
    QFETCH(QStringList, steps);
    QFETCH(bool, disableHover);
    QFETCH(QString, states);
    QFETCH(int, clicks);
    QFETCH(int, hovers);
    QFETCH(int, outs);
    QFETCH(int, moves);

    ButtonWindow w;
    w.button->setDisableHover(disableHover);
    QVERIFY(w.show());
    Counters c;
    c.watch(w.button);

    QStringList seen;
    for (const QString& step : steps) {
        runStep(w, step);
        seen << QString::number(w.button->curState());
    }
    QCOMPARE(seen.join(QLatin1Char(' ')), states);
    QCOMPARE(c.clicks, clicks);
    QCOMPARE(c.hovers, hovers);
    QCOMPARE(c.outs, outs);
    QCOMPARE(c.moves, moves);
    QVERIFY(!w.button->isMouseDown());
    QVERIFY(!w.button->isSpaceDown());
}

// Handlers receive the arguments by reference and may change them before the
// button looks at them: a KeyDown handler turning a letter into the space bar
// gives the pressed look; a MouseMove handler moving x outside gives no press.
void TestMyButton::eventArgumentsAreReferences()
{
    ButtonWindow w;
    QVERIFY(w.show());
    w.button->setFocus();
    int shiftSeen = -1;
    connect(w.button, &MyButton::KeyDown, [&shiftSeen](int& code, int& shift) {
        if (code == 'A') {
            shiftSeen = shift;
            code = 32;
        }
    });
    QTest::keyPress(w.button, Qt::Key_A, Qt::ShiftModifier);
    QCOMPARE(shiftSeen, 1);
    QCOMPARE(w.button->curState(), 4);
    QVERIFY(w.button->isSpaceDown());
    QTest::keyRelease(w.button, Qt::Key_Space);
    QCOMPARE(w.button->curState(), 2);

    int downButton = 0;
    connect(w.button, &MyButton::MouseDown,
            [&](int& button, int&, float&, float&) { downButton = button; });
    connect(w.button, &MyButton::MouseMove, [](int&, int&, float& x, float&) { x = -5; });
    QTest::mousePress(w.button, Qt::LeftButton, {}, w.inside());
    QCOMPARE(downButton, 1);
    QCOMPARE(w.button->curState(), 3); // held, but "outside"
    QTest::mouseRelease(w.button, Qt::LeftButton, {}, w.outside());
}

void TestMyButton::accessKey_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("key");
    QTest::newRow("&Save") << "&Save"
                           << "S";
    QTest::newRow("A && B") << "A && B"
                            << "";
    QTest::newRow("a&b&c: the last wins") << "a&b&c"
                                          << "c";
    QTest::newRow("& before a blank") << "& x"
                                      << "";
    QTest::newRow("trailing &") << "Save&"
                                << "";
    QTest::newRow("none") << QStringLiteral("退出") << "";
}

void TestMyButton::accessKey()
{
    QFETCH(QString, text);
    QFETCH(QString, key);
    MyButton b;
    b.setText(text);
    QCOMPARE(b.accessKey(), key);
}

void TestMyButton::accessKeyMovesFocusWithoutClick()
{
    ButtonWindow w(QSize(63, 20), QStringLiteral("a&b&c"));
    QVERIFY(w.show());
    Counters c;
    c.watch(w.button);
    QTest::keyClick(&w.window, Qt::Key_B, Qt::AltModifier); // replaced by the later "&c"
    QVERIFY(w.sink->hasFocus());
    QTest::keyClick(&w.window, Qt::Key_C, Qt::AltModifier);
    QVERIFY(w.button->hasFocus());
    QCOMPARE(w.button->curState(), 2);
    QCOMPARE(c.clicks, 0);
}

void TestMyButton::txtFix_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("widthInChars");
    QTest::addColumn<QString>("expected");
    QTest::newRow("three lines") << "abcdefghij" << 4.0 << "abcd\r\nefgh\r\nij";
    QTest::newRow("partial character width does not fit")
        << "abcdefghij" << 4.6 << "abcd\r\nefgh\r\nij";
    QTest::newRow("fits on one line") << "abcdefghij" << 10.0 << "abcdefghij";
    QTest::newRow("breaks at any character, blanks kept") << "ab cd" << 2.0 << "ab\r\n c\r\nd";
    QTest::newRow("one character a line") << "abc" << 1.0 << "a\r\nb\r\nc";
    QTest::newRow("nothing fits") << "abc" << 0.5 << "";
    QTest::newRow("empty") << "" << 4.0 << "";
}

void TestMyButton::txtFix()
{
    QFETCH(QString, text);
    QFETCH(double, widthInChars);
    QFETCH(QString, expected);
    MyButton b;
    b.setFont(test::fixedPitchFont(10)); // checked by initTestCase
    const QFontMetrics fm(b.font());
    const qreal cw = fm.horizontalAdvance(QStringLiteral("abcdefghij")) / 10.0;
    QCOMPARE(fm.horizontalAdvance(QLatin1Char('i')), fm.horizontalAdvance(QLatin1Char('m')));
    QCOMPARE(fm.horizontalAdvance(QLatin1Char(' ')), fm.horizontalAdvance(QLatin1Char('m')));
    QCOMPARE(b.TxtFix(text, qRound(widthInChars * cw)), expected);
}

void TestMyButton::frameForState_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<int>("frame");
    QTest::newRow("normal") << QStringList{} << 1;
    QTest::newRow("focused after a click") << QStringList{"press", "release"} << 2;
    QTest::newRow("hover") << QStringList{"hover"} << 3;
    QTest::newRow("pressed") << QStringList{"press"} << 4;
    QTest::newRow("disabled") << QStringList{"disable"} << 5;
}

// A 63 x 20 button with the 150 x 21 skin and 12 x 11 corners shows the frame
// of its state: the corners copied, the edges tiled (the bottom edge taken
// from the skin's bottom rows), magenta corners leaving the back colour.
void TestMyButton::frameForState()
{
    QFETCH(QStringList, steps);
    QFETCH(int, frame);
    const QImage skin =
        QImage(QStringLiteral(":/assets/button_skin.png")).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(skin.size(), QSize(150, 21));
    const int f = 30 * (frame - 1);
    // The frames differ at the pixels looked at, and the corners are keyed.
    for (int other = 0; other < 5; ++other)
        if (other != frame - 1)
            QVERIFY(skin.pixel(f + 15, 4) != skin.pixel(30 * other + 15, 4));
    QCOMPARE(skin.pixel(f, 0), Magenta);
    QCOMPARE(skin.pixel(f + 29, 20), Magenta);

    ButtonWindow w(QSize(63, 20), QString());
    QVERIFY(w.show());
    for (const QString& step : steps)
        runStep(w, step);
    const QImage shot = w.button->grab().toImage().convertToFormat(QImage::Format_RGB32);
    if (steps == QStringList{"press"})
        QTest::mouseRelease(w.button, Qt::LeftButton, {}, w.outside());
    QCOMPARE(shot.size(), QSize(63, 20));

    QCOMPARE(shot.pixel(5, 5), skin.pixel(f + 5, 5));     // top-left corner
    QCOMPARE(shot.pixel(58, 5), skin.pixel(f + 25, 5));   // top-right corner
    QCOMPARE(shot.pixel(31, 4), skin.pixel(f + 15, 4));   // top edge
    QCOMPARE(shot.pixel(31, 15), skin.pixel(f + 15, 16)); // bottom edge: skin row = button row + 1
    QCOMPARE(shot.pixel(5, 15), skin.pixel(f + 5, 16));   // bottom-left corner
    QCOMPARE(QColor(shot.pixel(0, 0)), Back);             // transparent corner pixels
    QCOMPARE(QColor(shot.pixel(62, 19)), Back);
}

// FillWithColor fills the middle with the skin pixel (f + SizeCW + 1,
// SizeCH + 1) instead of tiling the skin's middle.
void TestMyButton::fillWithColor()
{
    const QImage skin =
        QImage(QStringLiteral(":/assets/button_skin.png")).convertToFormat(QImage::Format_RGB32);
    ButtonWindow w(QSize(63, 40), QString());
    QVERIFY(w.show());
    const QImage tiled = w.button->grab().toImage().convertToFormat(QImage::Format_RGB32);
    w.button->setFillWithColor(true);
    const QImage filled = w.button->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(tiled.pixel(31, 20), skin.pixel(15, 10)); // the one middle row of the skin, tiled
    QCOMPARE(filled.pixel(31, 20), skin.pixel(13, 12));
    QVERIFY(skin.pixel(15, 10) != skin.pixel(13, 12));
}

// Disabled text in two different colours is engraved (shadow one pixel right
// and down); in equal colours, as every button of the program has them, it is
// drawn once, no bolder than the enabled text.
void TestMyButton::disabledText()
{
    ButtonWindow w(QSize(63, 20), QStringLiteral("OK"));
    QVERIFY(w.show());
    const QRect content(3, 3, 54, 14);
    const int enabledInk = redInk(w.button->grab().toImage(), content);
    QVERIFY(enabledInk > 10);

    w.button->setEnabled(false);
    QCOMPARE(w.button->curState(), 5);
    const QImage once = w.button->grab().toImage();
    const int disabledInk = redInk(once, content);
    QVERIFY2(disabledInk <= enabledInk * 1.15 && disabledInk >= enabledInk * 0.85,
             qPrintable(QStringLiteral("%1 vs %2").arg(disabledInk).arg(enabledInk)));

#ifdef Q_OS_WIN
    // Windows's offscreen platform rasterises without fontconfig's hinting:
    // the anti-aliased edges of "OK" differ, and the one-pixel comparison of
    // the shadow with the text's ink cannot be made.
    QSKIP("the shadow's one-pixel offset is measured with fontconfig's hinting only");
#endif
    w.button->setTextColorDisabled2(Qt::blue);
    const QImage engraved = w.button->grab().toImage();
    QRect shadow;
    for (int y = 0; y < engraved.height(); ++y)
        for (int x = 0; x < engraved.width(); ++x) {
            const QColor c = engraved.pixelColor(x, y);
            if (c.blue() - std::max(c.red(), c.green()) > 60)
                shadow |= QRect(x, y, 1, 1);
        }
    // The shadow shows below and right of the text: one pixel further out.
    const QRect text = redInkBox(engraved);
    QVERIFY(shadow.isValid() && text.isValid());
    QCOMPARE(shadow.bottom(), text.bottom() + 1);
    QCOMPARE(shadow.right(), text.right() + 1);
}

void TestMyButton::textAlign_data()
{
    QTest::addColumn<int>("align");
    QTest::addColumn<QString>("side");
    QTest::newRow("0 left") << 0 << "left";
    QTest::newRow("1 right") << 1 << "right";
    QTest::newRow("2 centre") << 2 << "centre";
    QTest::newRow("5 is left") << 5 << "left";
    QTest::newRow("-1 is left") << -1 << "left";
}

void TestMyButton::textAlign()
{
    QFETCH(int, align);
    QFETCH(QString, side);
    ButtonWindow w(QSize(140, 20), QStringLiteral("OK"));
    w.window.resize(260, 140);
    QVERIFY(w.show());
    w.button->setTextAlign(align);
    const QRect ink = redInkBox(w.button->grab().toImage());
    QVERIFY(ink.isValid());
    // Content rectangle: x 3 to 133 (w - 6 exclusive).
    if (side == QLatin1String("left")) {
        QVERIFY2(ink.left() >= 3 && ink.left() <= 6, qPrintable(QString::number(ink.left())));
    } else if (side == QLatin1String("right")) {
        QVERIFY2(ink.right() <= 133 && ink.right() >= 129,
                 qPrintable(QString::number(ink.right())));
    } else {
        const double mid = (ink.left() + ink.right() + 1) / 2.0;
        QVERIFY2(std::abs(mid - (3 + 131 / 2.0)) <= 2, qPrintable(QString::number(mid)));
    }
}

// A text wider than the button wraps, and the block of lines stays centred:
// the two-line text starts half a line higher and ends half a line lower.
void TestMyButton::wrappedTextStaysCentred()
{
    ButtonWindow one(QSize(63, 60), QStringLiteral("MMMMM"));
    ButtonWindow two(QSize(63, 60), QStringLiteral("MMMMM MMMMM"));
    QVERIFY(one.show());
    QVERIFY(two.show());
    const int width = 63 - 9;
    QCOMPARE(one.button->TxtFix(QStringLiteral("MMMMM"), width).count(QStringLiteral("\r\n")), 0);
    QCOMPARE(two.button->TxtFix(QStringLiteral("MMMMM MMMMM"), width).count(QStringLiteral("\r\n")),
             1);
    const int lineHeight = QFontMetrics(two.button->font()).height();

    const QRect a = redInkBox(one.button->grab().toImage());
    const QRect b = redInkBox(two.button->grab().toImage());
    QVERIFY(a.isValid() && b.isValid());
    QVERIFY2(std::abs((a.top() - b.top()) - lineHeight / 2.0) <= 1.5,
             qPrintable(
                 QStringLiteral("tops %1 %2, line %3").arg(a.top()).arg(b.top()).arg(lineHeight)));
    QVERIFY2(std::abs((b.bottom() - a.bottom()) - lineHeight / 2.0) <= 1.5,
             qPrintable(QStringLiteral("bottoms %1 %2").arg(a.bottom()).arg(b.bottom())));
}

// DrawFocus draws the dotted rectangle inset by its value in the focused and
// pressed looks only, by inverting the pixels under it.
void TestMyButton::focusRectangle()
{
    ButtonWindow w(QSize(63, 20), QString());
    QVERIFY(w.show());
    const QImage normalPlain = w.button->grab().toImage();
    w.button->setDrawFocus(3);
    QCOMPARE(w.button->grab().toImage(), normalPlain); // state 1: no rectangle

    w.button->setFocus();
    QCOMPARE(w.button->curState(), 2);
    const QImage withRect = w.button->grab().toImage();
    w.button->setDrawFocus(0);
    w.button->update();
    const QImage without = w.button->grab().toImage();
    int changed = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 63; ++x) {
            if (withRect.pixel(x, y) == without.pixel(x, y))
                continue;
            ++changed;
            const bool onOutline = ((x == 3 || x == 59) && y >= 3 && y <= 16) ||
                                   ((y == 3 || y == 16) && x >= 3 && x <= 59);
            QVERIFY2(onOutline, qPrintable(QStringLiteral("changed pixel %1,%2").arg(x).arg(y)));
            const QColor a = withRect.pixelColor(x, y), b = without.pixelColor(x, y);
            QCOMPARE(a.red(), 255 - b.red());
        }
    QVERIFY(changed > 40); // dotted: about every other pixel of the outline
}

void TestMyButton::picturePosition_data()
{
    QTest::addColumn<int>("pos");
    QTest::addColumn<QRect>("expected"); // where the 8 x 8 picture lands, or an x/y of -1 for "any"
    QTest::addColumn<bool>("textShown");
    // Button 100 x 60: content rectangle x 3..93, y 3..56.
    QTest::newRow("0 left of the text") << 0 << QRect(6, 26, 8, 8) << true;
    QTest::newRow("3 right of the text") << 3 << QRect(83, 26, 8, 8) << true;
    QTest::newRow("4 alone in the centre") << 4 << QRect(46, 26, 8, 8) << false;
    QTest::newRow("1 above the text") << 1 << QRect(44, -1, 8, 8) << true;
    QTest::newRow("2 below the text") << 2 << QRect(44, -1, 8, 8) << true;
}

void TestMyButton::picturePosition()
{
    QFETCH(int, pos);
    QFETCH(QRect, expected);
    QFETCH(bool, textShown);
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(QColor(0, 255, 0));
    picture.setPixel(0, 0, Magenta); // transparent (PictureTColor)

    ButtonWindow w(QSize(100, 60), QStringLiteral("I"));
    QVERIFY(w.show());
    w.button->setPicture(QPixmap::fromImage(picture));
    w.button->setPicturePos(pos);
    const QImage shot = w.button->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QRect green;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (shot.pixel(x, y) == qRgb(0, 255, 0))
                green |= QRect(x, y, 1, 1);
    QVERIFY(green.isValid());
    QCOMPARE(green.size(), QSize(8, 8));
    QCOMPARE(green.left(), expected.left());
    if (expected.top() >= 0)
        QCOMPARE(green.top(), expected.top());
    QVERIFY(shot.pixel(green.left(), green.top()) != Magenta);
    const QRect ink = redInkBox(shot);
    QCOMPARE(ink.isValid(), textShown);
    if (pos == 1)
        QVERIFY(green.bottom() < ink.top());
    if (pos == 2)
        QVERIFY(green.top() > ink.bottom());
    if (pos == 0)
        QVERIFY(ink.left() > green.right());
    if (pos == 3)
        QVERIFY(ink.right() < green.left());
}

// The windows create their buttons before the skin box; the button finds the
// box by name when it is shown.
void TestMyButton::skinFoundWhenShown()
{
    ButtonWindow w;
    QCOMPARE(w.button->SkinPicture(), nullptr);
    QVERIFY(w.show());
    QCOMPARE(w.button->SkinPicture(), w.skin);
    QVERIFY(w.skin->isHidden());

    w.button->setSkinPictureName(QString());
    QCOMPARE(w.button->SkinPicture(), nullptr);
}

void TestMyButton::skinPictureAssignment()
{
    ButtonWindow w;
    QVERIFY(w.show());
    QSignalSpy errors(w.button, &MyButton::Error);

    auto* notAPicture = new QPushButton(&w.window);
    notAPicture->setObjectName(QStringLiteral("Push"));
    QVERIFY(!w.button->setSkinPicture(notAPicture));
    QCOMPARE(errors.count(), 1);
    QCOMPARE(errors.at(0).at(0).toInt(), 5);
    QCOMPARE(errors.at(0).at(1).toString(), QStringLiteral("MyButton::SkinPicture"));
    QCOMPARE(w.button->SkinPicture(), w.skin);
    QCOMPARE(w.button->skinPictureName(), QStringLiteral("MyButtonDefSkin"));

    auto* other = new QLabel(&w.window);
    other->setObjectName(QStringLiteral("OtherSkin"));
    QVERIFY(w.button->setSkinPicture(other));
    QCOMPARE(w.button->skinPictureName(), QStringLiteral("OtherSkin"));

    QVERIFY(w.button->setSkinPicture(nullptr));
    QCOMPARE(w.button->SkinPicture(), nullptr);
    QCOMPARE(w.button->skinPictureName(), QString());
    QCOMPARE(errors.count(), 1);
}

// A name that finds no picture box leaves the skin as it is, with no error.
void TestMyButton::unsuitableSkinNameChangesNothing()
{
    ButtonWindow w;
    QVERIFY(w.show());
    QSignalSpy errors(w.button, &MyButton::Error);
    auto* push = new QPushButton(&w.window);
    push->setObjectName(QStringLiteral("Push"));
    w.button->setSkinPictureName(QStringLiteral("Push"));
    QCOMPARE(w.button->SkinPicture(), w.skin);
    w.button->setSkinPictureName(QStringLiteral("NoSuchBox"));
    QCOMPARE(w.button->SkinPicture(), w.skin);
    QCOMPARE(errors.count(), 0);
}

// Corners 15 wide leave the 30-pixel frame a middle of zero width: that paint
// fails, the skin is dropped for good (showing again does not bring it back)
// and the button is drawn without it.
void TestMyButton::paintFailureDropsSkinForGood()
{
    ButtonWindow w(QSize(63, 20), QString());
    QVERIFY(w.show());
    w.button->setSizeCW(15);
    const QImage shot = w.button->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(w.button->SkinPicture(), nullptr);
    QCOMPARE(QColor(shot.pixel(31, 10)), Back);
    QCOMPARE(QColor(shot.pixel(5, 5)), Back);

    w.button->setSizeCW(12);
    w.button->hide();
    w.button->show();
    QCOMPARE(w.button->SkinPicture(), nullptr);
    QCOMPARE(QColor(w.button->grab().toImage().pixel(31, 10)), Back);

    w.button->setSkinPictureName(
        QStringLiteral("MyButtonDefSkin")); // an explicit choice takes it again
    QCOMPARE(w.button->SkinPicture(), w.skin);
    QVERIFY(QColor(w.button->grab().toImage().pixel(31, 10)) != Back);
}

void TestMyButton::getRgb_data()
{
    QTest::addColumn<quint32>("stored");
    QTest::addColumn<QColor>("expected");
    QTest::newRow("red &H0000FF") << quint32(0x0000FF) << QColor(255, 0, 0);
    QTest::newRow("blue &HFF0000") << quint32(0xFF0000) << QColor(0, 0, 255);
    QTest::newRow("&HC000C0") << quint32(0xC000C0) << QColor(192, 0, 192);
    QTest::newRow("&H848484") << quint32(0x848484) << QColor(132, 132, 132);
    QTest::newRow("button face") << quint32(0x8000000F)
                                 << QApplication::palette().color(QPalette::Button);
}

void TestMyButton::getRgb()
{
    QFETCH(quint32, stored);
    QFETCH(QColor, expected);
    qint16 r = -1, g = -1, b = -1;
    MyButton::GetRgb(stored, r, g, b);
    QCOMPARE(QColor(r, g, b), expected);
}

QTEST_MAIN(TestMyButton)
#include "tst_my_button.moc"
