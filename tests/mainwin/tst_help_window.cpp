// The help window: its texts, set anew each time it loads, and its frame.

#include "mainwin/help_window.h"
#include "widgets/fonts.h"

#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTest>

using namespace norvessa;

class HelpWindowTest final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { installFontSubstitutions(); }
    void textsAreSetOnEveryLoad();
    void frameAndPlace();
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
    QCOMPARE(window.windowTitle(), QString());
    QCOMPARE(window.size(), QSize(323, 290));
    QCOMPARE(window.geometry().center(),
             QGuiApplication::primaryScreen()->availableGeometry().center());

    // The examples lie on top of the rules, over the blank lines after rule 1.
    auto* text1 = window.findChild<QPlainTextEdit*>(QStringLiteral("Text1"));
    auto* text2 = window.findChild<QPlainTextEdit*>(QStringLiteral("Text2"));
    QCOMPARE(text1->geometry(), QRect(8, 32, 297, 233));
    QCOMPARE(text2->geometry(), QRect(72, 64, 145, 49));
    QCOMPARE(window.childAt(text2->geometry().center())->parentWidget(), text2);
    QVERIFY(window.findChild<QWidget*>(QStringLiteral("MicTitleBar1")));

    // Escape closes it as well as the title bar's close button.
    QTest::keyClick(text1, Qt::Key_Escape);
    QVERIFY(!window.isVisible());
}

QTEST_MAIN(HelpWindowTest)
#include "tst_help_window.moc"
