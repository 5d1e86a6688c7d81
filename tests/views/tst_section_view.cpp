// The vertical section view: the projection azimuth box, the plot checked
// on the picture's pixels (axes through the wellhead, a ring on every
// station at its VS and depth, a vertical well), and the print command.
// Also run at a scale factor of 2.
#include "views/section_view.h"

#include <cmath>

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QScrollBar>
#include <QtTest>

#include "../support/computed_well.h"
#include "engine/computation.h"
#include "engine/vertical_section.h"
#include "plot_picture_support.h"
#include "view_test_support.h"
#include "views/section_picture.h"
#include "widgets/fonts.h"
#include "widgets/my_button.h"

using namespace norvessa;

namespace {

const QColor Red(255, 0, 0);
const QColor Blue(0, 0, 255);
const QColor Silver(192, 192, 192);
const QColor Black(0, 0, 0);

constexpr const char* ExampleSurvey =
    "300,1.5,345.56\r\n400,4.5,245.56\r\n800,10.67,123\r\n1300,16.5,89";

// Depths of the example's stations, and their VS on three azimuths, worked
// out apart from the program (radius of curvature with P = 3.14159).
const double ExampleTvd[] = {299.9657, 399.8173, 796.1258, 1281.9274};
const double ExampleVsAtClosure[] = {-2.935993, -7.480465, 13.939449, 123.987020}; // 123.95
const double ExampleVsAt90[] = {-0.979236, -5.123330, -8.352553, 102.844559};
const double ExampleVsAt0[] = {3.802704, 5.784617, -37.366656, -69.251420};

WellData computed(const char* survey)
{
    return test::computedWell(survey, "X1");
}

void showActive(QWidget& window)
{
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
}

// Where a point of the section (VS, depth) lands on the picture's image, in
// device pixels, for a section window given from outside the view.
class SectionProbe {
public:
    SectionProbe(const SectionPicture* picture, const ProjectionWindow& window)
        : m_image(test::wholePicture(picture)), m_window(window),
          m_ratio(m_image.devicePixelRatio()), m_logical(picture->size())
    {}
    const QImage& image() const { return m_image; }
    QPointF at(double vs, double depth) const
    {
        const double x = (vs - m_window.plotLeft) / (m_window.plotRight - m_window.plotLeft);
        const double y = (m_window.plotTop + depth) / (m_window.plotTop - m_window.plotBottom);
        return {x * m_logical.width() * m_ratio, y * m_logical.height() * m_ratio};
    }
    int countIn(const QPointF& p, double inner, double outer, const QColor& color) const
    {
        return test::pixelsInRing(m_image, p, inner, outer, color);
    }
    bool colorNear(const QPointF& p, const QColor& color, double reach = 1.5) const
    {
        return countIn(p, 0, reach, color) > 0;
    }
    double pixelsPerMetre() const
    {
        return m_logical.width() * m_ratio / (m_window.plotRight - m_window.plotLeft);
    }
    // A ring of 0.0064 * plotSpan round (vs, depth).
    bool ringAt(double vs, double depth) const
    {
        const double ring = 0.0064 * m_window.plotSpan * pixelsPerMetre();
        return countIn(at(vs, depth), ring - 1.5, ring + 1.5, Blue) >= 4;
    }

private:
    QImage m_image;
    ProjectionWindow m_window;
    double m_ratio;
    QSizeF m_logical;
};

// The example's section window on an azimuth, from the values above: the
// depth range 1281.9274 is the span; the VS range is centred in the square.
ProjectionWindow exampleWindow(const double (&vs)[4])
{
    double lo = 0, hi = 0;
    for (double v : vs) {
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    const double span = 1281.9274;
    const double pad = (span - (hi - lo)) / 2 + 0.1 * span;
    ProjectionWindow w;
    w.plotSpan = span;
    w.plotLeft = lo - pad;
    w.plotRight = hi + pad;
    w.plotTop = 0.1 * span;
    w.plotBottom = -span - 0.1 * span;
    w.arrowLen = 0.02 * span;
    return w;
}

void typeAzimuth(QLineEdit* box, const QString& text)
{
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    // Qt Test types ASCII only; other text arrives as an input method would
    // commit it.
    bool ascii = true;
    for (QChar c : text)
        ascii = ascii && c.unicode() < 128;
    if (ascii)
        QTest::keyClicks(box, text);
    else
        box->insert(text);
}

} // namespace

class SectionViewTest final : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void windowChrome();
    void drawsAxesPathAndRings();
    void verticalWell();
    void pathCoversTheDepthAxis();
    void labelsWhole_data();
    void labelsWhole();
    void enterRedrawsOnTypedAzimuth();
    void leavingTheBoxRedraws();
    void refusedAzimuth_data();
    void refusedAzimuth();
    void zoomScrollsLikeThePlanView();
    void drawnInPartsAsAtOnce_data();
    void drawnInPartsAsAtOnce();
    void hundredThousandStations();
    void printOpensSectionReport();
    void fullWidthAzimuth_data();
    void fullWidthAzimuth();
    void pressThatRefusesTheAzimuthLeavesNoPressedButton();
};

void SectionViewTest::initTestCase()
{
    installFontSubstitutions();
}

void SectionViewTest::windowChrome()
{
    WellData well = computed(ExampleSurvey);
    frmSection view(well);
    QVERIFY(view.windowFlags().testFlag(Qt::FramelessWindowHint));
    QCOMPARE(view.windowFlags() & Qt::WindowType_Mask, Qt::Tool);
    QCOMPARE(view.windowTitle(), QStringLiteral("垂直投影图显示"));
    QCOMPARE(view.size(), QSize(490, 448)); // 7350 x 6720 twips
    QVERIFY(view.findChild<QWidget*>(QStringLiteral("MicTitleBar1")));
    QCOMPARE(view.Label1->text(), QStringLiteral("放大比例"));
    QCOMPARE(view.Combo1->count(), 4);
    QCOMPARE(view.Combo1->currentText(), QStringLiteral("100%"));
    QCOMPARE(view.Label2->text(), QStringLiteral("投影方位"));
    // Below the zoom combo.
    QVERIFY(view.Label2->geometry().top() >= view.Combo1->geometry().bottom());
    QVERIFY(view.Text1->geometry().top() >= view.Label2->geometry().bottom());
    QCOMPARE(view.MyButton5->text(), QStringLiteral("打印"));
    QCOMPARE(view.MyButton1->text(), QStringLiteral("退出"));
    QVERIFY(view.PicScroll->isAncestorOf(view.PicSection));
    // The closure azimuth of the last station, 123.9548, to two decimals.
    QCOMPARE(view.Text1->text(), QStringLiteral("123.95"));
    QCOMPARE(view.sectionAzimuth(), 123.95);
}

void SectionViewTest::drawsAxesPathAndRings()
{
    WellData well = computed(ExampleSurvey);
    frmSection view(well);
    showActive(view);
    const ProjectionWindow w = exampleWindow(ExampleVsAtClosure);
    const SectionProbe probe(view.PicSection, w);

    // The wellhead near the top (a tenth of the span below the top of a
    // window 1.2 spans tall), the red axes through it.
    QVERIFY(std::abs(probe.at(0, 0).y() / probe.image().height() - 1.0 / 12) < 0.01);
    QVERIFY(probe.colorNear(probe.at(0, 0), Red));
    QVERIFY(probe.colorNear(probe.at(w.plotLeft + 20, 0), Red));
    QVERIFY(probe.colorNear(probe.at(w.plotRight - 40, 0), Red));
    QVERIFY(probe.colorNear(probe.at(0, -w.plotBottom - 40), Red));
    // The depth arrow points down: its barbs rise from the bottom tip.
    const double barb = w.arrowLen * 0.7;
    QVERIFY(probe.colorNear(probe.at(barb * 0.5, -w.plotBottom - barb * 0.866), Red, 2));
    QVERIFY(probe.colorNear(probe.at(-barb * 0.5, -w.plotBottom - barb * 0.866), Red, 2));

    // Silver grid every 200 m of depth: 1281.93 m in at most ten steps of
    // 1, 2 or 5 x 10^n (100 m would give 12.8).
    QVERIFY(probe.colorNear(probe.at(w.plotRight - 20, 200 * 6), Silver, 1));
    QVERIFY(!probe.colorNear(probe.at(w.plotRight - 20, 200 * 6 + 100), Silver, 1));

    // A ring on every station at its VS and depth; path between them.
    for (int k = 0; k < 4; ++k)
        QVERIFY2(probe.ringAt(ExampleVsAtClosure[k], ExampleTvd[k]),
                 qPrintable(QString::number(k)));
    QVERIFY(
        probe.colorNear(probe.at((13.939449 + 123.987020) / 2, (796.1258 + 1281.9274) / 2), Black));
}

// Every station straight below the wellhead: VS 0 throughout, the depth
// range sets the square, centred on VS = 0.
void SectionViewTest::verticalWell()
{
    WellData well = computed("100,0,0\r\n200,0,0\r\n300,0,0");
    frmSection view(well);
    showActive(view);
    QCOMPARE(view.Text1->text(), QStringLiteral("0.00"));
    ProjectionWindow w;
    w.plotSpan = 300;
    w.plotLeft = -180;
    w.plotRight = 180;
    w.plotTop = 30;
    w.plotBottom = -330;
    const SectionProbe probe(view.PicSection, w);
    QVERIFY(std::abs(probe.at(0, 0).x() - probe.image().width() / 2.0) < 1);
    for (double depth : {100.0, 200.0, 300.0})
        QVERIFY2(probe.ringAt(0, depth), qPrintable(QString::number(depth)));
    QVERIFY(probe.colorNear(probe.at(-150, 0), Red));
    QVERIFY(probe.colorNear(probe.at(150, 0), Red));
    // The path covers the VS = 0 line between the stations.
    QVERIFY(probe.colorNear(probe.at(0, 150), Black));
}

// Where the example is nearly vertical, down to its first station (VS
// -2.94 m at 299.97 m, within 2 pixels of VS = 0 at "100%"), the red depth
// axis gives way to the path: no red pixel there beside it.
void SectionViewTest::pathCoversTheDepthAxis()
{
    WellData well = computed(ExampleSurvey);
    frmSection view(well);
    showActive(view);
    const SectionProbe probe(view.PicSection, exampleWindow(ExampleVsAtClosure));
    QVERIFY(std::abs(ExampleVsAtClosure[0]) * probe.pixelsPerMetre() < 2);
    const int axis = int(std::floor(probe.at(0, 0).x()));
    const auto rowOf = [&](double depth) { return int(std::lround(probe.at(0, depth).y())); };
    const int clear = 5; // rows kept off the axis crossing and the ring
    int rows = 0;
    for (int y = rowOf(0) + clear; y < rowOf(ExampleTvd[0]) - clear; ++y, ++rows)
        for (int x = axis - 3; x <= axis + 3; ++x)
            QVERIFY2(probe.image().pixelColor(x, y) != Red,
                     qPrintable(QStringLiteral("red at %1,%2").arg(x).arg(y)));
    QVERIFY(rows > 50);
    // Below, where the path has left it, the axis runs on to its arrow.
    QVERIFY(probe.colorNear(probe.at(0, ExampleTvd[3]), Red));
}

// No label is cut by the picture's edge, whether the wellhead stands near
// the left or the right edge (a section on the closure azimuth or opposite
// to it) and near the top.
void SectionViewTest::labelsWhole_data()
{
    QTest::addColumn<QString>("azimuth");
    QTest::newRow("on the closure") << QStringLiteral("123.95");
    QTest::newRow("opposite") << QStringLiteral("303.95");
    QTest::newRow("across") << QStringLiteral("33.95");
}

void SectionViewTest::labelsWhole()
{
    QFETCH(QString, azimuth);
    WellData well = computed("0,90,90\r\n1678,90,90\r\n1800,0,90");
    frmSection view(well);
    showActive(view);
    typeAzimuth(view.Text1, azimuth);
    QTest::keyClick(view.Text1, Qt::Key_Return);
    const QImage& image = view.PicSection->image();
    QCOMPARE(test::inkOnBorder(image), 0);
    QVERIFY(test::inkIn(image, image.rect()) > 100);
}

void SectionViewTest::enterRedrawsOnTypedAzimuth()
{
    WellData well = computed(ExampleSurvey);
    frmSection view(well);
    showActive(view);
    const qint64 before = view.PicSection->image().cacheKey();

    typeAzimuth(view.Text1, QStringLiteral("90"));
    QCOMPARE(view.sectionAzimuth(), 123.95); // typing alone redraws nothing
    QTest::keyClick(view.Text1, Qt::Key_Return);
    QCOMPARE(view.sectionAzimuth(), 90.0);
    QVERIFY(view.PicSection->image().cacheKey() != before);
    const SectionProbe probe(view.PicSection, exampleWindow(ExampleVsAt90));
    for (int k = 0; k < 4; ++k)
        QVERIFY2(probe.ringAt(ExampleVsAt90[k], ExampleTvd[k]), qPrintable(QString::number(k)));
}

void SectionViewTest::leavingTheBoxRedraws()
{
    WellData well = computed(ExampleSurvey);
    frmSection view(well);
    showActive(view);
    typeAzimuth(view.Text1, QStringLiteral(" 0 "));
    view.Combo1->setFocus(); // the box loses the focus
    QTRY_COMPARE(view.sectionAzimuth(), 0.0);
    const SectionProbe probe(view.PicSection, exampleWindow(ExampleVsAt0));
    for (int k = 0; k < 4; ++k)
        QVERIFY2(probe.ringAt(ExampleVsAt0[k], ExampleTvd[k]), qPrintable(QString::number(k)));
}

void SectionViewTest::refusedAzimuth_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("letters") << "abc";
    QTest::newRow("above 360") << "360.5";
    QTest::newRow("negative") << "-1";
    QTest::newRow("empty") << "";
    QTest::newRow("comma") << "12,5";
    QTest::newRow("unit") << "45度";
}

void SectionViewTest::refusedAzimuth()
{
    QFETCH(QString, typed);
    WellData well = computed(ExampleSurvey);
    frmSection view(well);
    showActive(view);
    typeAzimuth(view.Text1, QStringLiteral("200"));
    QTest::keyClick(view.Text1, Qt::Key_Return);
    QCOMPARE(view.sectionAzimuth(), 200.0);
    const qint64 drawn = view.PicSection->image().cacheKey();

    test::ModalAnswers answers;
    int messages = 0;
    QString text, title;
    QMessageBox::Icon icon = QMessageBox::Information;
    int buttons = 0;
    answers.expect<QMessageBox>([&](QMessageBox* box) {
        ++messages;
        text = box->text();
        title = box->windowTitle();
        icon = box->icon();
        buttons = int(box->buttons().size());
        // The message takes the focus from the box before it is answered.
        QVERIFY(QTest::qWaitFor([box] { return box->isActiveWindow(); }, 30000));
        box->button(QMessageBox::Ok)->click();
    });
    typeAzimuth(view.Text1, typed);
    QTest::keyClick(view.Text1, Qt::Key_Return);
    QTRY_COMPARE(messages, 1);
    QCOMPARE(text, QStringLiteral("投影方位必须是 0 到 360 之间的数"));
    QCOMPARE(icon, QMessageBox::NoIcon);
    QCOMPARE(title, QStringLiteral("Norvessa"));
    QCOMPARE(buttons, 1);
    QCOMPARE(view.sectionAzimuth(), 200.0);
    QCOMPARE(view.Text1->text(), QStringLiteral("200.00"));
    QCOMPARE(view.PicSection->image().cacheKey(), drawn);
    // Only one message, though the box lost the focus to it: once the box
    // has the focus back, its loss has been handled. (A window manager
    // activates the view again once the message has closed; the offscreen
    // platform leaves that to the test.)
    view.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&view));
    QTRY_VERIFY(view.Text1->hasFocus());
    QCOMPARE(messages, 1);
    QCOMPARE(answers.seen(), 1);
}

void SectionViewTest::zoomScrollsLikeThePlanView()
{
    WellData well = computed(ExampleSurvey);
    frmSection view(well);
    showActive(view);
    QVERIFY(!view.VSImage->isEnabled());
    QVERIFY(!view.VSImage->isVisible() && !view.HSImage->isVisible());
    view.Combo1->setCurrentIndex(3);
    emit view.Combo1->activated(3);                       // a pick of "400%" from the list
    QCOMPARE(view.PicSection->size(), QSize(1548, 1548)); // 4 x 387
    QVERIFY(view.VSImage->isEnabled() && view.HSImage->isEnabled());
    QVERIFY(view.VSImage->isVisible() && view.HSImage->isVisible());
    QCOMPARE(view.VSImage->maximum(), 864);
    view.VSImage->setValue(200);
    QCOMPARE(view.PicSection->pos(), QPoint(0, -267));
    // The azimuth is kept across the zoom, and the section drawn at it.
    const SectionProbe probe(view.PicSection, exampleWindow(ExampleVsAtClosure));
    QVERIFY(probe.ringAt(ExampleVsAtClosure[3], ExampleTvd[3]));
}

void SectionViewTest::drawnInPartsAsAtOnce_data()
{
    QTest::addColumn<QByteArray>("survey");
    QTest::addColumn<int>("zoom"); // the combo's row
    const QByteArray curling = QByteArray::fromStdString(test::curlingSurvey());
    for (int row = 0; row < 4; ++row) {
        QTest::addRow("example, row %d", row) << QByteArray(ExampleSurvey) << row;
        QTest::addRow("201 stations, row %d", row) << curling << row;
    }
}

// Drawn part by part as it is scrolled into sight, the section is pixel for
// pixel the section drawn at once with every line and circle.
void SectionViewTest::drawnInPartsAsAtOnce()
{
    QFETCH(QByteArray, survey);
    QFETCH(int, zoom);
    WellData well = test::computedWell(survey, "X1");
    frmSection view(well);
    showActive(view);
    view.Combo1->setCurrentIndex(zoom);
    emit view.Combo1->activated(zoom);
    const QImage atOnce =
        test::pictureDrawnAtOnce(view.PicSection, sectionFigure(well, view.sectionAzimuth()));
    const QImage inParts = test::wholePicture(view.PicSection);
    QCOMPARE(inParts.size(), atOnce.size());
    int differing = 0;
    for (int y = 0; y < atOnce.height(); ++y)
        for (int x = 0; x < atOnce.width(); ++x)
            if (inParts.pixel(x, y) != atOnce.pixel(x, y) && ++differing <= 3)
                qWarning("differs at %d,%d: %08x, drawn at once %08x", x, y, inParts.pixel(x, y),
                         atOnce.pixel(x, y));
    // At twice the density a pen of one pixel is two device pixels wide and
    // is filled as an outline, not traced; there one pixel at an arrow's tip
    // on the picture's edge may still come out otherwise.
    QVERIFY2(differing <= (view.PicSection->devicePixelRatioF() == 1 ? 0 : 1),
             qPrintable(QString::number(differing)));
}

// 100,000 stations: the section opens and scrolls at "400%", each time
// drawing only the part in sight, into an image of the viewport's size.
void SectionViewTest::hundredThousandStations()
{
    QByteArray survey;
    for (int i = 0; i < MaxStations; ++i)
        survey +=
            QByteArray::number(100 + i) + ",30," + QByteArray::number((i / 100) % 360) + "\r\n";
    WellData well = test::computedWell(survey, "H");
    QCOMPARE(well.stationCount, MaxStations);
    frmSection view(well);
    showActive(view);
    view.Combo1->setCurrentIndex(3);
    emit view.Combo1->activated(3);
    const QWidget* viewport = view.PicSection->parentWidget();
    const qreal ratio = view.PicSection->devicePixelRatioF();
    QCOMPARE(view.PicSection->image().size(), viewport->size() * ratio);
    for (int step = 1; step <= 3; ++step) {
        view.VSImage->setValue(view.VSImage->maximum() * step / 3);
        view.HSImage->setValue(view.HSImage->maximum() * step / 3);
        view.PicSection->repaint();
        QCOMPARE(view.PicSection->imageRect(), view.PicSection->shownRect());
        QCOMPARE(view.PicSection->image().size(), viewport->size() * ratio);
    }
}

// 打印 hands the azimuth in the box to the section report.
void SectionViewTest::printOpensSectionReport()
{
    WellData well = computed(ExampleSurvey);
    frmSection view(well);
    showActive(view);
    typeAzimuth(view.Text1, QStringLiteral("45.5"));
    QTest::keyClick(view.Text1, Qt::Key_Return);

    test::ModalAnswers answers;
    QString shown;
    int mode = -1;
    double azimuth = -1;
    answers.expect([&](QWidget* modal) {
        shown = modal->objectName();
        mode = well.reportMode;
        azimuth = well.sectionAzimuth;
        modal->close();
    });
    QTest::mouseClick(view.MyButton5, Qt::LeftButton);
    QCOMPARE(answers.seen(), 1);
    QCOMPARE(shown, QStringLiteral("yl"));
    QCOMPARE(mode, 2);
    QCOMPARE(azimuth, 45.5);
    // Back from the preview the section is drawn again on the same azimuth.
    QCOMPARE(view.sectionAzimuth(), 45.5);
    QVERIFY(!view.PicSection->image().isNull());
}

// A Chinese input method in full-width mode commits "９０": the box takes it
// as "90", as the survey box does, while it is typed.
void SectionViewTest::fullWidthAzimuth_data()
{
    QTest::addColumn<QString>("committed");
    QTest::addColumn<QString>("shown");  // the box right after the commit
    QTest::addColumn<double>("azimuth"); // after Enter; -1 for the refusal
    QTest::newRow("full-width digits") << QStringLiteral("９０") << "90" << 90.0;
    QTest::newRow("full-width point") << QStringLiteral("１２３．５") << "123.5" << 123.5;
    QTest::newRow("mixed with ASCII") << QStringLiteral("2７0") << "270" << 270.0;
    QTest::newRow("beyond 360 still refused") << QStringLiteral("３６１") << "361" << -1.0;
}

void SectionViewTest::fullWidthAzimuth()
{
    QFETCH(QString, committed);
    QFETCH(QString, shown);
    QFETCH(double, azimuth);
    WellData well = computed(ExampleSurvey);
    frmSection view(well);
    showActive(view);
    view.Text1->setFocus();
    view.Text1->selectAll();
    QInputMethodEvent commit;
    commit.setCommitString(committed);
    QApplication::sendEvent(view.Text1, &commit);
    QCOMPARE(view.Text1->text(), shown);
    QCOMPARE(view.Text1->cursorPosition(), int(shown.size()));

    test::ModalAnswers answers;
    test::MessageSeen message;
    if (azimuth < 0)
        answers.expect(test::readAndAnswerMessage(&message));
    QTest::keyClick(view.Text1, Qt::Key_Return);
    QCOMPARE(answers.seen(), azimuth < 0 ? 1 : 0);
    if (azimuth < 0) {
        QCOMPARE(message.text, QStringLiteral("投影方位必须是 0 到 360 之间的数"));
        QCOMPARE(view.sectionAzimuth(), 123.95); // still the closure azimuth of the box
    } else {
        QCOMPARE(view.sectionAzimuth(), azimuth);
    }
}

// Pressing 打印 while the box holds a refused azimuth: the press moves the
// focus out of the box, which shows the refusal at once, and its release goes
// to that message. Once it is answered, the button shows no press it will
// never see released, and a later press is one again.
void SectionViewTest::pressThatRefusesTheAzimuthLeavesNoPressedButton()
{
    WellData well = computed(ExampleSurvey);
    frmSection view(well);
    showActive(view);
    typeAzimuth(view.Text1, QStringLiteral("abc"));
    QVERIFY(view.Text1->hasFocus());

    test::ModalAnswers answers;
    answers.expect<QMessageBox>([](QMessageBox* box) {
        // The user's release and click land on the message's OK.
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
    MyButton* print = view.MyButton5;
    const QPoint at = print->mapTo(&view, print->rect().center());
    QTest::mousePress(view.windowHandle(), Qt::LeftButton, {}, at);
    QCOMPARE(answers.seen(), 1);
    QCOMPARE(view.Text1->text(), QStringLiteral("123.95"));
    QVERIFY(!print->isMouseDown());
    QVERIFY(print->curState() != MyButton::StatePressed);

    // A new press on it is pressed; released outside, it clicks nothing.
    QTest::mousePress(view.windowHandle(), Qt::LeftButton, {}, at);
    QVERIFY(print->isMouseDown());
    QCOMPARE(print->curState(), int(MyButton::StatePressed));
    QTest::mouseRelease(view.windowHandle(), Qt::LeftButton, {},
                        view.Text1->mapTo(&view, view.Text1->rect().center()));
    QVERIFY(!print->isMouseDown());
    QCOMPARE(answers.seen(), 1);
}

QTEST_MAIN(SectionViewTest)
#include "tst_section_view.moc"
