// The main window: start-up state, layout, the survey box's keyboard filter
// and caret indicators, and what each command opens or shows.

#include "../support/modal_answers.h"
#include "main_window_test.h"
#include "mainwin/main_window.h"
#include "mainwin/survey_text_edit.h"
#include "widgets/fonts.h"
#include "widgets/my_button.h"

#include <QAction>
#include <QClipboard>
#include <QDate>
#include <QEventLoop>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <memory>

using namespace norvessa;
using norvessa::test::MessageSeen;
using norvessa::test::ModalAnswers;

namespace {

// Four valid stations, so a computed window reports stationCount 4. The expected figures 123.99,
// 1.51, 1300.00 and 400.00 further down belong to these numbers; changing a value here means
// working them out again.
const QString GoodSurvey =
    QStringLiteral("300,1.5,345.56\n400,4.5,245.56\n800,10.67,123\n1300,16.5,89");

} // namespace

// Each test drives a real window through its controls, found by object name, so renaming a control
// in the window breaks the lookups here. Modal windows run inside the click that opens them: an
// answer has to be queued in a ModalAnswers before the click, and what it saw is checked after the
// click returns. Texts set by setPlainText or setText bypass the keyboard filter, which is how the
// tests get invalid surveys into the box.
class MainWindowTest final : public norvessa::test::MainWindowTestBase {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void startUpState();
    void placement();
    // Qt Test pairs a slot with the one of the same name plus _data by name alone. The _data slot
    // fills the table first, then the test runs once for each row, with init() and cleanup()
    // around every run.
    void layoutAndLook_data();
    void layoutAndLook();
    void keyFiguresCarryTheirUnits();
    void menus();

    void keystrokeFilter_data();
    void keystrokeFilter();
    void inputMethodAndPastePass();
    void caretIndicators_data();
    void caretIndicators();
    void caretFollowsKeysAndClicks();

    void computeShowsReadouts();
    void largestDoglegReadsAsItsRow();
    void inputErrorMessage_data();
    void inputErrorMessage();
    void emptySurveyStopsSilently_data();
    void emptySurveyStopsSilently();
    void blanksOnlySurvey_data();
    void blanksOnlySurvey();
    void badLineReportKeepsReportMode();
    void newClearsAllButTheDate();
    void computeTakesTheHeaderFacts();
    void helpMenuOpensHelpWindow();
    void exitEndsTheEventLoop();

private:
    // The label's whole text, with its two leading blanks and its prefix, so the expected strings
    // must carry them too.
    QString caretLine() const { return child<QLabel>("Label2")->text(); }
    QString caretColumn() const { return child<QLabel>("Label3")->text(); }
};

void MainWindowTest::initTestCase()
{
    prepareTestCase();
}

void MainWindowTest::init()
{
    // Runs before each data row as well as each plain test, so no row sees text, figures or flags
    // left by another.
    openWindow();
}

void MainWindowTest::cleanup()
{
    // Runs after a failed test too: a failing QCOMPARE or QVERIFY merely returns from the test
    // function, and the window still goes before the next one is opened.
    m_window.reset();
}

void MainWindowTest::startUpState()
{
    // No file yet, nothing to save: the platform's title shows no mark.
    QCOMPARE(m_window->windowHandle()->title(), QStringLiteral("Norvessa - 未命名"));
    QVERIFY(!m_window->isWindowModified());
    const QDate today = QDate::currentDate();
    // Numbers put in by arg() get no leading zeros: 5 March 2026 reads 2026/3/5, not 2026/03/05.
    QCOMPARE(child<QLineEdit>("Text3")->text(),
             QStringLiteral("%1/%2/%3").arg(today.year()).arg(today.month()).arg(today.day()));
    QCOMPARE(child<QLineEdit>("Text2")->text(), QString());
    QCOMPARE(survey()->toPlainText(), QString());
    for (const char* readout : {"Text5", "Text6", "Text7", "Text8"})
        QCOMPARE(child<QLineEdit>(readout)->text(), QString());

    const QString tip = survey()->toolTip();
    QCOMPARE(tip,
             QStringLiteral("在文本框中输入井深,井斜,方位\r格式(300.23,21.23,345),中间加逗号"));
    // The break between the two sentences is a lone carriage return, neither a line feed nor the
    // pair of both.
    QCOMPARE(tip.count(QLatin1Char('\r')), 1);
    QVERIFY(!tip.contains(QLatin1Char('\n')));

    QCOMPARE(caretLine(), QStringLiteral("  行：1"));
    QCOMPARE(caretColumn(), QStringLiteral("  列：1"));
    // The error flag starts out set and is cleared by a computation that succeeds, so a window
    // that has computed nothing does not count as having a valid survey.
    QVERIFY(m_window->isInputError());
    QCOMPARE(m_window->currentFilePath(), QString());
}

void MainWindowTest::placement()
{
    // left = (screen width - 9150 twips) / 2, top = (screen height - window height) / 2,
    // on the primary screen's available area; 15 twips a pixel.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // Worked in twips and turned back to pixels at the end: for an available width of 1920, (28800
    // - 9150) / 2 / 15 = 655. The 9150 twips are 610 pixels, more than the 338 of the client area,
    // so the window stands left of the true centre. The top, by contrast, uses the window's real
    // height.
    const int expectedLeft = area.x() + qRound((area.width() * 15 - 9150) / 2.0 / 15);
    const int expectedTop = area.y() + qRound((area.height() - m_window->height()) / 2.0);
    QCOMPARE(m_window->pos(), QPoint(expectedLeft, expectedTop));

    // The client area starts at 5070 x 6360 twips below the menu bar, its
    // smallest size (tst_main_window_room resizes it).
    const QWidget* client = m_window->centralWidget();
    // 5070 / 15 = 338 and 6360 / 15 = 424. The menu bar's height depends on the platform's style,
    // so it is read from the window rather than written as a number.
    QCOMPARE(client->size(), QSize(338, 424));
    QCOMPARE(m_window->height(), m_window->menuBar()->height() + 424);
    QCOMPARE(m_window->minimumSize(), m_window->size());
}

void MainWindowTest::layoutAndLook_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("twips"); // left, top, width, height
    QTest::addColumn<QString>("text");

    // The control's object name doubles as the row's name, so a failure report names the control.
    // A null text becomes a null QString, while "" becomes an empty one that is not null;
    // layoutAndLook() tells the two apart for labels.
    const auto row = [](const char* name, QRect twips, const char* text) {
        QTest::newRow(name) << QString::fromLatin1(name) << twips << QString::fromUtf8(text);
    };
    row("Label1_0", {120, 120, 975, 255}, "井号");
    row("Text2", {720, 120, 1935, 270}, "");
    row("Label1_1", {120, 550, 975, 255}, "时间：");
    row("Label1_2", {2760, 550, 975, 255}, "操作员：");
    row("Text4", {3360, 480, 975, 270}, "");
    row("Shape1", {120, 840, 1215, 3375}, "");
    row("Command4", {240, 960, 945, 300}, "新 建");
    row("Command6", {240, 1320, 945, 300}, "打 开");
    row("Command1", {240, 1680, 945, 300}, "保 存");
    row("Command2", {240, 2040, 945, 300}, "计 算");
    row("MyButton1", {240, 2400, 945, 300}, "显示数据");
    row("MyButton3", {240, 2760, 945, 300}, "显示图形");
    row("MyButton6", {240, 3120, 945, 300}, "数 据");
    row("MyButton5", {240, 3480, 945, 300}, "图 形");
    row("MyButton2", {240, 3840, 945, 300}, "退 出");
    row("Text1", {1440, 840, 3495, 3255}, "");
    row("Label2", {1440, 4095, 1935, 255}, "  行：1");
    row("Label3", {3360, 4095, 1575, 255}, "  列：1");
    row("Frame1", {360, 4440, 4575, 1215}, "重要数据");
    row("Label1_3", {360, 390, 975, 255}, "最大位移："); // inside Frame1
    row("Text5", {1320, 360, 855, 270}, "");
    // Each figure with its unit (room for "英尺"); the depths a little right
    // of the design's places to make room for them.
    row("Label6", {2205, 390, 390, 255}, "米");
    row("Label4", {2850, 390, 360, 255}, "井深");
    row("Text7", {3225, 360, 855, 270}, "");
    row("Label8", {4110, 390, 390, 255}, "米");
    row("Label1_4", {120, 750, 1215, 255}, "最大狗腿：");
    row("Text6", {1320, 720, 855, 270}, "");
    row("Label7", {2205, 750, 630, 255}, "°/25m");
    row("Label5", {2850, 750, 360, 255}, "井深");
    row("Text8", {3225, 720, 855, 270}, "");
    row("Label9", {4110, 750, 390, 255}, "米");
    // The null text takes this label out of the text comparison; its place and visibility are
    // still checked.
    row("Label1_5", {1200, 5760, 2655, 495}, nullptr);
}

void MainWindowTest::keyFiguresCarryTheirUnits()
{
    // Each row of 重要数据 reads label, figure, unit, "井深", depth, unit, and
    // every text shows whole, none over its neighbour, inside the frame.
    const auto* frame = child<QGroupBox>("Frame1");
    // The names must stand from left to right as on screen, because each control is measured
    // against the one before it. Places 2 and 5 hold the unit labels, which are compared with the
    // units below.
    const char* rows[2][6] = {{"Label1_3", "Text5", "Label6", "Label4", "Text7", "Label8"},
                              {"Label1_4", "Text6", "Label7", "Label5", "Text8", "Label9"}};
    const QStringList units[2] = {{"米", "米"}, {"°/25m", "米"}};
    for (int r = 0; r < 2; ++r) {
        // The first pixel still free in this row, counted from the frame's left edge. It starts at
        // 0 again for the second row.
        int right = 0;
        for (const char* name : rows[r]) {
            auto* control = m_window->findChild<QWidget*>(QString::fromLatin1(name));
            QVERIFY2(control, name);
            QVERIFY2(control->x() >= right, name);
            // QRect::right() is the last pixel inside the rectangle, hence the 1 to get the first
            // one past it.
            right = control->geometry().right() + 1;
            // A label's text, drawn from its left edge, is what must not touch
            // the next control (the design's first label overlaps its box).
            if (auto* label = qobject_cast<QLabel*>(control)) {
                const int advance = label->fontMetrics().horizontalAdvance(label->text());
                QVERIFY2(advance <= label->width(), name);
                // For a label the end of its text replaces the end of its box. Label1_3 covers
                // pixels 24 to 88 while Text5 starts at 88, so measuring the label's box would
                // report an overlap although the drawn text stops earlier.
                right = label->x() + advance;
            }
        }
        QVERIFY(right <= frame->contentsRect().right());
        QCOMPARE(child<QLabel>(rows[r][2])->text(), units[r].at(0));
        QCOMPARE(child<QLabel>(rows[r][5])->text(), units[r].at(1));
    }
}

void MainWindowTest::layoutAndLook()
{
    QFETCH(QString, name);
    QFETCH(QRect, twips);
    QFETCH(QString, text);

    auto* widget = m_window->findChild<QWidget*>(name);
    QVERIFY(widget);
    // Rounds to the nearest pixel instead of cutting off: 550 twips are 36.67 pixels, and (550 +
    // 7) / 15 gives 37 where 550 / 15 would give 36.
    const auto px = [](int t) { return (t + 7) / 15; };
    // geometry() counts from the parent's corner, so the rows for controls in Frame1 hold places
    // within the frame, not within the window. Width and height are rounded on their own, not
    // derived from a rounded right edge.
    QCOMPARE(widget->geometry(),
             QRect(px(twips.x()), px(twips.y()), px(twips.width()), px(twips.height())));
    QVERIFY(widget->isVisible());

    // Only buttons, labels and group boxes have their text compared. For a control of another
    // kind, such as the line edits, the text column has no effect.
    if (auto* button = qobject_cast<MyButton*>(widget))
        QCOMPARE(button->text(), text);
    else if (auto* label = qobject_cast<QLabel*>(widget); label && !text.isNull())
        QCOMPARE(label->text(), text);
    else if (auto* frame = qobject_cast<QGroupBox*>(widget))
        QCOMPARE(frame->title(), text);
}

void MainWindowTest::menus()
{
    auto* history = m_window->findChild<QMenu*>(QStringLiteral("ls"));
    QVERIFY(history);
    QCOMPARE(history->title(), QStringLiteral("[历史记录]"));
    const QList<QAction*> items = history->actions();
    // The size is checked before the indexed reads, since QList::at() must not be called past the
    // end. The four history entries follow the separator, so entry i stands at place i + 1.
    QCOMPARE(items.size(), 5);
    QVERIFY(items.at(0)->isSeparator());
    QCOMPARE(items.at(0)->objectName(), QStringLiteral("l1"));
    for (int i = 0; i < 4; ++i)
        QCOMPARE(items.at(i + 1)->objectName(), QStringLiteral("mLastFile%1").arg(i));

    const QList<QAction*> bar = m_window->menuBar()->actions();
    QCOMPARE(bar.size(), 4);
    QCOMPARE(bar.at(0), history->menuAction());
    QVERIFY(bar.at(1)->menu());
    QCOMPARE(bar.at(1)->menu()->objectName(), QStringLiteral("options"));
    QCOMPARE(bar.at(1)->text(), QStringLiteral("选项"));
    QCOMPARE(bar.at(2)->objectName(), QStringLiteral("section"));
    QCOMPARE(bar.at(2)->text(), QStringLiteral("垂直投影"));
    // An action without a menu runs its command when it is clicked in the bar; given a menu, it
    // would open that instead.
    QVERIFY(!bar.at(2)->menu());
    QCOMPARE(bar.at(3)->objectName(), QStringLiteral("help"));
    QCOMPARE(bar.at(3)->text(), QStringLiteral("帮助"));
    QVERIFY(!bar.at(3)->menu()); // a command, not a menu
}

void MainWindowTest::keystrokeFilter_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");

    QTest::newRow("letter") << "a"
                            << "";
    QTest::newRow("minus") << "-"
                           << "";
    QTest::newRow("blank") << " "
                           << "";
    // The letters, the minus and the blank drop out one by one and the characters around them
    // stay, in order: 3, 0, 0, comma, 1, point, 5. One refused key does not discard the rest.
    QTest::newRow("mixed") << "3a0-0 ,1x.5"
                           << "300,1.5";
    QTest::newRow("digits, point, comma") << "0123456789.,"
                                          << "0123456789.,";
}

void MainWindowTest::keystrokeFilter()
{
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    // Sends a separate press and release for each character, so the filter judges them singly, as
    // in real typing.
    QTest::keyClicks(survey(), typed);
    QCOMPARE(survey()->toPlainText(), expected);
}

void MainWindowTest::inputMethodAndPastePass()
{
    QPlainTextEdit* box = survey();
    QTest::keyClicks(box, "300,1.5,345");
    // Backspace and Return are neither digits, points nor commas, yet they must get through, or
    // the box could not be corrected or take a second line.
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(box->toPlainText(), QStringLiteral("300,1.5,34\n"));

    // Text committed by an input method is not filtered.
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("井深"));
    QApplication::sendEvent(box, &commit);
    QCOMPARE(box->toPlainText(), QStringLiteral("300,1.5,34\n井深"));

    // Nor is pasted text; Ctrl+V itself passes the filter.
    QApplication::clipboard()->setText(QStringLiteral("-1 a"));
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(box->toPlainText(), QStringLiteral("300,1.5,34\n井深-1 a"));
}

void MainWindowTest::caretIndicators_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret"); // position in the box (one character per break)
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("column");

    const QString three = QStringLiteral("300,1.5,345\n400,2,3\n300,1.5");
    QTest::newRow("start of box") << three << 0 << 1 << 1;
    QTest::newRow("end of first line") << three << 11 << 1 << 12;
    QTest::newRow("right after the first break") << three << 12 << 2 << 1;
    QTest::newRow("after 300,1.5 on line 3") << three << int(three.size()) << 3 << 8;
    QTest::newRow("empty lines") << QStringLiteral("\n\n\n") << 3 << 4 << 1;
    // Columns count characters, not bytes or display widths: four characters lie before the caret,
    // so it is in column 5, though they take eight bytes in UTF-8.
    QTest::newRow("Chinese text") << QStringLiteral("井深,1") << 4 << 1 << 5;
}

void MainWindowTest::caretIndicators()
{
    QFETCH(QString, text);
    QFETCH(int, caret);
    QFETCH(int, line);
    QFETCH(int, column);

    survey()->setPlainText(text);
    QTextCursor cursor = survey()->textCursor();
    cursor.setPosition(caret);
    survey()->setTextCursor(cursor);
    // A key release refreshes the indicators without moving the caret.
    QTest::keyClick(survey(), Qt::Key_Shift);
    QCOMPARE(caretLine(), QStringLiteral("  行：%1").arg(line));
    QCOMPARE(caretColumn(), QStringLiteral("  列：%1").arg(column));
}

void MainWindowTest::caretFollowsKeysAndClicks()
{
    QPlainTextEdit* box = survey();
    QTest::keyClicks(box, "300,1");
    // Five characters typed leave the caret before the sixth place; columns count from 1.
    QCOMPARE(caretColumn(), QStringLiteral("  列：6"));
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(caretLine(), QStringLiteral("  行：2"));
    QCOMPARE(caretColumn(), QStringLiteral("  列：1"));
    QTest::keyClick(box, Qt::Key_Up);
    QCOMPARE(caretLine(), QStringLiteral("  行：1"));
    QTest::keyClick(box, Qt::Key_Home);
    QTest::keyClick(box, Qt::Key_Right);
    QCOMPARE(caretColumn(), QStringLiteral("  列：2"));

    // A click puts the caret before the fourth character of line 1.
    QTextCursor target = box->textCursor();
    // Moves a copy of the cursor, not the caret in the box. The caret is still in column 2, so
    // reading column 4 afterwards proves that the click moved it.
    target.setPosition(3);
    // cursorRect() answers in the viewport's coordinates, which is why the click goes to the
    // viewport and not to the box. One pixel to the right keeps the point on the fourth
    // character's side of the boundary.
    const QPoint at = box->cursorRect(target).center() + QPoint(1, 0);
    QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(caretLine(), QStringLiteral("  行：1"));
    QCOMPARE(caretColumn(), QStringLiteral("  列：4"));

    // A change made by the program refreshes them as well.
    box->setPlainText(QStringLiteral("1,2,3\n4,5,6"));
    QCOMPARE(caretLine(), QStringLiteral("  行：1"));
    QCOMPARE(caretColumn(), QStringLiteral("  列：1"));
}

void MainWindowTest::computeShowsReadouts()
{
    survey()->setPlainText(GoodSurvey);
    child<QLineEdit>("Text2")->setText(QStringLiteral("X-1"));
    ModalAnswers answers;
    click("Command2");
    // Nothing was queued, so a count of 0 means that computing a valid survey opens no window.
    QCOMPARE(answers.seen(), 0);
    QVERIFY(!m_window->isInputError());
    QCOMPARE(m_window->wellData().stationCount, 4);
    QCOMPARE(m_window->wellData().wellNo, std::string("X-1"));

    // The example survey's readouts: largest displacement 123.99 at 1300 m,
    // largest dogleg 6.03 per 100 m (1.51 per 25 m) at 400 m.
    QCOMPARE(child<QLineEdit>("Text5")->text(), QStringLiteral("123.99"));
    QCOMPARE(child<QLineEdit>("Text6")->text(), QStringLiteral("1.51"));
    QCOMPARE(child<QLineEdit>("Text7")->text(), QStringLiteral("1300.00"));
    QCOMPARE(child<QLineEdit>("Text8")->text(), QStringLiteral("400.00"));
}

void MainWindowTest::largestDoglegReadsAsItsRow()
{
    // 17.69396 degrees over 10 m is 44.2349 per 25 m: the row's 44.23, not the
    // 44.24 of a maximum rounded to 176.94 per 100 m before dividing.
    survey()->setPlainText(QStringLiteral("100,0,0\n110,17.69396,0"));
    ModalAnswers answers;
    click("Command2");
    QCOMPARE(answers.seen(), 0);
    QCOMPARE(child<QLineEdit>("Text6")->text(), QStringLiteral("44.23"));
    QCOMPARE(child<QLineEdit>("Text8")->text(), QStringLiteral("110.00"));
}

void MainWindowTest::inputErrorMessage_data()
{
    // The message names the line and, on its second line, what is wrong with it.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // 350 is less than the 400 above it; the depth is compared with the line before, not with the
    // first one.
    QTest::newRow("depth") << QStringLiteral("300,1.5,345\n400,2,3\n350,1,1")
                           << QStringLiteral("输入错误：第3行有错\n井深必须大于上一行的井深");
    // An empty last line, as a file or a paste may leave it, cannot be seen.
    QTest::newRow("empty line") << QStringLiteral("300,1.5,345\n400,2,3\n\n")
                                << QStringLiteral("输入错误：第3行有错\n空行");
    // A blank stands where the first comma should be. It does not separate numbers, so the line
    // has two fields.
    QTest::newRow("two numbers") << QStringLiteral("300,1.5,345\n400 2,3")
                                 << QStringLiteral("输入错误：第2行有错\n需要三个数，用逗号隔开");
    QTest::newRow("azimuth") << QStringLiteral("300,1.5,400")
                             << QStringLiteral("输入错误：第1行有错\n方位不能大于360");
    QTest::newRow("negative azimuth") << QStringLiteral("300,1.5,345\n400,5,-10")
                                      << QStringLiteral("输入错误：第2行有错\n方位不能小于0");
    QTest::newRow("inclination") << QStringLiteral("300,1.5,345\n400,181,3")
                                 << QStringLiteral("输入错误：第2行有错\n井斜必须在0到180之间");
    // 1e400 lies beyond the largest double, about 1.8e308, so the number itself is refused before
    // any rule about depths can matter.
    QTest::newRow("too large") << QStringLiteral("300,1.5,345\n1e400,2,3")
                               << QStringLiteral("输入错误：第2行有错\n数字太大");
    // These depths still fit in a double and increase, so every line passes on its own and the
    // failure comes from the calculation, which names the line where the piece ends.
    QTest::newRow("cannot compute") << QStringLiteral("100,5,10\n1.7e308,6,10\n1.75e308,6,10")
                                    << QStringLiteral("输入错误：第2行有错\n无法计算这一段");
    QString many;
    // One line more than the limit of 100,000. The depths increase and the angles are valid, so
    // the count is the only thing wrong and the first line over the limit is the one named.
    for (int i = 1; i <= 100'001; ++i)
        many += QString::number(i * 10) + QStringLiteral(",1,2\n");
    QTest::newRow("too many stations")
        << many << QStringLiteral("输入错误：第100001行有错\n测点超过100000个");
}

void MainWindowTest::inputErrorMessage()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    // A good survey is computed first, so that there are figures to disappear and a previous
    // survey of four stations to be kept. Without it the checks on Text5 and stationCount would
    // say little.
    survey()->setPlainText(GoodSurvey);
    click("Command2");

    survey()->setPlainText(text);
    ModalAnswers answers;
    MessageSeen message;
    answers.expect(norvessa::test::readAndAnswerMessage(&message));
    click("Command2");

    QCOMPARE(answers.seen(), 1);
    QVERIFY(message.isMessageBox);
    QCOMPARE(message.text, expected);
    QCOMPARE(message.title, QStringLiteral("Norvessa"));
    QCOMPARE(message.icon, QMessageBox::NoIcon);
    QCOMPARE(message.buttonCount, 1);
    QVERIFY(message.hasOk);
    QVERIFY(m_window->isInputError());
    // The readouts, which would not belong to the text shown, are gone. A bad
    // line keeps the previous survey; a failed calculation holds the new one.
    QCOMPARE(child<QLineEdit>("Text5")->text(), QString());
    // trimmed() keeps breaks at the end from counting as lines. For the row "cannot compute" there
    // are two breaks, so lines is 3: that survey was read and stored before its calculation
    // failed.
    const int lines = int(text.trimmed().count(QLatin1Char('\n'))) + 1;
    QVERIFY(m_window->wellData().stationCount == 4 || m_window->wellData().stationCount == lines);
}

void MainWindowTest::emptySurveyStopsSilently_data()
{
    QTest::addColumn<QString>("button");
    // The five commands that need a survey: computing, the two displays and the two reports.
    for (const char* name : {"Command2", "MyButton1", "MyButton3", "MyButton6", "MyButton5"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void MainWindowTest::emptySurveyStopsSilently()
{
    QFETCH(QString, button);
    ModalAnswers answers;
    // The temporary made by toLatin1() lives until the end of the full expression, so the pointer
    // is still valid while child() uses it. Kept in a variable for later, the pointer would
    // dangle.
    QTest::mouseClick(child<MyButton>(button.toLatin1().constData()), Qt::LeftButton);
    QCOMPARE(answers.seen(), 0);
    // The window is new, so the flag is as it was at start-up: stopping without a message does not
    // clear it. A box holding only blanks behaves differently, as blanksOnlySurvey() shows.
    QVERIFY(m_window->isInputError());
}

void MainWindowTest::blanksOnlySurvey_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("window"); // class of the modal window, empty for none
    QTest::addColumn<int>("reportMode"); // while the window shows
    // 图 形 (report 1) or 数 据 (report 0) run first, so that the report
    // choice the command leaves is not the one it found.
    QTest::addColumn<QString>("before");

    // The first two rows expect the 1 that MyButton5 set, because these commands leave the report
    // choice alone. The two report rows expect a switch, from 1 to 0 and from 0 to 1.
    QTest::newRow("显示数据") << "MyButton1"
                              << "norvessa::Form2" << 1 << "MyButton5";
    QTest::newRow("显示图形") << "MyButton3"
                              << "" << 1 << "MyButton5";
    QTest::newRow("数 据") << "MyButton6"
                           << "norvessa::yl" << 0 << "MyButton5";
    QTest::newRow("图 形") << "MyButton5"
                           << "norvessa::yl" << 1 << "MyButton6";
}

void MainWindowTest::blanksOnlySurvey()
{
    QFETCH(QString, button);
    QFETCH(QString, window);
    QFETCH(int, reportMode);
    QFETCH(QString, before);

    // Blanks alone are a survey of zero stations, not an error: the flag is cleared and the
    // windows still open, apart from the one behind MyButton3, which has nothing to draw.
    survey()->setPlainText(QStringLiteral("    "));
    {
        ModalAnswers first;
        first.expect(ModalAnswers::dismiss);
        QTest::mouseClick(child<MyButton>(before.toLatin1().constData()), Qt::LeftButton);
        QCOMPARE(first.classesSeen(), QStringList{QStringLiteral("norvessa::yl")});
        QCOMPARE(m_window->wellData().reportMode, before == QLatin1String("MyButton5") ? 1 : 0);
    }
    ModalAnswers answers;
    // Neither report's number, so if no window is answered the comparison with reportMode fails
    // instead of passing by chance.
    int modeWhileShown = -1;
    if (!window.isEmpty()) {
        // The mode has to be read inside the answer, while the window is up; the click below
        // returns only after it has closed. The lambda may capture by reference because it runs
        // during that click, when these locals still exist.
        answers.expect([&](QWidget* shown) {
            modeWhileShown = m_window->wellData().reportMode;
            ModalAnswers::dismiss(shown);
        });
    }
    QTest::mouseClick(child<MyButton>(button.toLatin1().constData()), Qt::LeftButton);

    QVERIFY(!m_window->isInputError());
    QCOMPARE(m_window->wellData().stationCount, 0);
    if (window.isEmpty()) {
        QCOMPARE(answers.seen(), 0);
        // No window came up to read the mode from, so it is read after the click.
        QCOMPARE(m_window->wellData().reportMode, reportMode);
    } else {
        QCOMPARE(answers.classesSeen(), QStringList{window});
        QCOMPARE(answers.unexpected(), 0);
        QCOMPARE(modeWhileShown, reportMode);
    }
}

void MainWindowTest::badLineReportKeepsReportMode()
{
    survey()->setPlainText(QStringLiteral("300,1.5"));
    ModalAnswers answers;
    MessageSeen message;
    answers.expect(norvessa::test::readAndAnswerMessage(&message));
    click("MyButton5");
    QCOMPARE(answers.seen(), 1); // the message only, no preview
    QCOMPARE(message.text, QStringLiteral("输入错误：第1行有错\n需要三个数，用逗号隔开"));
    // The command stores its report choice even though the bad line stops the report. The second
    // click, on the same bad line, shows it again by turning the 1 into 0.
    QCOMPARE(m_window->wellData().reportMode, 1);

    answers.expect(norvessa::test::readAndAnswerMessage(&message));
    click("MyButton6");
    // The same ModalAnswers serves both clicks and its count runs on, so 2 means one message for
    // each.
    QCOMPARE(answers.seen(), 2);
    QCOMPARE(m_window->wellData().reportMode, 0);
}

void MainWindowTest::newClearsAllButTheDate()
{
    auto* date = child<QLineEdit>("Text3");
    date->setText(QStringLiteral("2001-02-03"));
    child<QLineEdit>("Text2")->setText(QStringLiteral("W"));
    child<QLineEdit>("Text4")->setText(QStringLiteral("张三"));
    survey()->setPlainText(GoodSurvey);
    // Puts figures into the readouts, so that finding Text5 empty below shows they were cleared
    // and not merely never filled.
    click("Command2");

    // The second round starts from boxes already emptied. The date still holds the text set above,
    // yet no question comes, so a changed date alone does not count as something to save.
    for (int round = 0; round < 2; ++round) {
        ModalAnswers answers; // the first round asks about the typed boxes
        QCOMPARE(answerDiscardQuestion(answers), round == 0 ? 1 : 0);
        click("Command4");
        QCOMPARE(answers.seen(), round == 0 ? 1 : 0);
        QCOMPARE(child<QLineEdit>("Text2")->text(), QString());
        QCOMPARE(child<QLineEdit>("Text4")->text(), QString());
        QCOMPARE(survey()->toPlainText(), QString());
        QCOMPARE(date->text(), QStringLiteral("2001-02-03"));
        QCOMPARE(child<QLineEdit>("Text5")->text(), QString()); // no figures of the old well
        // The focus lands in the well number box, ready for the next well.
        QCOMPARE(m_window->focusWidget(), child<QWidget>("Text2"));
    }
}

// The reports print the date and operator the boxes hold at the command:
// each computation takes them along with the well number.
void MainWindowTest::computeTakesTheHeaderFacts()
{
    // The date is free text: it reaches the well data as typed, in either form used here, without
    // being parsed or rewritten.
    box("Text2")->setText(QStringLiteral("W-7"));
    box("Text3")->setText(QStringLiteral("2026年12月1日"));
    box("Text4")->setText(QStringLiteral("王五"));
    survey()->setPlainText(GoodSurvey);
    click("Command2");
    QCOMPARE(m_window->wellData().surveyDate, std::string("2026年12月1日"));
    QCOMPARE(m_window->wellData().operatorName, std::string("王五"));

    // The survey text stays the same for the second computation, so the header facts must be taken
    // again even when no station changed. The emptied operator box must replace the old name with
    // an empty string, not leave it standing.
    box("Text4")->clear();
    box("Text3")->setText(QStringLiteral("2026/12/2"));
    click("Command2");
    QCOMPARE(m_window->wellData().surveyDate, std::string("2026/12/2"));
    QCOMPARE(m_window->wellData().operatorName, std::string());
}

void MainWindowTest::helpMenuOpensHelpWindow()
{
    // Modal over the main window, closed by its title bar's close button.
    ModalAnswers answers;
    bool modal = false;
    bool closedByTitleBar = false;
    answers.expect([&](QWidget* shown) {
        modal = shown->isModal() && shown->windowModality() == Qt::ApplicationModal;
        auto* close = shown->findChild<QWidget*>(QStringLiteral("PicCloseU"));
        // If the close button is missing, closedByTitleBar stays false and the test fails at the
        // end rather than on a null pointer here.
        if (close) {
            QTest::mouseClick(close, Qt::LeftButton);
            closedByTitleBar = !shown->isVisible();
        }
        // Closes the window by other means if the button did not. Otherwise trigger() would stay
        // in the modal loop; this way it returns and the checks report the failure.
        if (shown->isVisible())
            ModalAnswers::dismiss(shown);
    });
    m_window->findChild<QAction*>(QStringLiteral("help"))->trigger();
    QCOMPARE(answers.classesSeen(), QStringList{QStringLiteral("norvessa::Form3")});
    QVERIFY(modal);
    QVERIFY(closedByTitleBar);
}

void MainWindowTest::exitEndsTheEventLoop()
{
    // 退 出 leaves the event loop at once with code 0, asking nothing while
    // nothing was typed.
    QEventLoop loop;
    ModalAnswers answers;
    bool endedAtOnce = false;
    // The zero timer fires once loop.exec() is running. Clicked before that, the command would
    // find no running loop to end.
    QTimer::singleShot(0, this, [&] {
        click("MyButton2");
        endedAtOnce = norvessa::test::applicationExitRequested();
        // If the command asked for no exit, the loop is ended here with 99, so the test fails on
        // the code instead of waiting for good.
        if (!endedAtOnce)
            loop.exit(99);
    });
    QCOMPARE(loop.exec(), 0);
    QVERIFY(endedAtOnce);
    QCOMPARE(answers.seen(), 0);
}

// QTEST_MAIN creates the QApplication that the windows need before any test runs. The moc file has
// to be included below because the class with Q_OBJECT is declared in a .cpp file, not in a
// header.
QTEST_MAIN(MainWindowTest)
#include "tst_main_window.moc"
