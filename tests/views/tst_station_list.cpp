// The station list: its line format, its rebuilding and its header box.
#include "views/station_list_window.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QLineEdit>
#include <QProcess>
#include <QScreen>
#include <QScrollBar>
#include <QSizeGrip>
#include <QStyle>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include "../support/required_fonts.h"
#include "engine/computation.h"
#include "engine/facts_computation.h"
#include "engine/well_design.h"
#include "reports/print_preview.h"
#include "view_test_support.h"
#include "views/station_line.h"
#include "views/station_list_model.h"
#include "widgets/fonts.h"
#include "widgets/my_button.h"
#include "widgets/twips.h"

using namespace norvessa;
using norvessa::test::ModalAnswers;
using norvessa::test::Station;

namespace {

// The header box's titles; the blanks between them depend on the face
// (headerTitlesOverFields).
const QString Titles =
    QStringLiteral("序号 井深 井斜 方位 垂深 南北 东西 位移 闭合方位 投影位移 狗腿");

const QString Header = QStringLiteral("序号         井深         井斜         方位         垂深"
                                      "         南北         东西         位移     闭合方位"
                                      "     投影位移         狗腿");

// A tie-on at 1000 m (10 degrees, typed 90, tvd 990) and stations typed 90,
// 354 and 14 from magnetic north with a declination of -4 (86, 350 and 10
// towards true north), an elevation of 25, the dogleg per 30 m. Station 1 by
// hand: build 10 degrees over 30 m, +10.00 per 30 m, turn 0; the turns after
// it 86 -> 350 the short way, -96.00, and 350 -> 10 across north, +20.00; tvd
// 990 + 180 * 30 (sin 20 - sin 10) / P / 10 = 1018.94 (P = 3.14159) and so
// 海拔垂深 25 - 1018.94 = -993.94; north and east 30 (cos, sin 86) 180
// (cos 10 - cos 20) / P / 10 = 0.54, 7.74, displacement 7.75 along 86.
constexpr const char* FactsSurvey = "1030,20,90\r\n1060,20,354\r\n1090,20,14";

WellFacts tiedMagneticFacts()
{
    WellFacts facts;
    facts.tieOn = TieOn{1000, 10, 90, 990, 0, 0};
    facts.north.survey = AzimuthReference::Magnetic;
    facts.north.declination = -4;
    facts.elevation = 25;
    return facts;
}

WellData computedWithFacts(const std::string& survey, const WellFacts& facts,
                           DoglegBase base = DoglegBase::Per30m)
{
    WellData data;
    data.doglegBase = base;
    CalculationState state;
    const ComputeResult result = computeWithFacts(data, state, survey, "L", facts);
    if (result.outcome != Outcome::Completed)
        qFatal("the survey did not compute: %s", result.message.c_str());
    return data;
}

// A straight horizontal plan due north at 100 m, and a hole parallel to it
// from a tie-on 3 m higher and 4 m to the right (east): at its stations 距设计
// 5, 上下偏差 +3, 左右偏差 +4, the plan's md the station's.
WellDesign northPlan()
{
    WellDesign design;
    design.planText = "0,90,0\r\n1000,90,0";
    if (!readPlan(design.planText, TieOn{0, 90, 0, 100, 0, 0}, design.plan).ok)
        qFatal("the plan did not read");
    return design;
}

WellData parallelHole()
{
    WellFacts facts;
    facts.tieOn = TieOn{0, 90, 0, 97, 0, 4};
    return computedWithFacts("500,90,0\r\n1000,90,0", facts, DoglegBase::Per25m);
}

// Shows the window as its opener would, without blocking the test.
void showActive(QWidget& window)
{
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
}

} // namespace

class StationListTest final : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void stationLine_data();
    void stationLine();
    void headerText();
    void headerTitlesOverFields_data();
    void headerTitlesOverFields();
    void factsColumns();
    void lengthTitlesInFeet();
    void printedWithTheDesign();
    void planColumns();
    void linesFromComputedSurvey();
    void showsHeaderAndStations_data();
    void showsHeaderAndStations();
    void windowChrome();
    void fixedPitchFontRendersHeader();
    void rebuiltAfterPreview();
    void headerSwallowsTyping();
    void headerClickFocusesList();
    void exitCloses();
    void hundredThousandStations_data();
    void hundredThousandStations();
    void gripDragsBigger();
};

void StationListTest::initTestCase()
{
    const QString missing = test::missingFonts();
    QVERIFY2(missing.isEmpty(), qPrintable(missing));
    installFontSubstitutions();
}

void StationListTest::stationLine_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<double>("md");
    QTest::addColumn<double>("incl");
    QTest::addColumn<double>("azi");
    QTest::addColumn<double>("tvd");
    QTest::addColumn<QString>("expected");

    QTest::newRow("first station") << 0 << 300.0 << 1.5 << 345.56 << 299.97
                                   << "   1       300.00         1.50       345.56       299.97";
    QTest::newRow("station 10") << 9 << 1250.0 << 12.0 << 0.0 << 1201.5
                                << "  10      1250.00        12.00         0.00      1201.50";
    QTest::newRow("station 100") << 99 << 5000.25 << 90.0 << 359.99 << 2000.0
                                 << " 100      5000.25        90.00       359.99      2000.00";
    QTest::newRow("negative values") << 1 << 10.0 << -3.2 << -120.5 << -0.25
                                     << "   2        10.00        -3.20      -120.50        -0.25";
    // 14 characters in a 13-character field: written whole, the line grows;
    // exactly 13 characters take no blank.
    QTest::newRow("longer than its field")
        << 2 << 12345678901.5 << 0.0 << 0.0 << 1234567890.12
        << "   312345678901.50         0.00         0.001234567890.12";
}

void StationListTest::stationLine()
{
    QFETCH(int, index);
    QFETCH(double, md);
    QFETCH(double, incl);
    QFETCH(double, azi);
    QFETCH(double, tvd);
    QFETCH(QString, expected);

    const std::vector<Station> before(static_cast<std::size_t>(index), Station{});
    std::vector<Station> stations = before;
    stations.push_back({md, incl, azi, tvd, 0, 0});
    const WellData well = test::wellOf(stations);
    const QString line = QString::fromStdString(norvessa::stationLine(well, index));
    QCOMPARE(line, expected);
    if (QByteArray(QTest::currentDataTag()) != "longer than its field")
        QCOMPARE(line.size(), 56);
}

void StationListTest::headerText()
{
    // Nine blanks before every two-character title after the first, five
    // before a four-character one: counting a Chinese character as two
    // columns, the titles end at columns 4, 17, 30, ... 134, where the fields
    // of a list line end.
    QCOMPARE(QString::fromStdString(stationListHeader()), Header);
    // A running number beyond four digits keeps every digit.
    QCOMPARE(QString::fromStdString(norvessa::stationLine("12345", "1.00", "2.00", "3.00", "4.00")),
             QStringLiteral("12345         1.00         2.00         3.00         4.00"));
}

// The four-station example survey through the engine: the vertical depths
// are those of the example table (299.97, 399.82, 796.13, 1281.93).
void StationListTest::linesFromComputedSurvey()
{
    WellData well;
    CalculationState state;
    const ComputeResult result =
        js(well, state, "300,1.5,345.56\r\n400,4.5,245.56\r\n800,10.67,123\r\n1300,16.5,89", "X1");
    QCOMPARE(result.outcome, Outcome::Completed);
    QCOMPARE(well.stationCount, 4);
    const QStringList expected = {
        QStringLiteral("   1       300.00         1.50       345.56       299.97"),
        QStringLiteral("   2       400.00         4.50       245.56       399.82"),
        QStringLiteral("   3       800.00        10.67       123.00       796.13"),
        QStringLiteral("   4      1300.00        16.50        89.00      1281.93"),
    };
    for (int i = 0; i < 4; ++i) {
        const QString line = QString::fromStdString(norvessa::stationLine(well, i));
        QCOMPARE(line, expected.at(i));
        QCOMPARE(line.size(), 56);
    }
    // The whole list line goes on with north, east, displacement, closure
    // azimuth, projected displacement and dogleg per 25 m, as the example
    // table has them.
    QCOMPARE(QString::fromStdString(stationListLine(well, 0)),
             expected.at(0) + QStringLiteral("         3.80        -0.98         3.93       345.56"
                                             "         3.80         0.13"));
    QCOMPARE(QString::fromStdString(stationListLine(well, 3)),
             expected.at(3) + QStringLiteral("       -69.25       102.84       123.99       123.95"
                                             "       -69.25         0.49"));
    QCOMPARE(int(ListLineWidth), 134);
}

// Each title of the header box stands over its field of the station lines as
// the window draws them: the title's x range, from the box's own text origin
// (its caret at 0) and the widths of the header's characters before it, lies
// inside the field's, from the list's text origin and the width of the
// line's characters before the field. The list is wider than the window: the
// header keeps over the fields when the list is scrolled to its right end.
// With facts and a plan the fields are those of every well, 方位(修正)
// beside 方位 and the added ones after 狗腿, each 13 characters or, for a
// title of more columns, as many as it takes and one.
void StationListTest::headerTitlesOverFields_data()
{
    QTest::addColumn<bool>("factsAndPlan");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QList<int>>("widths");
    QTest::addColumn<int>("firstTitleAtTheEnd"); // the first checked when scrolled right
    QTest::newRow("plain") << false
                           << QStringList{"序号", "井深", "井斜",     "方位",     "垂深", "南北",
                                          "东西", "位移", "闭合方位", "投影位移", "狗腿"}
                           << QList<int>{4, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13} << 5;
    QTest::newRow("facts and plan")
        << true
        << QStringList{"序号",     "井深",   "井斜",     "方位",          "方位(修正)",
                       "垂深",     "南北",   "东西",     "位移",          "闭合方位",
                       "投影位移", "狗腿",   "海拔垂深", "造斜率(°/30m)", "方位变化率(°/30m)",
                       "设计井深", "距设计", "上下偏差", "左右偏差"}
        << QList<int>{4, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 14, 18, 13, 13, 13, 13}
        << 14;
}

void StationListTest::headerTitlesOverFields()
{
    QFETCH(bool, factsAndPlan);
    QFETCH(QStringList, titles);
    QFETCH(QList<int>, widths);
    QFETCH(int, firstTitleAtTheEnd);
    WellData well = factsAndPlan ? computedWithFacts(FactsSurvey, tiedMagneticFacts())
                                 : test::wellOf({{300, 1.5, 345.56, 299.97, 0, 0}});
    WellDesign design;
    if (factsAndPlan)
        QVERIFY(readPlan("0,0,0\r\n2000,0,0", TieOn{}, design.plan).ok);
    Form2 form(well, design);
    showActive(form);
    const QString header = form.Text10->text();
    const QString line = form.List1->model()->index(0, 0).data().toString();
    QCOMPARE(header.simplified(), titles.join(QLatin1Char(' ')));
    int lineWidth = 0;
    for (int w : widths)
        lineWidth += w;
    QCOMPARE(line.size(), lineWidth);

    const QFontMetricsF headerMetrics(form.Text10->font());
    const auto headerX = [&](int index) {
        form.Text10->setCursorPosition(0);
        const QRectF caret = form.Text10->inputMethodQuery(Qt::ImCursorRectangle).toRectF();
        return form.Text10->mapTo(&form, QPointF(caret.center().x(), 0)).x() +
               headerMetrics.horizontalAdvance(header.left(index));
    };
    // Item views draw their text one focus-frame margin and a pixel in.
    const int textMargin =
        form.List1->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, form.List1) + 1;
    const QFontMetricsF metrics(form.List1->font());
    const auto lineX = [&](int column) {
        const QRect item = form.List1->visualRect(form.List1->model()->index(0, 0));
        const double origin =
            form.List1->viewport()->mapTo(&form, QPoint(item.left() + textMargin, 0)).x();
        return origin + metrics.horizontalAdvance(line.left(column));
    };

    const auto check = [&](int firstTitle) {
        int at = 0;
        int fieldStart = 0;
        for (int k = 0; k < titles.size(); ++k) {
            at = header.indexOf(titles.at(k), at);
            QVERIFY(at >= 0);
            const int fieldEnd = fieldStart + widths.at(k);
            const double left = headerX(at);
            const double right = headerX(at + int(titles.at(k).size()));
            at += int(titles.at(k).size());
            const int start = fieldStart;
            fieldStart = fieldEnd;
            if (k < firstTitle)
                continue;
            // The two boxes start their text a pixel or two apart.
            QVERIFY2(left >= lineX(start) - 3 && right <= lineX(fieldEnd) + 3,
                     qPrintable(QStringLiteral("%1 spans %2..%3, its field %4..%5")
                                    .arg(titles.at(k))
                                    .arg(left)
                                    .arg(right)
                                    .arg(lineX(start))
                                    .arg(lineX(fieldEnd))));
        }
    };
    check(0);
    QScrollBar* across = form.List1->horizontalScrollBar();
    QVERIFY(across->maximum() > 0);
    QVERIFY(across->isVisible());
    across->setValue(across->maximum());
    check(firstTitleAtTheEnd);
    // The last title is in view, at the right end of the header box.
    const double lastRight = headerX(int(header.size()));
    QVERIFY(lastRight <= form.Text10->mapTo(&form, QPoint(form.Text10->width(), 0)).x());
    QVERIFY(lastRight > form.Text10->mapTo(&form, QPoint(form.Text10->width() / 2, 0)).x());
}

// The hand-worked well above, line by line: 方位 as typed, 方位(修正) as
// computed, then after 狗腿 海拔垂深 and the rates per 30 m.
void StationListTest::factsColumns()
{
    WellData well = computedWithFacts(FactsSurvey, tiedMagneticFacts());
    Form2 form(well);
    showActive(form);
    QCOMPARE(form.Text10->text().simplified(),
             QStringLiteral("序号 井深 井斜 方位 方位(修正) 垂深 南北 东西 位移 闭合方位 投影位移 "
                            "狗腿 海拔垂深 造斜率(°/30m) 方位变化率(°/30m)"));
    const auto line = [&form](int row) {
        return form.List1->model()->index(row, 0).data().toString();
    };
    // 4 + 12 * 13 + 14 + 18 characters: the rate fields take the columns of
    // their titles and a blank.
    QCOMPARE(line(0),
             QStringLiteral("   1      1030.00        20.00        90.00        86.00      1018.94"
                            "         0.54         7.74         7.75        86.00         0.54"
                            "        10.00      -993.94         10.00              0.00"));
    const QStringList second = line(1).simplified().split(QLatin1Char(' '));
    QCOMPARE(second.mid(3, 2), (QStringList{"354.00", "350.00"}));
    QCOMPARE(second.last(), QStringLiteral("-96.00"));
    const QStringList third = line(2).simplified().split(QLatin1Char(' '));
    QCOMPARE(third.mid(3, 2), (QStringList{"14.00", "10.00"}));
    QCOMPARE(third.last(), QStringLiteral("20.00"));
}

// In feet every length's title names the unit, and the rates are per 100 ft.
void StationListTest::lengthTitlesInFeet()
{
    WellFacts facts;
    facts.unit = DepthUnit::Feet;
    facts.elevation = 80;
    WellData well = computedWithFacts("1000,0,0\r\n1100,3,45", facts);
    Form2 form(well);
    showActive(form);
    QCOMPARE(form.Text10->text().simplified(),
             QStringLiteral("序号 井深(英尺) 井斜 方位 垂深(英尺) 南北(英尺) 东西(英尺) 位移(英尺) "
                            "闭合方位 投影位移(英尺) 狗腿 海拔垂深(英尺) 造斜率(°/100ft) "
                            "方位变化率(°/100ft)"));
    // 3 degrees over 100 ft: +3.00 per 100 ft; 1000 ft down, 80 - 1000 = -920.
    const QStringList first =
        form.List1->model()->index(0, 0).data().toString().simplified().split(QLatin1Char(' '));
    QCOMPARE(first.mid(first.size() - 3), (QStringList{"-920.00", "0.00", "0.00"}));
    const QStringList second =
        form.List1->model()->index(1, 0).data().toString().simplified().split(QLatin1Char(' '));
    QCOMPARE(second.mid(second.size() - 2), (QStringList{"3.00", "0.00"}));
}

void StationListTest::planColumns()
{
    WellData well = parallelHole();
    const WellDesign design = northPlan();
    Form2 form(well, design);
    showActive(form);
    QVERIFY2(form.Text10->text().simplified().endsWith(
                 QStringLiteral("狗腿 造斜率(°/25m) 方位变化率(°/25m) 设计井深 距设计 上下偏差 "
                                "左右偏差")),
             qPrintable(form.Text10->text()));
    const QStringList expected = {QStringLiteral("500.00 5.00 3.00 4.00"),
                                  QStringLiteral("1000.00 5.00 3.00 4.00")};
    for (int row = 0; row < 2; ++row) {
        const QString line = form.List1->model()->index(row, 0).data().toString().simplified();
        QVERIFY2(line.endsWith(expected.at(row)), qPrintable(line));
    }
    // The same well without its design has none of the plan's columns.
    Form2 bare(well);
    showActive(bare);
    QVERIFY(!bare.Text10->text().contains(QStringLiteral("距设计")));
}

// 打印 reports the well with the design the list was given: the preview's
// PDF names the largest distance from the plan, 5 m (3 m high, 4 m right)
// at every station of the parallel hole.
void StationListTest::printedWithTheDesign()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("poppler-utils (pdftotext) is not installed");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString pdf = dir.filePath(QStringLiteral("list.pdf"));
    WellData well = parallelHole();
    const WellDesign design = northPlan();
    Form2 form(well, design);
    showActive(form);

    ModalAnswers answers;
    answers.expect<yl>([&](yl* preview) {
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
    QTest::mouseClick(form.MyButton5, Qt::LeftButton);
    QCOMPARE(answers.seen(), 2);
    QVERIFY(QFileInfo::exists(pdf));

    QProcess text;
    text.start(QStringLiteral("pdftotext"),
               {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    QVERIFY(text.waitForFinished(60000));
    QCOMPARE(text.exitCode(), 0);
    QString words = QString::fromUtf8(text.readAllStandardOutput());
    words.remove(QRegularExpression(QStringLiteral("\\s")));
    QVERIFY2(words.contains(QStringLiteral("最大距设计:5.00m(井深")), qPrintable(words));
}

void StationListTest::showsHeaderAndStations_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("empty survey") << 0 << QStringList();
    QTest::newRow("three stations")
        << 3
        << QStringList{QStringLiteral("   1       100.00         0.00         0.00        99.00"),
                       QStringLiteral("   2       200.00         1.00        10.00       198.00"),
                       QStringLiteral("   3       300.00         2.00        20.00       297.00")};
}

void StationListTest::showsHeaderAndStations()
{
    QFETCH(int, count);
    QFETCH(QStringList, lines);
    std::vector<Station> stations;
    for (int i = 0; i < count; ++i)
        stations.push_back({100.0 * (i + 1), 1.0 * i, 10.0 * i, 99.0 * (i + 1), 0, 0});
    WellData well = test::wellOf(stations);
    Form2 form(well);
    showActive(form);

    QCOMPARE(form.Text10->text().simplified(), Titles);
    QCOMPARE(form.List1->model()->rowCount(), count);
    for (int i = 0; i < count; ++i) {
        const QString line = form.List1->model()->index(i, 0).data().toString();
        QCOMPARE(line.left(56), lines.at(i));
        QCOMPARE(line.size(), 134);
    }
}

void StationListTest::windowChrome()
{
    WellData well;
    Form2 form(well);
    QVERIFY(form.windowFlags().testFlag(Qt::FramelessWindowHint));
    QCOMPARE(form.windowFlags() & Qt::WindowType_Mask, Qt::Tool); // out of the task bar
    QCOMPARE(form.windowTitle(), QStringLiteral("显示数据"));
    QVERIFY(!form.windowIcon().isNull());
    QCOMPARE(form.size(), QSize(579, 437)); // 8685 x 6555 twips
    QVERIFY(form.findChild<QWidget*>(QStringLiteral("MicTitleBar1")));
    QCOMPARE(form.palette().color(QPalette::Window), QColor(192, 255, 255));
    QCOMPARE(form.MyButton5->text(), QStringLiteral("打印"));
    QCOMPARE(form.MyButton1->text(), QStringLiteral("退出"));
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY(qAbs(form.geometry().center().x() - screen.center().x()) <= 1);
    QVERIFY(qAbs(form.geometry().center().y() - screen.center().y()) <= 1);
}

// Fields line up only if digits, point, minus and blank share one width; the
// Chinese titles must still be drawn (from a fallback face) in the header.
void StationListTest::fixedPitchFontRendersHeader()
{
    WellData well;
    Form2 form(well);
    showActive(form);
    const QFontMetrics metrics(form.List1->font());
    for (const QChar c : {QChar(u'-'), QChar(u'.'), QChar(u' '), QChar(u'8')})
        QCOMPARE(metrics.horizontalAdvance(c), metrics.horizontalAdvance(QChar(u'0')));

    const QImage header = form.Text10->grab().toImage();
    int redPixels = 0;
    for (int y = 0; y < header.height(); ++y)
        for (int x = 0; x < header.width(); ++x) {
            const QColor c = header.pixelColor(x, y);
            redPixels += c.red() > 150 && c.green() < 100 && c.blue() < 100;
        }
    QVERIFY2(redPixels > 50, qPrintable(QString::number(redPixels)));
}

// "打印" opens the preview of the data table: 45 stations make two table
// pages (the plot has one) and no red (the plot's axes are red). The list is
// built again from the store when the preview closes; the test changes the
// store behind the preview to see that.
void StationListTest::rebuiltAfterPreview()
{
    std::vector<Station> stations = {{300, 1.5, 345.56, 299.97, 0, 0}};
    for (int i = 1; i < 45; ++i)
        stations.push_back({300.0 + 10 * i, 1.5, 345.56, 300.0 + 10 * i, 0, 0});
    WellData well = test::wellOf(stations);
    well.reportMode = 1;
    Form2 form(well);
    showActive(form);
    QCOMPARE(form.List1->model()->rowCount(), 45);

    ModalAnswers answers;
    int modeInPreview = -1;
    int pagesShown = -1;
    int redOnPage1 = -1;
    answers.expect<yl>([&](yl* preview) {
        modeInPreview = well.reportMode;
        pagesShown = preview->imageCount();
        redOnPage1 = test::redPixels(preview->pageImage(1));
        well.stationCount = 1;
        well.md[0] = 123.0;
        preview->close();
    });
    QTest::mouseClick(form.MyButton5, Qt::LeftButton);
    QCOMPARE(answers.seen(), 1);
    QCOMPARE(modeInPreview, 0);
    QCOMPARE(pagesShown, 2);
    QCOMPARE(redOnPage1, 0);
    QTRY_COMPARE(form.List1->model()->rowCount(), 1);
    QCOMPARE(form.List1->model()->index(0, 0).data().toString().left(56),
             QStringLiteral("   1       123.00         1.50       345.56       299.97"));
    QCOMPARE(form.Text10->text().simplified(), Titles);
}

void StationListTest::headerSwallowsTyping()
{
    WellData well;
    Form2 form(well);
    showActive(form);
    const QString header = form.Text10->text();
    form.Text10->setFocus();
    form.Text10->setCursorPosition(4);

    QTest::keyClicks(form.Text10, QStringLiteral("abc 12"));
    QTest::keyClick(form.Text10, Qt::Key_Backspace);
    QTest::keyClick(form.Text10, Qt::Key_Delete);
    QTest::keyClick(form.Text10, Qt::Key_End);
    QTest::keyClick(form.Text10, Qt::Key_Backspace);
    QTest::sendKeyEvent(QTest::KeyAction::Click, form.Text10, Qt::Key_unknown, QStringLiteral("中"),
                        Qt::NoModifier);
    QGuiApplication::clipboard()->setText(QStringLiteral("pasted"));
    QTest::keyClick(form.Text10, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(form.Text10, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(form.Text10->text(), header);
}

void StationListTest::headerClickFocusesList()
{
    WellData well = test::wellOf({{300, 1.5, 345.56, 299.97, 0, 0}});
    Form2 form(well);
    showActive(form);
    QTest::mouseClick(form.Text10, Qt::LeftButton, Qt::NoModifier, QPoint(20, 5));
    QTRY_COMPARE(QApplication::focusWidget(), form.List1);
    QTest::mouseDClick(form.Text10, Qt::LeftButton, Qt::NoModifier, QPoint(20, 5));
    QCOMPARE(QApplication::focusWidget(), form.List1);
    QVERIFY(form.Text10->selectedText().isEmpty());
}

// "退出" closes the window and nothing else: no preview opens and the report
// choice stays the plot's (1), which "打印" would have set to 0.
void StationListTest::exitCloses()
{
    WellData well = test::wellOf({{300, 1.5, 345.56, 299.97, 0, 0}});
    well.reportMode = 1;
    Form2 form(well);
    ModalAnswers answers;
    answers.ignore(&form);
    QTimer::singleShot(0, &form, [&form] { QTest::mouseClick(form.MyButton1, Qt::LeftButton); });
    form.exec();
    QVERIFY(!form.isVisible());
    QCOMPARE(answers.seen(), 0);
    QCOMPARE(well.reportMode, 1);
}

// A survey of 100,000 stations: the list has a row for each, but the model
// makes only the lines the window shows, at the top and after a jump to the
// end; copying all of them puts every row on the clipboard. Likewise with an
// elevation of 25 m and a vertical plan the hole follows, whose deviations
// are worked out once for the list.
void StationListTest::hundredThousandStations_data()
{
    QTest::addColumn<bool>("factsAndPlan");
    QTest::addColumn<QString>("lastRowEnd");
    QTest::newRow("plain") << false << QString();
    QTest::newRow("facts and plan")
        << true << QStringLiteral("\t-999975.00\t0.00\t0.00\t1000000.00\t0.00\t0.00\t0.00");
}

void StationListTest::hundredThousandStations()
{
    QFETCH(bool, factsAndPlan);
    QFETCH(QString, lastRowEnd);
    std::string text;
    for (int k = 1; k <= 100'000; ++k)
        text += std::to_string(10 * k) + ",0,0\r\n";
    WellData well;
    CalculationState state;
    WellFacts facts;
    if (factsAndPlan)
        facts.elevation = 25;
    QCOMPARE(computeWithFacts(well, state, text, "H", facts).outcome, Outcome::Completed);
    WellDesign design;
    if (factsAndPlan)
        QVERIFY(readPlan("0,0,0\r\n1000000,0,0", TieOn{}, design.plan).ok);
    Form2 form(well, design);
    showActive(form);
    QAbstractItemModel* model = form.List1->model();
    QCOMPARE(model->rowCount(), 100'000);
    const int shown = form.List1->viewport()->height() / form.List1->rowHeight(0) + 1;
    QVERIFY(shown > 10);
    QTRY_VERIFY(form.List1->rowAt(0) == 0);
    // Each shown line is asked for a few times (painting, accessibility).
    QVERIFY2(form.stationModel->linesMade() < std::size_t(20 * shown),
             qPrintable(QString::number(form.stationModel->linesMade())));

    form.List1->setFocus();
    QTest::keyClick(form.List1, Qt::Key_End, Qt::ControlModifier);
    QTRY_COMPARE(form.List1->rowAt(form.List1->viewport()->height() - 1), 99'999);
    QCOMPARE(model->index(99'999, 0).data().toString().left(58),
             QStringLiteral("100000   1000000.00         0.00         0.00   1000000.00"));
    QVERIFY2(form.stationModel->linesMade() < std::size_t(40 * shown),
             qPrintable(QString::number(form.stationModel->linesMade())));

    form.copyAllAction->trigger();
    const QString copied = QGuiApplication::clipboard()->text();
    QCOMPARE(copied.count(QLatin1Char('\n')), 100'001); // the heading row and every station
    QVERIFY(copied.endsWith(QStringLiteral("100000\t1000000.00\t0.00\t0.00\t10.00\t0.00\t0.00\t"
                                           "0.00\t0.00\t0.00\t1000000.00\t0.00") +
                            lastRowEnd + QStringLiteral("\r\n")));
}

// The grip in the bottom-right corner drags the window bigger; the list
// takes the room and the buttons keep to the bottom edge.
void StationListTest::gripDragsBigger()
{
    WellData well = test::wellOf({{300, 1.5, 345.56, 299.97, 0, 0}});
    Form2 form(well);
    showActive(form);
    const QSize designed = form.size();
    const QSize listBefore = form.List1->size();
    auto* grip = form.findChild<QSizeGrip*>(QStringLiteral("sizeGrip"));
    QVERIFY(grip && grip->isVisible());
    QCOMPARE(grip->geometry().bottomRight(), form.rect().bottomRight());
    const QPoint from = grip->rect().center();
    QTest::mousePress(grip, Qt::LeftButton, Qt::NoModifier, from);
    QMouseEvent move(QEvent::MouseMove, QPointF(from + QPoint(60, 40)),
                     QPointF(grip->mapToGlobal(from + QPoint(60, 40))), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grip, &move);
    QTest::mouseRelease(grip, Qt::LeftButton, Qt::NoModifier, from + QPoint(60, 40));
    QTRY_COMPARE(form.size(), designed + QSize(60, 40));
    QCOMPARE(form.List1->size(), listBefore + QSize(60, 40));
    QCOMPARE(form.height() - form.MyButton2->geometry().bottom(),
             designed.height() - twipsToPixels(6120 + 315) + 1);
    QCOMPARE(grip->geometry().bottomRight(), form.rect().bottomRight());
}

QTEST_MAIN(StationListTest)
#include "tst_station_list.moc"
