// The help window: its texts, set anew each time it loads, and its frame.

#include "mainwin/help_window.h"
#include "widgets/fonts.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>

using namespace norvessa;

class HelpWindowTest final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { installFontSubstitutions(); }
    void textsAreSetOnEveryLoad();
    void frameAndPlace();
    void wholeExamplesShow();
    void readOnly();
    void examplesScrollWithTheRules();
};

namespace {

QPlainTextEdit* box(const Form3& window, const char* name)
{
    return window.findChild<QPlainTextEdit*>(QString::fromLatin1(name));
}

// A box's place in the window's coordinates.
QRect inWindow(const QWidget* box, const QWidget* window)
{
    return QRect(box->mapTo(window, QPoint()), box->size());
}

} // namespace

void HelpWindowTest::textsAreSetOnEveryLoad()
{
    const QString rules = QStringLiteral(
        "1、在主界面文本框中输入井深,井斜,方位，注意中间加逗号,格式如：\n\n\n\n\n\n"
        "2、井号及剖面数据输入完后，按计算按钮可计算，如是输入格式有错，会提示出第几"
        "行输入有误\n\n\n"
        "3、历史记录菜单中记录了最近四条打开或保存过的井号名单.\n\n"
        "4、选项菜单：“计算方法”有曲率半径法（默认）、最小曲率法、平衡正切法和平均角法；"
        "“狗腿基长”为25米（默认）或30米，狗腿都按所选基长显示（英尺井按100英尺）；"
        "“井信息…”填写本井的连接点（井深、井斜、方位、垂深、北坐标、东坐标，六项都不填为无"
        "连接点）、方位基准（磁北、真北或网格北）、磁偏角（东偏为正）、子午线收敛角、计算到"
        "（真北或网格北）、深度单位（米或英尺）和补心海拔，按“确定”后即按它们计算，并随井文件"
        "保存，“清除”清空全部；“查询…”输入井深或垂深，"
        "给出该点的井斜、方位、垂深、南北、东西、位移、闭合方位和视平移。\n\n"
        "5、打印：“数 据”预览轨迹数据表，“图 形”预览水平投影图，垂直投影窗口的“打印”"
        "预览垂直投影图。预览中的“打印”把各页送到默认打印机（在系统的打印机设置中选择），"
        "“存为PDF”把同样的页面存为PDF文件。\n\n"
        "6、输入有错时提示“输入错误：第N行有错”，第二行说明原因：\n"
        "   空行\n   需要三个数，用逗号隔开\n   井深必须大于上一行的井深\n"
        "   井深必须大于连接点井深\n"
        "   方位不能大于360\n   方位不能小于0\n   井斜必须在0到180之间\n   数字太大\n"
        "   测点超过100000个\n   无法计算这一段\n   一行不能超过1000个字符\n"
        "   含有无法识别的字符\n"
        "   粘贴时一行过长，提示“粘贴的第N行太长”，什么也不粘贴。\n\n"
        "7、快捷键：Ctrl+N 新建，Ctrl+O 打开，Ctrl+S 保存，F5 计算；预览中 Ctrl+P 打印；"
        "Esc 关闭当前窗口。\n\n"
        "8、选项菜单“设计轨道…”：左边填写设计轨道的测点（井深,井斜,方位，格式同主界面文本框，"
        "可以粘贴，或按“读入文件…”读入测斜文件或井文件的测点），从井口（有连接点时从连接点）"
        "按最小曲率法计算，出错时提示“设计轨道第N行有错：”和原因；右边的靶点表填写名称、垂深、"
        "北坐标、东坐标和靶半径，旁边给出靶心距、方位和中靶或未中靶（含外推1000米达不到靶点"
        "垂深时说明）。按“确定”后随井文件保存，“清除”清空全部，“新 建”时清除。");
    const QString examples =
        QStringLiteral("300,1.5,345.56\n400,4.5,245.56\n800,10.67,123\n1300,16.5,89\n");

    for (int load = 0; load < 2; ++load) {
        Form3 window;
        auto* text1 = window.findChild<QPlainTextEdit*>(QStringLiteral("Text1"));
        auto* text2 = window.findChild<QPlainTextEdit*>(QStringLiteral("Text2"));
        QVERIFY(text1 && text2);
        QCOMPARE(text1->toPlainText(), rules);
        QCOMPARE(text2->toPlainText(), examples);
        // Edits are not kept from one showing to the next.
        text1->setPlainText(QStringLiteral("edited"));
        text2->setPlainText(QStringLiteral("edited"));
    }
}

void HelpWindowTest::frameAndPlace()
{
    Form3 window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(window.windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(window.windowFlags() & Qt::WindowType_Mask, Qt::Tool); // kept out of the taskbar
    // Its caption, shown by its own title bar.
    QCOMPARE(window.windowTitle(), QStringLiteral("帮助"));
    auto* caption = window.findChild<QLabel*>(QStringLiteral("LabelC"));
    QVERIFY(caption);
    QCOMPARE(caption->text(), QStringLiteral("帮助"));
    QVERIFY(caption->isVisible());
    QCOMPARE(window.size(), QSize(323, 290));
    QCOMPARE(window.geometry().center(),
             QGuiApplication::primaryScreen()->availableGeometry().center());

    // The examples lie on top of the rules, over the blank lines after rule 1.
    auto* text1 = window.findChild<QPlainTextEdit*>(QStringLiteral("Text1"));
    auto* text2 = window.findChild<QPlainTextEdit*>(QStringLiteral("Text2"));
    QCOMPARE(text1->geometry(), QRect(8, 32, 297, 233));
    // The examples box keeps its place and width; its height is at least the
    // design's 735 twips (wholeExamplesShow).
    QCOMPARE(inWindow(text2, &window).topLeft(), QPoint(72, 64));
    QCOMPARE(text2->width(), 145);
    QVERIFY(text2->height() >= 49);
    QCOMPARE(window.childAt(inWindow(text2, &window).center())->parentWidget(), text2);
    QVERIFY(window.findChild<QWidget*>(QStringLiteral("MicTitleBar1")));

    // Escape closes it as well as the title bar's close button.
    QTest::keyClick(text1, Qt::Key_Escape);
    QVERIFY(!window.isVisible());
}

void HelpWindowTest::wholeExamplesShow()
{
    // Each of the four example lines lies whole inside the box's visible
    // area, with nothing to scroll; and the box covers no line of the rules.
    Form3 window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* text1 = window.findChild<QPlainTextEdit*>(QStringLiteral("Text1"));
    auto* text2 = window.findChild<QPlainTextEdit*>(QStringLiteral("Text2"));
    QCOMPARE(text2->verticalScrollBar()->value(), 0);
    QVERIFY(!text2->verticalScrollBar()->isVisible());
    const QRect visible = text2->viewport()->rect();
    const QStringList lines = {QStringLiteral("300,1.5,345.56"), QStringLiteral("400,4.5,245.56"),
                               QStringLiteral("800,10.67,123"), QStringLiteral("1300,16.5,89")};
    for (int i = 0; i < lines.size(); ++i) {
        QTextCursor cursor(text2->document()->findBlockByNumber(i));
        QCOMPARE(cursor.block().text(), lines.at(i));
        // The line's full height: from the top of its first character to the
        // bottom of its last, in viewport coordinates.
        const QRect start = text2->cursorRect(cursor);
        cursor.movePosition(QTextCursor::EndOfBlock);
        const QRect end = text2->cursorRect(cursor);
        QVERIFY2(visible.contains(start) && visible.contains(end),
                 qPrintable(QStringLiteral("line %1 at %2..%3 outside 0..%4")
                                .arg(i + 1)
                                .arg(start.top())
                                .arg(end.bottom())
                                .arg(visible.bottom())));
    }

    // Grown downwards, the box still ends above rules 2 and 3 (window
    // coordinates). Its top is the design's, just under rule 1.
    const QRect examples = inWindow(text2, &window);
    for (QTextBlock block = text1->document()->begin(); block.isValid(); block = block.next()) {
        if (block.text().isEmpty() || block.blockNumber() == 0)
            continue;
        QTextCursor cursor(block);
        const QRect first =
            text1->cursorRect(cursor).translated(text1->viewport()->mapTo(&window, QPoint()));
        cursor.movePosition(QTextCursor::EndOfBlock);
        const QRect last =
            text1->cursorRect(cursor).translated(text1->viewport()->mapTo(&window, QPoint()));
        const QRect lineBand(QPoint(examples.left(), first.top()),
                             QPoint(examples.right(), last.bottom()));
        QVERIFY2(!lineBand.intersects(examples),
                 qPrintable(block.text().left(2) + QStringLiteral(" is covered: %1..%2 by %3..%4")
                                                       .arg(first.top())
                                                       .arg(last.bottom())
                                                       .arg(examples.top())
                                                       .arg(examples.bottom())));
    }
}

void HelpWindowTest::readOnly()
{
    // Typed keys, a paste and a dropped text change neither box; their text
    // can still be selected.
    Form3 window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    for (const char* name : {"Text1", "Text2"}) {
        QPlainTextEdit* text = box(window, name);
        const QString before = text->toPlainText();
        QVERIFY(text->isReadOnly());
        text->setFocus();
        QTest::keyClicks(text, QStringLiteral("abc 123"));
        QTest::keyClick(text, Qt::Key_Return);
        QTest::keyClick(text, Qt::Key_Backspace);
        QTest::keyClick(text, Qt::Key_Delete);
        QTest::keyClick(text, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(text->toPlainText(), before);
        QTest::keyClick(text, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(text->textCursor().selectedText().size(), before.size());
    }
}

void HelpWindowTest::examplesScrollWithTheRules()
{
    // The rules are longer than their box: scrolled to the end, the examples
    // move up with the blank lines they lie in, clipped by the rules' box;
    // back at the top they stand at their designed place again.
    Form3 window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QPlainTextEdit* rules = box(window, "Text1");
    QPlainTextEdit* examples = box(window, "Text2");
    QScrollBar* bar = rules->verticalScrollBar();
    QVERIFY(bar->maximum() > 0);
    const QTextBlock afterRule1 = rules->document()->findBlockByNumber(1);
    const int gap = inWindow(examples, &window).top() -
                    rules->cursorRect(QTextCursor(afterRule1)).top() -
                    rules->viewport()->mapTo(&window, QPoint()).y();
    bar->setValue(3);
    // Still the same distance from the blank line after rule 1.
    QCOMPARE(inWindow(examples, &window).top() - rules->cursorRect(QTextCursor(afterRule1)).top() -
                 rules->viewport()->mapTo(&window, QPoint()).y(),
             gap);
    QVERIFY(inWindow(examples, &window).top() < 64);
    bar->setValue(bar->maximum());
    // The last rule shows, and no example covers it.
    const QTextBlock last = rules->document()->lastBlock();
    QVERIFY(last.text().startsWith(QStringLiteral("8、")));
    const QRect lastLine = rules->cursorRect(QTextCursor(last));
    QVERIFY(rules->viewport()->rect().contains(lastLine));
    QVERIFY(!examples->geometry().intersects(lastLine));
    bar->setValue(0);
    QCOMPARE(inWindow(examples, &window).topLeft(), QPoint(72, 64));
}

QTEST_MAIN(HelpWindowTest)
#include "tst_help_window.moc"
