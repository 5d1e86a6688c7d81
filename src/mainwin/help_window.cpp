#include "help_window.h"

#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QtMath>

#include "engine/survey_line_fault.h"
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
           crLf.repeated(3) +
           QStringLiteral("3、历史记录菜单中记录了最近四条打开或保存过的井号名单.") +
           crLf.repeated(2) + moreRulesText();
}

QString Form3::moreRulesText()
{
    const QString crLf = QStringLiteral("\r\n");
    QString reasons;
    for (const SurveyLineFault fault :
         {SurveyLineFault::EmptyLine, SurveyLineFault::NotThreeNumbers,
          SurveyLineFault::DepthNotIncreasing, SurveyLineFault::DepthNotBelowTieOn,
          SurveyLineFault::AzimuthAbove360, SurveyLineFault::AzimuthNegative,
          SurveyLineFault::InclinationOutOfRange, SurveyLineFault::NumberTooLarge,
          SurveyLineFault::TooManyStations, SurveyLineFault::CannotCompute,
          SurveyLineFault::LineTooLong, SurveyLineFault::ForeignCharacter})
        reasons +=
            crLf + QStringLiteral("   ") + QString::fromStdString(surveyLineFaultReason(fault));
    return QStringLiteral("4、选项菜单：“计算方法”有曲率半径法（默认）、最小曲率法、平衡正切法和"
                          "平均角法；“狗腿基长”为25米（默认）或30米，狗腿都按所选基长显示"
                          "（英尺井按100英尺）；“井信息…”填写本井的连接点（井深、井斜、方位、"
                          "垂深、北坐标、东坐标，六项都不填为无连接点）、方位基准（磁北、真北或"
                          "网格北）、磁偏角（东偏为正）、子午线收敛角、计算到（真北或网格北）、"
                          "深度单位（米或英尺）和补心海拔，按“确定”后即按它们计算，并随井文件"
                          "保存，“清除”清空全部；“查询…”输入井深或垂深，给出该点的井斜、方位、垂深"
                          "、南北、东西、位移、"
                          "闭合方位和视平移。") +
           crLf.repeated(2) +
           QStringLiteral("5、打印：“数 据”预览轨迹数据表，“图 形”预览水平投影图，垂直投影窗口的"
                          "“打印”预览垂直投影图。预览中的“打印”把各页送到默认打印机（在系统的"
                          "打印机设置中选择），“存为PDF”把同样的页面存为PDF文件。") +
           crLf.repeated(2) +
           QStringLiteral("6、输入有错时提示“输入错误：第N行有错”，第二行说明原因：") + reasons +
           crLf + QStringLiteral("   粘贴时一行过长，提示“粘贴的第N行太长”，什么也不粘贴。") +
           crLf.repeated(2) +
           QStringLiteral("7、快捷键：Ctrl+N 新建，Ctrl+O 打开，Ctrl+S 保存，F5 计算；"
                          "预览中 Ctrl+P 打印；Esc 关闭当前窗口。") +
           crLf.repeated(2) +
           QStringLiteral("8、选项菜单“设计轨道…”：左边填写设计轨道的测点（井深,井斜,方位，格式同"
                          "主界面文本框，可以粘贴，或按“读入文件…”读入测斜文件或井文件的测点），"
                          "从井口（有连接点时从连接点）按最小曲率法计算，出错时提示“设计轨道第N行"
                          "有错：”和原因；右边的靶点表填写名称、垂深、北坐标、东坐标和靶半径，旁边"
                          "给出靶心距、方位和中靶或未中靶（含外推1000米达不到靶点垂深时说明）。"
                          "按“确定”后随井文件保存，“清除”清空全部，“新 建”时清除。");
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

    // Both boxes are read-only: their texts can be read, selected and
    // copied, not changed.
    Text1 = new QPlainTextEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setGeometry(twipsRect(120, 480, 4455, 3495));
    Text1->setPlainText(fromCrLf(rulesText()));
    Text1->setReadOnly(true);

    // The examples lie in the blank lines after rule 1, inside the rules'
    // visible area, and scroll with the rules.
    Text2 = new QPlainTextEdit(Text1->viewport());
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->resize(twipsToPixels(2175), twipsToPixels(735));
    Text2->setPlainText(fromCrLf(examplesText()));
    Text2->setReadOnly(true);
    showWholeExamples();
    connect(Text1->verticalScrollBar(), &QScrollBar::valueChanged, this, &Form3::placeExamples);

    // Centred on the screen the main window is on.
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        QRect frame(QPoint(), size());
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

int Form3::rulesTop() const
{
    // The first block partly or wholly visible, and the height of every
    // block above it.
    const QTextBlock first = Text1->cursorForPosition(QPoint(0, 0)).block();
    int top = Text1->cursorRect(QTextCursor(first)).top();
    const QAbstractTextDocumentLayout* layout = Text1->document()->documentLayout();
    for (QTextBlock block = first.previous(); block.isValid(); block = block.previous())
        top -= qRound(layout->blockBoundingRect(block).height());
    return top;
}

void Form3::placeExamples()
{
    if (Text1->verticalScrollBar()->value() == 0)
        m_rulesTopUnscrolled = rulesTop();
    // The designed place, in the window, moved up by what the rules scrolled.
    const QPoint design = twipsRect(1080, 960, 2175, 735).topLeft();
    const QPoint place = Text1->viewport()->mapFrom(this, design);
    Text2->move(place.x(), place.y() + rulesTop() - m_rulesTopUnscrolled);
}

void Form3::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    placeExamples();
}

void Form3::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    placeExamples();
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
