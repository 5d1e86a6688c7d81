// The main window with a well's facts, through the real commands and
// dialogs: a file's facts computed by 计 算 (values worked out by hand), a
// station not below the tie-on refused, 保 存 writing the facts record and
// 打 开 / the history reading it back, 新 建 clearing the facts, the foot's
// line naming them, the readouts' units in feet.

#include "../support/modal_answers.h"
#include "main_window_test.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

using norvessa::test::MessageSeen;
using norvessa::test::ModalAnswers;
using norvessa::test::readAndAnswerMessage;
using norvessa::test::readBytes;
using norvessa::test::writeBytes;

namespace {

// A well file with a facts record: header, the record of `fields` (the seven
// "key=value" after "facts"), then `stations`, all CR LF.
QByteArray factsFile(const QByteArray& fields, const QByteArray& stations)
{
    return "\"F-1\",\"2027/1/5\",\"op\"\r\n\"facts\"," + fields + "\r\n" + stations;
}

QByteArray fields(const QByteArray& tieOn, const QByteArray& survey = "true",
                  const QByteArray& declination = "0", const QByteArray& unit = "m",
                  const QByteArray& elevation = "")
{
    return "\"tie-on=" + tieOn + "\",\"azimuth-ref=" + survey + "\",\"declination=" + declination +
           "\",\"convergence=0\",\"to-north=true\",\"unit=" + unit + "\",\"elevation=" + elevation +
           "\"";
}

} // namespace

class WellFactsWindowTest final : public norvessa::test::MainWindowTestBase {
    Q_OBJECT

private slots:
    void initTestCase() { prepareTestCase(); }
    void init() { openWindow(); }
    void cleanup() { m_window.reset(); }

    void computedFromTheFacts_data();
    void computedFromTheFacts();
    void stationNotBelowTheTieOn_data();
    void stationNotBelowTheTieOn();
    void savedAndReadBack();
    void newWellClearsTheFacts();
    void footNamesTheFacts_data();
    void footNamesTheFacts();
    void footLineWraps();
    void unitsFollowTheWell();

private:
    // Opens `bytes` as a well file through 打 开; false when it did not open quietly.
    bool openFile(const QByteArray& bytes)
    {
        const QString path = m_dir.filePath(QStringLiteral("in.txt"));
        return writeBytes(path, bytes) && open(path) == 1;
    }
    QString readouts() const
    {
        return box("Text5")->text() + QLatin1Char('|') + box("Text7")->text() + QLatin1Char('|') +
               box("Text6")->text() + QLatin1Char('|') + box("Text8")->text();
    }

    QTemporaryDir m_dir;
};

void WellFactsWindowTest::computedFromTheFacts_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<double>("tvd");   // of the first station
    QTest::addColumn<double>("north"); // likewise
    QTest::addColumn<double>("east");
    QTest::addColumn<double>("azi");       // the first station's azimuth as computed
    QTest::addColumn<QString>("readouts"); // 最大位移|井深|最大狗腿|井深

    // Vertical at the wellhead down to 1000 m, then straight on: TVD = MD.
    QTest::newRow("vertical tie-on at 1000 m")
        << factsFile(fields("1000,0,0,1000,0,0"), "1100,0,0\r\n1200,0,0\r\n") << 1100.0 << 0.0
        << 0.0 << 0.0 << QStringLiteral("0|1100.00|0.00|1100.00");
    // Vertical from a point 30 m north and 40 m east: the positions go on from
    // it, the displacement is measured from the wellhead (3-4-5: 50 m).
    QTest::newRow("tie-on off the wellhead")
        << factsFile(fields("1000,0,0,990,30,40"), "1100,0,0\r\n") << 1090.0 << 30.0 << 40.0 << 0.0
        << QStringLiteral("50|1100.00|0.00|1100.00");
    // 3 degrees built over the 30 m from the tie-on: 10 deg/100 m, 2.50 per
    // 25 m (from the wellhead it would be 3 degrees over 1030 m, 0.07). On
    // the arc: TVD 1000 + 30 sin 3° / 3° = 1029.9863, north
    // 30 (1 - cos 3°) / 3° = 0.7852 (3° in radians, 0.0523599).
    QTest::newRow("first dogleg from the tie-on")
        << factsFile(fields("1000,0,0,1000,0,0"), "1030,3,0\r\n") << 1029.9863 << 0.7852 << 0.0
        << 0.0 << QStringLiteral("0.79|1030.00|2.50|1030.00");
    // Horizontal, magnetic 94 with a declination of -4: true 90, due east
    // along the 100 m (as typed, 94 true, it would end 6.98 m south).
    QTest::newRow("declination") << factsFile(fields("1000,90,94,1000,0,0", "magnetic", "-4"),
                                              "1100,90,94\r\n")
                                 << 1000.0 << 0.0 << 100.0 << 90.0
                                 << QStringLiteral("100|1100.00|0.00|1100.00");
}

void WellFactsWindowTest::computedFromTheFacts()
{
    QFETCH(QByteArray, file);
    QFETCH(double, tvd);
    QFETCH(double, north);
    QFETCH(double, east);
    QFETCH(double, azi);
    QFETCH(QString, readouts);
    QVERIFY(openFile(file));
    {
        ModalAnswers none;
        click("Command2");
        QCOMPARE(none.seen(), 0);
    }
    QVERIFY(!m_window->isInputError());
    const norvessa::WellData& d = m_window->wellData();
    QVERIFY(d.stationCount >= 1);
    // Within a thousandth: the program's pi is 3.14159.
    QVERIFY2(qAbs(d.tvd[0] - tvd) < 0.001, qPrintable(QString::number(d.tvd[0], 'f', 6)));
    QVERIFY2(qAbs(d.north[0] - north) < 0.001, qPrintable(QString::number(d.north[0], 'f', 6)));
    QVERIFY2(qAbs(d.east[0] - east) < 0.001, qPrintable(QString::number(d.east[0], 'f', 6)));
    QCOMPARE(d.azi[0], azi);
    QCOMPARE(this->readouts(), readouts);
    QVERIFY(d.facts == m_window->wellFacts()); // what the other windows read
}

void WellFactsWindowTest::stationNotBelowTheTieOn_data()
{
    QTest::addColumn<QByteArray>("stations");
    QTest::addColumn<QString>("message");
    QTest::newRow("at the tie-on") << QByteArray("1000,0,0\r\n1100,0,0\r\n")
                                   << QStringLiteral("输入错误：第1行有错\n井深必须大于连接点井深");
    QTest::newRow("above it") << QByteArray("999.99,0,0\r\n")
                              << QStringLiteral("输入错误：第1行有错\n井深必须大于连接点井深");
}

void WellFactsWindowTest::stationNotBelowTheTieOn()
{
    QFETCH(QByteArray, stations);
    QFETCH(QString, message);
    QVERIFY(openFile(factsFile(fields("1000,0,0,1000,0,0"), stations)));
    // 显示数据 computes first: the bad line is reported once, no list opens.
    ModalAnswers answers;
    MessageSeen seen;
    answers.expect(readAndAnswerMessage(&seen));
    QCOMPARE(clickAnswering("MyButton1", answers), 1);
    QCOMPARE(seen.text, message);
    QVERIFY(m_window->isInputError());
    QCOMPARE(readouts(), QStringLiteral("|||"));
}

void WellFactsWindowTest::savedAndReadBack()
{
    const QByteArray record = fields("1410,12,44.5,1398.25,-20.5,30", "magnetic", "-4", "m", "25");
    QVERIFY(openFile(factsFile(record, "1500,12.5,45\r\n1600,14,50.25\r\n")));
    click("Command2");
    const QString computed = readouts();
    QVERIFY(!computed.startsWith(QLatin1Char('|')));

    // Saved as the file had it: the facts record after the header, the
    // azimuths as typed (magnetic), not corrected.
    const QString saved = m_dir.filePath(QStringLiteral("saved.txt"));
    QCOMPARE(saveAs(saved), 1);
    const QByteArray expected = factsFile(record, "1500,12.5,45\r\n1600,14,50.25\r\n");
    QCOMPARE(readBytes(saved), expected);

    // 新 建, then the saved file from the history: the same facts, the same
    // readouts.
    click("Command4");
    QVERIFY(!norvessa::anyFactSet(m_window->wellFacts()));
    auto* first = m_window->findChild<QAction*>(QStringLiteral("mLastFile0"));
    QVERIFY(first);
    QCOMPARE(first->data().toString(), saved);
    {
        ModalAnswers none;
        first->trigger();
        QCOMPARE(none.seen(), 0);
    }
    const norvessa::WellFacts& f = m_window->wellFacts();
    QVERIFY(f.tieOn.has_value());
    QCOMPARE(f.tieOn->md, 1410.0);
    QCOMPARE(f.tieOn->azi, 44.5);
    QCOMPARE(f.tieOn->tvd, 1398.25);
    QCOMPARE(f.tieOn->north, -20.5);
    QCOMPARE(f.tieOn->east, 30.0);
    QVERIFY(f.north.survey == norvessa::AzimuthReference::Magnetic);
    QCOMPARE(f.north.declination, -4.0);
    QVERIFY(f.elevation.has_value());
    QCOMPARE(*f.elevation, 25.0);
    QVERIFY(!m_window->hasUnsavedChanges());
    click("Command2");
    QCOMPARE(readouts(), computed);
    // Saved again unchanged: byte for byte the same file.
    const QString again = m_dir.filePath(QStringLiteral("again.txt"));
    QCOMPARE(saveAs(again), 1);
    QCOMPARE(readBytes(again), expected);
}

void WellFactsWindowTest::newWellClearsTheFacts()
{
    QVERIFY(openFile(factsFile(fields("1000,0,0,990,30,40"), "1100,0,0\r\n")));
    QVERIFY(norvessa::anyFactSet(m_window->wellFacts()));
    click("Command4");
    QVERIFY(!norvessa::anyFactSet(m_window->wellFacts()));
    QVERIFY(!m_window->hasUnsavedChanges());

    // From the wellhead again, and saved without a facts record, exactly as
    // a well that never had facts.
    fill(QStringLiteral("W"), QStringLiteral("d"), QStringLiteral("o"), QStringLiteral("300,0,0"));
    click("Command2");
    QCOMPARE(m_window->wellData().tvd[0], 300.0);
    const QString saved = m_dir.filePath(QStringLiteral("plain.txt"));
    QCOMPARE(saveAs(saved), 1);
    QCOMPARE(readBytes(saved), QByteArray("\"W\",\"d\",\"o\"\r\n300,0,0\r\n"));
}

void WellFactsWindowTest::footNamesTheFacts_data()
{
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<QString>("line");
    QTest::newRow("tie-on and declination")
        << fields("1410,12,44.5,1398.25,-20.5,30", "magnetic", "-4")
        << QStringLiteral("连接点 1410.00 m · 磁偏角 −4.00°");
    QTest::newRow("feet and elevation")
        << fields("", "true", "0", "ft", "25") << QStringLiteral("英尺 · 补心海拔 25.00 ft");
    QTest::newRow("true survey towards grid north")
        << QByteArray("\"tie-on=\",\"azimuth-ref=true\",\"declination=0\",\"convergence=1.5\","
                      "\"to-north=grid\",\"unit=m\",\"elevation=\"")
        << QStringLiteral("收敛角 1.50° · 网格北");
}

void WellFactsWindowTest::footNamesTheFacts()
{
    QFETCH(QByteArray, record);
    QFETCH(QString, line);
    auto* foot = child<QLabel>("wellFactsLine");
    QWidget* strip = m_window->statusBar();
    // None set: no strip, the window as designed.
    QVERIFY(!strip->isVisible());
    QCOMPARE(m_window->centralWidget()->size(), QSize(338, 424));

    QVERIFY(openFile(factsFile(record, "3000,0,0\r\n")));
    QCOMPARE(foot->text(), line);
    QTRY_VERIFY(strip->isVisible());
    QVERIFY(foot->isVisible());
    // Below the client area, which keeps its designed size, and wide
    // enough for the line.
    QTRY_COMPARE(m_window->centralWidget()->size(), QSize(338, 424));
    QVERIFY(strip->geometry().top() >= m_window->centralWidget()->geometry().bottom());
    QVERIFY(foot->fontMetrics().horizontalAdvance(line) <= foot->width());

    // 新 建: no facts, no strip.
    click("Command4");
    QCOMPARE(foot->text(), QString());
    QVERIFY(!strip->isVisible());
    QTRY_COMPARE(m_window->centralWidget()->size(), QSize(338, 424));
}

void WellFactsWindowTest::footLineWraps()
{
    // Every fact at once is wider than the window: the line breaks between
    // its parts, each row fits, the strip shows every row and the client
    // area keeps its size.
    QVERIFY(openFile(factsFile(
        "\"tie-on=1410,12,44.5,1398.25,-20.5,30\",\"azimuth-ref=magnetic\",\"declination=-4\","
        "\"convergence=1.5\",\"to-north=grid\",\"unit=ft\",\"elevation=25\"",
        "3000,0,0\r\n")));
    auto* foot = child<QLabel>("wellFactsLine");
    const QString whole = QStringLiteral("连接点 1410.00 ft · 磁偏角 −4.00° · 收敛角 1.50° · "
                                         "网格北 · 英尺 · 补心海拔 25.00 ft");
    QCOMPARE(foot->accessibleName(), whole);
    QTRY_VERIFY(foot->text().contains(QLatin1Char('\n')));
    const QStringList rows = foot->text().split(QLatin1Char('\n'));
    QCOMPARE(rows.join(QStringLiteral(" · ")), whole);
    for (const QString& row : rows)
        QVERIFY2(foot->fontMetrics().horizontalAdvance(row) <= foot->contentsRect().width(),
                 qPrintable(row));
    QTRY_VERIFY(foot->height() >= rows.size() * foot->fontMetrics().height());
    QTRY_COMPARE(m_window->centralWidget()->size(), QSize(338, 424));
    QVERIFY(m_window->statusBar()->geometry().top() >=
            m_window->centralWidget()->geometry().bottom());
}

void WellFactsWindowTest::unitsFollowTheWell()
{
    // The 30 m base chosen for wells in metres.
    child<QAction>("base30")->trigger();
    QCOMPARE(child<QLabel>("Label7")->text(), QStringLiteral("°/30m"));

    // In feet: lengths in 英尺, the dogleg per 100 ft. 3 degrees built over
    // the 30 ft below a vertical tie-on at 1000 ft: 10 deg/100 ft.
    QVERIFY(openFile(factsFile(fields("1000,0,0,1000,0,0", "true", "0", "ft"), "1030,3,0\r\n")));
    for (const char* name : {"Label6", "Label8", "Label9"})
        QCOMPARE(child<QLabel>(name)->text(), QStringLiteral("英尺"));
    QCOMPARE(child<QLabel>("Label7")->text(), QStringLiteral("°/100ft"));
    QCOMPARE(box("Text6")->accessibleName(), QStringLiteral("最大狗腿(°/100ft)"));
    QVERIFY(child<QAction>("base100ft")->isVisible());
    QVERIFY(child<QAction>("base100ft")->isChecked());
    QVERIFY(!child<QAction>("base25")->isEnabled() && !child<QAction>("base30")->isEnabled());
    QVERIFY(!child<QAction>("base25")->isChecked() && !child<QAction>("base30")->isChecked());
    click("Command2");
    QCOMPARE(box("Text6")->text(), QStringLiteral("10.00"));
    QCOMPARE(box("Text8")->text(), QStringLiteral("1030.00"));
    // Every unit shows whole inside 重要数据.
    const auto* frame = child<QGroupBox>("Frame1");
    for (const char* name : {"Label6", "Label7", "Label8", "Label9"}) {
        const QLabel* label = child<QLabel>(name);
        QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->width(), name);
        QVERIFY2(label->geometry().right() <= frame->contentsRect().right(), name);
    }

    // 新 建: metres again, with the base chosen for them.
    click("Command4");
    for (const char* name : {"Label6", "Label8", "Label9"})
        QCOMPARE(child<QLabel>(name)->text(), QStringLiteral("米"));
    QCOMPARE(child<QLabel>("Label7")->text(), QStringLiteral("°/30m"));
    QVERIFY(!child<QAction>("base100ft")->isVisible());
    QVERIFY(child<QAction>("base30")->isChecked() && child<QAction>("base30")->isEnabled());
    // The same survey below the same tie-on in metres: 3 degrees per 30 m,
    // 3.00 per 30 m.
    QVERIFY(openFile(factsFile(fields("1000,0,0,1000,0,0"), "1030,3,0\r\n")));
    click("Command2");
    QCOMPARE(box("Text6")->text(), QStringLiteral("3.00"));
    child<QAction>("base25")->trigger(); // the default again for the other tests
}

QTEST_MAIN(WellFactsWindowTest)
#include "tst_well_facts.moc"
