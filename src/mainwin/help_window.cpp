#include "help_window.h"

#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTextDocument>
#include <QtMath>

#include "survey_text_edit.h"
#include "widgets/assets.h"
#include "widgets/mic_title_bar.h"
#include "widgets/twips.h"

namespace norvessa {

QString Form3::rulesText()
{
    const QString crLf = QStringLiteral("\r\n");
    return QStringLiteral("1、在主界面文本框中输入井深,井斜,方位，注意中间加逗号,格式如：") +
           crLf.repeated(6) +
           QStringLiteral("2、井号及剖面数据输入完后，按计算按钮可计算，如是输入格式有错，"
                          "会提示出第几行输入有误") +
           crLf.repeated(3) + QStringLiteral("3、历史记录菜单中记录了最近四条打开过的井号名单.");
}

QString Form3::examplesText()
{
    return QStringLiteral("300,1.5,345.56\r\n400,4.5,245.56\r\n800,10.67,123\r\n1300,16.5,89\r\n");
}

Form3::Form3(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form3"));
    // No frame and no caption of its own: the title bar below draws them. A
    // tool window stays out of the taskbar. The hints give the title bar its
    // minimise and maximise buttons.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowMaximizeButtonHint);
    setWindowTitle(QStringLiteral("帮助"));
    resize(twipsToPixels(4845), twipsToPixels(4350));

    // Stacking order from the bottom: the title bar, the rules, then the
    // examples lying in the blank lines after rule 1.
    setWindowIcon(helpWindowIcon());
    // The bar places and sizes itself along the top edge (0, 0, window width).
    MicTitleBar1 = new MicTitleBar(this);

    Text1 = new QPlainTextEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setGeometry(twipsRect(120, 480, 4455, 3495));
    Text1->setPlainText(fromCrLf(rulesText()));

    Text2 = new QPlainTextEdit(this);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->setGeometry(twipsRect(1080, 960, 2175, 735));
    Text2->setPlainText(fromCrLf(examplesText()));
    Text2->raise();
    showWholeExamples();

    // Centred on the screen the main window is on.
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        QRect frame(QPoint(), size());
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

void Form3::showWholeExamples()
{
    // The design's 735 twips hold three lines of the default font; the box
    // grows downwards until all four example lines show, and shows no scroll
    // bar for the empty line after the last break.
    Text2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Text2->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const int lines = 4;
    const QMargins margins = Text2->contentsMargins();
    const int needed = Text2->fontMetrics().lineSpacing() * lines +
                       2 * qCeil(Text2->document()->documentMargin()) + margins.top() +
                       margins.bottom() + 2;
    if (Text2->height() < needed)
        Text2->resize(Text2->width(), needed);
}

} // namespace norvessa
