// A whole well through the main window: a well file with a tie-on, a
// declination, an elevation, a plan and two targets opened by 打 开, and
// what the window, the station list, the report and norvessa-compute make
// of it, checked against values worked out by hand; the same well in feet.
#include "../support/modal_answers.h"
#include "main_window_test.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <utility>

#include "engine/well_facts_entry.h"
#include "mainwin/well_facts_dialog.h"
#include "views/plot_legend.h"
#include "views/projection_view.h"
#include "views/section_view.h"
#include "views/station_list_window.h"

using norvessa::FactsBox;
using norvessa::Form2;
using norvessa::frmSection;
using norvessa::frmZoom;
using norvessa::WellFactsDialog;
using norvessa::test::ModalAnswers;
using norvessa::test::readBytes;
using norvessa::test::writeBytes;

namespace {

// Straight on from a tie-on at 1000 (TVD 1000, at the wellhead) at 60
// degrees, magnetic 94 with a declination of -4: true 90, due east. Every
// 100 of measured depth adds 50 of vertical depth and 50 sqrt(3) = 86.6025
// east: TVD 1050, E 86.60 at 1100; TVD 1150, E 259.81 at 1300 (whatever the
// method, the hole is straight; the program's pi of 3.14159 moves these by
// less than 0.0001). The plan goes straight down from the tie-on: the
// nearest point of it to a station is the one at the station's vertical
// depth, the station's east away – 259.81 at 1300, the plan's measured
// depth there 1150; the vertical plan's high side is north (0), its right
// east (259.81). At TVD 1050 the hole is at E 86.6025: T1, 90 east, is 3.40
// away (due east of the hole, 90.00) inside its radius of 5; T2, 80 east,
// is 6.60 away (due west, 270.00) outside it.
QByteArray wellFile(const QByteArray& unit)
{
    return "\"W-9\",\"2027/1/5\",\"op\"\r\n"
           "\"facts\",\"tie-on=1000,60,94,1000,0,0\",\"azimuth-ref=magnetic\","
           "\"declination=-4\",\"convergence=0\",\"to-north=true\",\"unit=" +
           unit +
           "\",\"elevation=25\"\r\n"
           "\"plan\",\"1000,0,0\r\n2000,0,0\"\r\n"
           "\"target\",\"name=T1\",\"tvd=1050\",\"north=0\",\"east=90\",\"radius=5\"\r\n"
           "\"target\",\"name=T2\",\"tvd=1050\",\"north=0\",\"east=80\",\"radius=5\"\r\n"
           "1100,60,94\r\n1300,60,94\r\n";
}

struct Run {
    int exitCode = -1;
    QByteArray out;
};

Run compute(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral(NORVESSA_COMPUTE), args);
    Run r;
    if (!p.waitForFinished(60000))
        return r;
    r.exitCode = p.exitCode();
    r.out = p.readAllStandardOutput();
    return r;
}

} // namespace

class WholeWellTest final : public norvessa::test::MainWindowTestBase {
    Q_OBJECT

private slots:
    void initTestCase() { prepareTestCase(); }
    void init() { openWindow(); }
    void cleanup() { m_window.reset(); }

    void wholeWell_data();
    void wholeWell();

private:
    QTemporaryDir m_dir;
};

void WholeWellTest::wholeWell_data()
{
    QTest::addColumn<QByteArray>("unit");
    QTest::addColumn<QString>("unitName");
    QTest::addColumn<QString>("unitSymbol");
    QTest::newRow("metres") << QByteArray("m") << QStringLiteral("米") << QStringLiteral("m");
    QTest::newRow("feet") << QByteArray("ft") << QStringLiteral("英尺") << QStringLiteral("ft");
}

void WholeWellTest::wholeWell()
{
    QFETCH(QByteArray, unit);
    QFETCH(QString, unitName);
    QFETCH(QString, unitSymbol);
    const QByteArray file = wellFile(unit);
    const QString path = m_dir.filePath(QStringLiteral("whole-%1.txt").arg(QString(unit)));
    QVERIFY(writeBytes(path, file));
    QCOMPARE(open(path), 1);
    {
        ModalAnswers none;
        click("Command2");
        QCOMPARE(none.seen(), 0);
    }
    QVERIFY(!m_window->isInputError());

    // The foot and the readouts (最大位移|井深|最大狗腿|井深): no dogleg
    // anywhere, the first station holding the largest.
    QCOMPARE(child<QLabel>("designFoot")->text(),
             QStringLiteral("最大距设计 259.81 %1（井深 1300.00）").arg(unitName));
    QCOMPARE(box("Text5")->text() + QLatin1Char('|') + box("Text7")->text() + QLatin1Char('|') +
                 box("Text6")->text() + QLatin1Char('|') + box("Text8")->text(),
             QStringLiteral("259.81|1300.00|0.00|1100.00"));

    // 显示数据: 序号 井深 井斜 方位 方位(修正) 垂深 南北 东西 位移 闭合方位 投影位移
    // 狗腿 海拔垂深 (25 above the datum: 25 - TVD) 造斜率 方位变化率 设计井深
    // 距设计 上下偏差 左右偏差; the projection azimuth is 0 (north), the hole
    // runs east: 投影位移 0.
    const QStringList expectedLines = {
        QStringLiteral("1 1100.00 60.00 94.00 90.00 1050.00 0.00 86.60 86.60 90.00 0.00 0.00 "
                       "-1025.00 0.00 0.00 1050.00 86.60 0.00 86.60"),
        QStringLiteral("2 1300.00 60.00 94.00 90.00 1150.00 0.00 259.81 259.81 90.00 0.00 0.00 "
                       "-1125.00 0.00 0.00 1150.00 259.81 0.00 259.81")};
    {
        QStringList lines;
        ModalAnswers answers;
        answers.expect<Form2>([&](Form2* list) {
            for (int row = 0; row < list->List1->model()->rowCount(); ++row)
                lines << list->List1->model()->index(row, 0).data().toString().simplified();
            list->close();
        });
        QCOMPARE(clickAnswering("MyButton1", answers), 1);
        QCOMPARE(lines, expectedLines);
    }
    // norvessa-compute --columns all gives the same fields.
    {
        const Run all = compute(
            {QStringLiteral("--well"), path, QStringLiteral("--columns"), QStringLiteral("all")});
        QCOMPARE(all.exitCode, 0);
        QList<QByteArray> rows = all.out.trimmed().split('\n');
        QCOMPARE(rows.size(), 3);
        const QList<QByteArray> names = rows.takeFirst().split(',');
        // The list's order of the CSV's columns (in feet they end in _ft).
        const char* order[] = {
            "station",    "md",    "incl",         "azi",         "azi_corrected",     "tvd",
            "north",      "east",  "displacement", "closure_azi", "proj_displacement", "dogleg",
            "tvd_subsea", "build", "turn",         "plan_md",     "to_plan",           "high_side",
            "right_side"};
        for (int r = 0; r < rows.size(); ++r) {
            const QList<QByteArray> fields = rows[r].split(',');
            QStringList line;
            for (const char* name : order) {
                qsizetype at = -1;
                for (qsizetype c = 0; c < names.size() && at < 0; ++c)
                    if (names[c] == name || names[c].startsWith(QByteArray(name) + '_'))
                        at = c;
                QVERIFY2(at >= 0, name);
                line << QString::fromUtf8(fields.value(at));
            }
            QCOMPARE(line.join(QLatin1Char(' ')), expectedLines[r]);
        }
    }

    // 显示图形 and 垂直投影 name both paths in their legends.
    {
        QStringList legends;
        {
            ModalAnswers answers;
            answers.expect<frmZoom>([&](frmZoom* view) {
                QTRY_VERIFY(view->Legend->isVisible());
                legends << view->Legend->actualName->text() + view->Legend->planName->text();
                view->close();
            });
            QCOMPARE(clickAnswering("MyButton3", answers), 1);
        }
        {
            ModalAnswers answers;
            answers.expect<frmSection>([&](frmSection* view) {
                QTRY_VERIFY(view->Legend->isVisible());
                legends << view->Legend->actualName->text() + view->Legend->planName->text();
                view->close();
            });
            child<QAction>("section")->trigger();
            QCOMPARE(answers.seen(), 1);
        }
        QCOMPARE(legends, QStringList(2, QStringLiteral("实钻轨道设计轨道")));
    }

    // The data table report's survey facts, read from the preview's PDF.
    if (!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
        const QString pdf = m_dir.filePath(QStringLiteral("whole-%1.pdf").arg(QString(unit)));
        ModalAnswers answers;
        answers.expect([&](QWidget* preview) {
            QAction* save = nullptr;
            for (QAction* action : preview->findChildren<QAction*>())
                if (action->objectName() == QLatin1String("savePdf"))
                    save = action;
            if (save)
                save->trigger();
            preview->close();
            QVERIFY(save);
        });
        answers.expect<QFileDialog>(
            [&](QFileDialog* dialog) { norvessa::test::chooseInFileDialog(dialog, pdf); });
        QCOMPARE(clickAnswering("MyButton6", answers), 2);
        QProcess p;
        p.start(QStringLiteral("pdftotext"),
                {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
        QVERIFY(p.waitForFinished(60000));
        QString text = QString::fromUtf8(p.readAllStandardOutput());
        text.remove(QRegularExpression(QStringLiteral("\\s")));
        for (const QString& line :
             {QStringLiteral("补心海拔:25.00%1").arg(unitSymbol),
              QStringLiteral("最大距设计:259.81%1(井深1300.00%1)").arg(unitSymbol),
              QStringLiteral("靶点T1:靶心距3.40%1,靶半径5.00%1,中靶").arg(unitSymbol),
              QStringLiteral("靶点T2:靶心距6.60%1,靶半径5.00%1,未中靶").arg(unitSymbol)})
            QVERIFY2(text.contains(line), qPrintable(line + QLatin1Char('\n') + text));
    }

    // 保 存 writes the file as it was read.
    const QString again = m_dir.filePath(QStringLiteral("again-%1.txt").arg(QString(unit)));
    QCOMPARE(saveAs(again), 1);
    QCOMPARE(readBytes(again), file);

    // norvessa-compute gives the same figures for the same file.
    const Run summary = compute({QStringLiteral("--well"), path, QStringLiteral("--summary")});
    QCOMPARE(summary.exitCode, 0);
    const QByteArray ending = "max_to_plan: 259.81\nmax_to_plan_md: 1300.00\n\n"
                              "靶点,垂深,南北,东西,靶半径,靶心距,方位,结果\n"
                              "T1,1050.00,0.00,90.00,5.00,3.40,90.00,中靶\n"
                              "T2,1050.00,0.00,80.00,5.00,6.60,270.00,未中靶\n";
    QVERIFY2(summary.out.endsWith(ending), summary.out.constData());

    // The tie-on moved 30 north and 40 east in 井信息…: the hole and the plan,
    // which starts at the tie-on, move with it, so the hole's distances from
    // the plan stay; the displacement from the wellhead is now
    // sqrt(30^2 + 299.81^2) = 301.30, and at TVD 1050 the hole stands at
    // N 30, E 126.6025: T1 is sqrt(30^2 + 36.6025^2) = 47.33 away in the
    // direction 180 + atan(36.6025 / 30) = 230.66, missed; T2
    // sqrt(30^2 + 46.6025^2) = 55.42 away, 237.23.
    {
        ModalAnswers answers;
        answers.expect<WellFactsDialog>([](WellFactsDialog* d) {
            for (const auto& [which, text] :
                 {std::pair{FactsBox::TieOnNorth, QStringLiteral("30")},
                  std::pair{FactsBox::TieOnEast, QStringLiteral("40")}}) {
                QLineEdit* entry = d->box(which);
                entry->setFocus();
                entry->selectAll();
                QTest::keyClicks(entry, text);
            }
            QTest::mouseClick(d->MyButton1, Qt::LeftButton);
            QVERIFY(!d->isVisible());
        });
        child<QAction>("wellFacts")->trigger();
        QCOMPARE(answers.seen(), 1);
        QVERIFY(answers.allAnswered() && answers.unexpected() == 0);
    }
    QCOMPARE(m_window->wellDesign().plan.tieOn.north, 30.0);
    QCOMPARE(m_window->wellDesign().plan.tieOn.east, 40.0);
    QCOMPARE(child<QLabel>("designFoot")->text(),
             QStringLiteral("最大距设计 259.81 %1（井深 1300.00）").arg(unitName));
    QCOMPARE(box("Text5")->text(), QStringLiteral("301.3"));
    // Within a thousandth: the program's pi is 3.14159, so due east runs a
    // little north.
    QVERIFY(qAbs(m_window->wellData().north[0] - 30.0) < 1e-3);
    const QString moved = m_dir.filePath(QStringLiteral("moved-%1.txt").arg(QString(unit)));
    QCOMPARE(saveAs(moved), 1);
    QByteArray movedFile = file;
    movedFile.replace("tie-on=1000,60,94,1000,0,0", "tie-on=1000,60,94,1000,30,40");
    QCOMPARE(readBytes(moved), movedFile);
    const Run after = compute({QStringLiteral("--well"), moved, QStringLiteral("--summary")});
    QCOMPARE(after.exitCode, 0);
    const QByteArray afterEnding = "max_to_plan: 259.81\nmax_to_plan_md: 1300.00\n\n"
                                   "靶点,垂深,南北,东西,靶半径,靶心距,方位,结果\n"
                                   "T1,1050.00,0.00,90.00,5.00,47.33,230.66,未中靶\n"
                                   "T2,1050.00,0.00,80.00,5.00,55.42,237.23,未中靶\n";
    QVERIFY2(after.out.endsWith(afterEnding), after.out.constData());
}

QTEST_MAIN(WholeWellTest)
#include "tst_whole_well.moc"
