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
};

void HelpWindowTest::textsAreSetOnEveryLoad()
{
    const QString rules =
        QStringLiteral("1、在主界面文本框中输入井深,井斜,方位，注意中间加逗号,格式如：\n\n\n\n\n\n"
                       "2、井号及剖面数据输入完后，按计算按钮可计算，如是输入格式有错，会提示出第几"
                       "行输入有误\n\n\n"
                       "3、历史记录菜单中记录了最近四条打开过的井号名单.");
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
    QCOMPARE(text2->geometry().topLeft(), QPoint(72, 64));
    QCOMPARE(text2->width(), 145);
    QVERIFY(text2->height() >= 49);
    QCOMPARE(window.childAt(text2->geometry().center())->parentWidget(), text2);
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
    const QRect examples = text2->geometry();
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

QTEST_MAIN(HelpWindowTest)
#include "tst_help_window.moc"
