// 显示图形 and 垂直投影 with a well whose file carries a tie-on: the main
// window hands the views the well it computed with its facts, and both
// views start the path at the tie-on (positions worked out by hand).

#include "../support/modal_answers.h"
#include "../views/plot_picture_support.h"
#include "../views/view_test_support.h"
#include "main_window_test.h"
#include "mainwin/main_window.h"
#include "views/projection_picture.h"
#include "views/projection_view.h"
#include "views/section_picture.h"
#include "views/section_view.h"

#include <QAction>
#include <QLineEdit>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

using namespace norvessa;
using norvessa::test::ModalAnswers;
using norvessa::test::writeBytes;

namespace {

// A well file whose facts record holds the tie-on at md 1000, horizontal to
// the west (incl 90, azi 270), tvd 900, north 50, east 200, and one station
// 50 m further west: at tvd 900, north 50, east 150.
const QByteArray TiedOnFile =
    "\"S-1\",\"2027/1/5\",\"op\"\r\n"
    "\"facts\",\"tie-on=1000,90,270,900,50,200\",\"azimuth-ref=true\",\"declination=0\","
    "\"convergence=0\",\"to-north=true\",\"unit=m\",\"elevation=\"\r\n"
    "1050,90,270\r\n";

// Whether the picture has a black pixel within 1.5 pixels of the plot
// point (x, y), for a window from `left` to `right` across whose top edge
// is `top` (metres, y up).
bool blackAt(const PlotPicture* picture, double left, double right, double top, double x, double y)
{
    const QImage image = test::wholePicture(picture);
    const double ratio = image.devicePixelRatio();
    const double perMetre = picture->width() * ratio / (right - left);
    const QPointF p((x - left) * perMetre, (top - y) * perMetre);
    return test::pixelsInRing(image, p, 0, 1.5 * ratio, QColor(0, 0, 0)) > 0;
}

} // namespace

class PlotCommandsTest final : public norvessa::test::MainWindowTestBase {
    Q_OBJECT
private slots:
    void initTestCase() { prepareTestCase(); }
    void init() { openWindow(); }
    void cleanup() { m_window.reset(); }
    void planViewStartsAtTieOn();
    void sectionStartsAtTieOn();

private:
    bool openTiedOn()
    {
        const QString path = m_dir.filePath(QStringLiteral("tied.txt"));
        return writeBytes(path, TiedOnFile) && open(path) == 1;
    }
    QTemporaryDir m_dir;
};

// The plan window: east 0 .. 200, north 0 .. 50 (span 200, margin 20, north
// widened by 95): -20 .. 220 across, top 145. The path from the tie-on
// (200, 50) west to the station; nothing on the line from the wellhead.
void PlotCommandsTest::planViewStartsAtTieOn()
{
    QVERIFY(openTiedOn());
    ModalAnswers answers;
    bool atTieOn = false, fromWellhead = true, beyond = true;
    answers.expect<frmZoom>([&](frmZoom* view) {
        QVERIFY(QTest::qWaitForWindowActive(view));
        QTRY_VERIFY(blackAt(view->PicZoom, -20, 220, 145, 200, 50));
        atTieOn = true;
        fromWellhead = blackAt(view->PicZoom, -20, 220, 145, 75, 25);
        beyond = blackAt(view->PicZoom, -20, 220, 145, 204, 50);
        view->close();
    });
    QCOMPARE(clickAnswering("MyButton3", answers), 1);
    QVERIFY(atTieOn);
    QVERIFY(!fromWellhead);
    QVERIFY(!beyond);
}

// The section on 90 degrees (VS = east): VS 0 .. 200, depth 0 .. 900 (span
// 900, margin 90, VS widened by 440): -440 .. 640 across, top 90. The path
// from the tie-on at VS 200, depth 900.
void PlotCommandsTest::sectionStartsAtTieOn()
{
    QVERIFY(openTiedOn());
    ModalAnswers answers;
    bool atTieOn = false, fromWellhead = true;
    answers.expect<frmSection>([&](frmSection* view) {
        QVERIFY(QTest::qWaitForWindowActive(view));
        view->Text1->setFocus();
        view->Text1->selectAll();
        QTest::keyClicks(view->Text1, QStringLiteral("90"));
        QTest::keyClick(view->Text1, Qt::Key_Return);
        QTRY_VERIFY(blackAt(view->PicSection, -440, 640, 90, 200, -900));
        atTieOn = true;
        fromWellhead = blackAt(view->PicSection, -440, 640, 90, 75, -450);
        view->close();
    });
    QAction* command = m_window->findChild<QAction*>(QStringLiteral("section"));
    QVERIFY(command);
    command->trigger();
    QCOMPARE(answers.seen(), 1);
    QVERIFY(atTieOn);
    QVERIFY(!fromWellhead);
}

QTEST_MAIN(PlotCommandsTest)
#include "tst_plot_commands.moc"
