// The main window resized and maximised: the survey box takes the room, what
// lies below it keeps to the bottom edge, the buttons and header boxes stay;
// the designed size is the smallest the window gets.

#include "main_window_test.h"
#include "widgets/twips.h"

#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QTest>

using namespace norvessa;

namespace {

// Designed places (twips) and how each control follows a bigger window.
enum Follows { Stays = 0, Right = 1, Bottom = 2, Wide = 4, Tall = 8 };
struct Designed {
    const char* name;
    QRect twips;
    int follows;
};
const Designed Controls[] = {
    {"Text2", {720, 120, 1935, 270}, Stays},
    {"Text4", {3360, 480, 975, 270}, Stays},
    {"Command4", {240, 960, 945, 300}, Stays},
    {"MyButton2", {240, 3840, 945, 300}, Stays},
    {"Text1", {1440, 840, 3495, 3255}, Wide | Tall},
    {"Label2", {1440, 4095, 1935, 255}, Bottom},
    {"Label3", {3360, 4095, 1575, 255}, Right | Bottom},
    {"Frame1", {360, 4440, 4575, 1215}, Bottom},
    {"Label1_5", {1200, 5760, 2655, 495}, Bottom},
};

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

} // namespace

class MainWindowRoomTest final : public norvessa::test::MainWindowTestBase {
    Q_OBJECT

private slots:
    void initTestCase() { prepareTestCase(); }
    void init() { openWindow(); }
    void cleanup() { m_window.reset(); }

    void resized_data();
    void resized();
    void maximised();

private:
    void checkPlaces()
    {
        const QSize growth = m_window->centralWidget()->size() - Design;
        for (const Designed& d : Controls) {
            auto* control = m_window->findChild<QWidget*>(QString::fromLatin1(d.name));
            QVERIFY2(control, d.name);
            QCOMPARE(control->geometry(), expectedAt(d, growth));
        }
    }
    // Whole lines the survey box shows.
    int visibleLines() const
    {
        return survey()->viewport()->height() / survey()->fontMetrics().lineSpacing();
    }

    // The client area as designed: 5070 x 6360 twips.
    const QSize Design{338, 424};
};

void MainWindowRoomTest::resized_data()
{
    QTest::addColumn<QSize>("client"); // the client area asked for
    QTest::addColumn<QSize>("given");  // what the window gives it
    QTest::newRow("wider and taller") << QSize(600, 700) << QSize(600, 700);
    QTest::newRow("taller only") << QSize(338, 640) << QSize(338, 640);
    QTest::newRow("smaller than designed") << QSize(200, 300) << QSize(338, 424);
}

void MainWindowRoomTest::resized()
{
    QFETCH(QSize, client);
    QFETCH(QSize, given);
    QCOMPARE(m_window->centralWidget()->size(), Design); // it starts as designed
    const int menu = m_window->menuBar()->height();
    QVERIFY(m_window->minimumSize().width() < m_window->maximumSize().width());
    QCOMPARE(m_window->minimumSize(), QSize(338, 424 + menu));
    const int linesBefore = visibleLines();

    m_window->resize(client + QSize(0, menu));
    QTRY_COMPARE(m_window->centralWidget()->size(), given);
    checkPlaces();
    if (given.height() > Design.height())
        QVERIFY2(visibleLines() > linesBefore, qPrintable(QString::number(visibleLines())));

    // Back to the designed size: every control where the design puts it.
    m_window->resize(Design + QSize(0, menu));
    QTRY_COMPARE(m_window->centralWidget()->size(), Design);
    checkPlaces();
}

void MainWindowRoomTest::maximised()
{
    const int linesBefore = visibleLines();
    m_window->showMaximized();
    QTRY_VERIFY(m_window->isMaximized());
    const QSize screen = m_window->screen()->availableGeometry().size();
    QTRY_VERIFY(m_window->width() > 338 && m_window->height() > 441);
    QVERIFY(m_window->width() <= screen.width());
    checkPlaces();
    QVERIFY(visibleLines() > linesBefore);
    m_window->showNormal();
    QTRY_COMPARE(m_window->centralWidget()->size(), Design);
    checkPlaces();
}

QTEST_MAIN(MainWindowRoomTest)
#include "tst_main_window_room.moc"
