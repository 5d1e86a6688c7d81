// The window's controls as the design places them (twips, stored colours),
// the menu bar, and where the window first appears on the screen.

#include "main_window.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>

#include "caret_indicator.h"
#include "options_menu.h"
#include "recent_files.h"
#include "survey_text_edit.h"
#include "widgets/edge_anchors.h"
#include "widgets/fonts.h"
#include "widgets/my_button.h"
#include "widgets/twips.h"
#include "window_foot.h"

namespace norvessa {

namespace {

// Colours of the window design are stored values &HBBGGRR (red in the low byte).
QColor storedColor(unsigned bbggrr)
{
    return QColor(static_cast<int>(bbggrr & 0xFF), static_cast<int>((bbggrr >> 8) & 0xFF),
                  static_cast<int>((bbggrr >> 16) & 0xFF));
}

// Width in twips that the horizontal placement rule centres on, instead of the
// window's own (much smaller) width: the window sits left of the screen centre.
constexpr float PlacementWidthTwips = 9150.0f;

// Shape1: a rounded rectangle outlined dash-dot-dot around the button column.
// It only draws; clicks go through to the buttons above it.
class OutlineShape final : public QWidget {
public:
    OutlineShape(QWidget* parent, const QColor& color) : QWidget(parent), m_color(color)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(m_color, 1, Qt::DashDotDotLine));
        painter.setBrush(Qt::NoBrush);
        const qreal radius = qMin(width(), height()) / 10.0;
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    }

private:
    QColor m_color;
};

void setRole(QWidget* widget, QPalette::ColorRole role, const QColor& color)
{
    QPalette palette = widget->palette();
    palette.setColor(role, color);
    widget->setPalette(palette);
}

QLabel* makeLabel(QWidget* parent, const QString& name, const QString& text, const QRect& geometry)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(geometry);
    return label;
}

QLineEdit* makeTextBox(QWidget* parent, const QString& name, const QRect& geometry)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setGeometry(geometry);
    return box;
}

} // namespace

void Form1::buildControls()
{
    // Client area 5070 x 6360 twips below the menu bar, white; the window
    // starts at that size and may grow from it.
    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("Form1Client"));
    m_client->setMinimumSize(twipsToPixels(5070), twipsToPixels(6360));
    m_client->resize(m_client->minimumSize());
    m_client->setAutoFillBackground(true);
    setRole(m_client, QPalette::Window, storedColor(0xFFFFFF));
    m_client->setFont(QFont(windowFontFamily(), 9));
    setCentralWidget(m_client);

    Label1_0 = makeLabel(m_client, QStringLiteral("Label1_0"), QStringLiteral("井号"),
                         twipsRect(120, 120, 975, 255));
    QFont labelFont(windowFontFamily(), 12);
    labelFont.setBold(true);
    labelFont.setUnderline(true);
    Label1_0->setFont(labelFont);
    setRole(Label1_0, QPalette::WindowText, storedColor(0xC00000));
    // The background takes the colour the system gives caption text.
    Label1_0->setAutoFillBackground(true);
    setRole(Label1_0, QPalette::Window, palette().color(QPalette::HighlightedText));

    Text2 = makeTextBox(m_client, QStringLiteral("Text2"), twipsRect(720, 120, 1935, 270));
    QFont boxFont(windowFontFamily());
    boxFont.setPointSizeF(10.5);
    Text2->setFont(boxFont);
    setRole(Text2, QPalette::Text, storedColor(0xFF0000));

    Label1_1 = makeLabel(m_client, QStringLiteral("Label1_1"), QStringLiteral("时间："),
                         twipsRect(120, 550, 975, 255));

    Text3 = makeTextBox(m_client, QStringLiteral("Text3"), twipsRect(720, 480, 1935, 270));
    Text3->setFont(boxFont);
    setRole(Text3, QPalette::Base, storedColor(0xC0FFFF));

    Label1_2 = makeLabel(m_client, QStringLiteral("Label1_2"), QStringLiteral("操作员："),
                         twipsRect(2760, 550, 975, 255));
    Label1_2->setAutoFillBackground(true);
    setRole(Label1_2, QPalette::Window, storedColor(0xFFFFFF));

    Text4 = makeTextBox(m_client, QStringLiteral("Text4"), twipsRect(3360, 480, 975, 270));

    // The outline comes first so the buttons lie above it.
    Shape1 = new OutlineShape(m_client, storedColor(0x00C0C0));
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setGeometry(twipsRect(120, 840, 1215, 3375));

    const QColor buttonText = storedColor(0x0000FF);
    const auto button = [&](const char* name, const char* text, int top) {
        MyButton* b =
            makeCommandButton(m_client, QString::fromLatin1(name), QString::fromUtf8(text),
                              twipsRect(240, top, 945, 300), buttonText);
        return b;
    };
    Command4 = button("Command4", "新 建", 960);
    Command6 = button("Command6", "打 开", 1320);
    Command1 = button("Command1", "保 存", 1680);
    Command2 = button("Command2", "计 算", 2040);
    MyButton1 = button("MyButton1", "显示数据", 2400);
    MyButton3 = button("MyButton3", "显示图形", 2760);
    MyButton6 = button("MyButton6", "数 据", 3120);
    MyButton5 = button("MyButton5", "图 形", 3480);
    MyButton2 = button("MyButton2", "退 出", 3840);

    Text1 = new SurveyTextEdit(m_client);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setGeometry(twipsRect(1440, 840, 3495, 3255));
    Text1->setFont(QFont(windowFontFamily(), 12));
    setRole(Text1, QPalette::Base, storedColor(0xFFFFC0));

    const auto indicator = [&](const char* name, const char* caption, const QRect& geometry) {
        auto* label = new CaretIndicator(QString::fromUtf8(caption), m_client);
        label->setObjectName(QString::fromLatin1(name));
        label->setGeometry(geometry);
        label->setFrameStyle(QFrame::Box | QFrame::Plain);
        label->setLineWidth(1);
        label->setAutoFillBackground(true);
        setRole(label, QPalette::WindowText, storedColor(0xFF0000));
        setRole(label, QPalette::Window, label->palette().color(QPalette::Base));
        return label;
    };
    Label2 = indicator("Label2", "  行：", twipsRect(1440, 4095, 1935, 255));
    Label3 = indicator("Label3", "  列：", twipsRect(3360, 4095, 1575, 255));

    Frame1 = new QGroupBox(QStringLiteral("重要数据"), m_client);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(twipsRect(360, 4440, 4575, 1215));
    Frame1->setAutoFillBackground(true);
    setRole(Frame1, QPalette::Window, storedColor(0xFFFFFF));
    // The caption colour; styles take it from WindowText or Text, so both are
    // set here and the controls inside get their ordinary colours back.
    const QColor captionColor = storedColor(0xC000C0);
    const QPalette plain = m_client->palette();
    setRole(Frame1, QPalette::WindowText, captionColor);
    setRole(Frame1, QPalette::Text, captionColor);

    const auto frameLabel = [&](const char* name, const char* text, const QRect& geometry) {
        QLabel* label =
            makeLabel(Frame1, QString::fromLatin1(name), QString::fromUtf8(text), geometry);
        setRole(label, QPalette::WindowText, plain.color(QPalette::WindowText));
        return label;
    };
    const auto readout = [&](const char* name, const QRect& geometry) {
        QLineEdit* box = makeTextBox(Frame1, QString::fromLatin1(name), geometry);
        setRole(box, QPalette::Text, plain.color(QPalette::Text));
        setRole(box, QPalette::Base, storedColor(0xC0FFFF));
        return box;
    };
    // Each figure is followed by its unit: metres (or feet, "英尺", which the
    // length units have room for), and the dogleg in degrees per the chosen
    // base ("°/25m", "°/100ft"). The depths and their boxes stand a little
    // right of the design's places to make room for the units.
    Label1_3 = frameLabel("Label1_3", "最大位移：", twipsRect(360, 390, 975, 255));
    Text5 = readout("Text5", twipsRect(1320, 360, 855, 270));
    Label6 = frameLabel("Label6", "米", twipsRect(2205, 390, 390, 255));
    Label4 = frameLabel("Label4", "井深", twipsRect(2850, 390, 360, 255));
    Text7 = readout("Text7", twipsRect(3225, 360, 855, 270));
    Label8 = frameLabel("Label8", "米", twipsRect(4110, 390, 390, 255));
    Label1_4 = frameLabel("Label1_4", "最大狗腿：", twipsRect(120, 750, 1215, 255));
    Text6 = readout("Text6", twipsRect(1320, 720, 855, 270));
    Label7 = frameLabel("Label7", "°/25m", twipsRect(2205, 750, 630, 255));
    Label5 = frameLabel("Label5", "井深", twipsRect(2850, 750, 360, 255));
    Text8 = readout("Text8", twipsRect(3225, 720, 855, 270));
    Label9 = frameLabel("Label9", "米", twipsRect(4110, 750, 390, 255));

    // Assistive technology names each box after its label, without the colon;
    // the two depth readouts after the figure whose depth they give. The
    // labels are the boxes' buddies, so they are also announced as labelling
    // them.
    const struct {
        QLabel* label;
        QLineEdit* box;
        const char* name;
    } boxNames[] = {
        {Label1_0, Text2, "井号"},       {Label1_1, Text3, "时间"},
        {Label1_2, Text4, "操作员"},     {Label1_3, Text5, "最大位移"},
        {Label4, Text7, "最大位移井深"}, {Label1_4, Text6, "最大狗腿(°/25m)"},
        {Label5, Text8, "最大狗腿井深"},
    };
    for (const auto& entry : boxNames) {
        entry.label->setBuddy(entry.box);
        entry.box->setAccessibleName(QString::fromUtf8(entry.name));
    }

    Label1_5 = makeLabel(m_client, QStringLiteral("Label1_5"),
                         QStringLiteral("Norvessa 定向井轨迹计算\n曲率半径法"),
                         twipsRect(1200, 5760, 2655, 495));
    Label1_5->setAlignment(Qt::AlignCenter);
    setRole(Label1_5, QPalette::WindowText, storedColor(0xFF0000));

    MyButtonDefSkin = createDefaultSkinPicture(m_client, twipsRect(240, 6000, 2250, 315));

    // Below the designed client area, shown only while it names something,
    // so a well without facts keeps the designed window.
    m_foot = new WindowFoot(this);
    setStatusBar(m_foot);
    m_factsLine = m_foot->addLine(QStringLiteral("wellFactsLine"));
    m_designLine = m_foot->addLine(QStringLiteral("designFoot"));

    // A bigger window gives the survey box the room; what lies below it
    // keeps to the bottom edge, the caret column and the box's right edge to
    // the right edge.
    auto* anchors = new EdgeAnchors(m_client);
    anchors->add(Text1, EdgeAnchors::GrowWidth | EdgeAnchors::GrowHeight);
    anchors->add(Label2, EdgeAnchors::FollowBottom);
    anchors->add(Label3, EdgeAnchors::FollowBottom | EdgeAnchors::FollowRight);
    anchors->add(Frame1, EdgeAnchors::FollowBottom);
    anchors->add(Label1_5, EdgeAnchors::FollowBottom);
    anchors->add(MyButtonDefSkin, EdgeAnchors::FollowBottom);

    QWidget::setTabOrder(Text2, Text3);
    QWidget::setTabOrder(Text3, Text4);
    QWidget::setTabOrder(Text4, Text1);

    connect(Text1, &QPlainTextEdit::textChanged, this, &Form1::ShowCaretPos);
    connect(Text1, &SurveyTextEdit::caretQueried, this, &Form1::ShowCaretPos);
    // Figures computed from another text are not shown beside this one.
    connect(Text1, &QPlainTextEdit::textChanged, this, &Form1::clearReadouts);

    connect(Command4, &MyButton::Click, this, &Form1::newWell);
    connect(Command6, &MyButton::Click, this, &Form1::openWellFile);
    connect(Command1, &MyButton::Click, this, &Form1::saveWellFile);
    connect(Command2, &MyButton::Click, this, &Form1::js);
    connect(MyButton1, &MyButton::Click, this, &Form1::showStations);
    connect(MyButton3, &MyButton::Click, this, &Form1::showPlanView);
    connect(MyButton6, &MyButton::Click, this, [this] { showReport(0); });
    connect(MyButton5, &MyButton::Click, this, [this] { showReport(1); });
    connect(MyButton2, &MyButton::Click, this, &Form1::exitProgram);
}

void Form1::buildMenus()
{
    ls = menuBar()->addMenu(QStringLiteral("[历史记录]"));
    ls->setObjectName(QStringLiteral("ls"));
    // The separator l1 opens the menu; collapsed, it would never show.
    ls->setSeparatorsCollapsible(false);
    // Rebuilt each time it opens, so it shows what another running instance
    // has opened too.
    connect(ls, &QMenu::aboutToShow, this, &Form1::LoadRecentFiles);
    l1 = ls->addSeparator();
    l1->setObjectName(QStringLiteral("l1"));
    for (int i = 0; i < RecentSlots; ++i) {
        mLastFile[i] = ls->addAction(QString());
        mLastFile[i]->setObjectName(QStringLiteral("mLastFile") + QString::number(i));
        connect(mLastFile[i], &QAction::triggered, this, [this, i] { openRecentEntry(i); });
    }
    m_options = new OptionsMenu(
        menuBar(),
        [this](const ProgramOptions& chosen, OptionKey key) {
            applyOptions(m_optionsStore->change(key, chosen), true);
        },
        [this] {
            // Another running copy may have changed the stored choices.
            const ProgramOptions stored = m_optionsStore->read();
            if (stored != m_options->checked())
                applyOptions(stored, true);
        },
        [this] { showWellFacts(); }, [this] { showQuery(); });
    designItem = m_options->menu->addAction(QStringLiteral("设计轨道…"));
    designItem->setObjectName(QStringLiteral("design"));
    connect(designItem, &QAction::triggered, this, &Form1::showDesignWindow);
    section = menuBar()->addAction(QStringLiteral("垂直投影"));
    section->setObjectName(QStringLiteral("section"));
    connect(section, &QAction::triggered, this, &Form1::showSection);
    help = menuBar()->addAction(QStringLiteral("帮助"));
    help->setObjectName(QStringLiteral("help"));
    connect(help, &QAction::triggered, this, &Form1::showHelp);
}

void Form1::placeOnScreen()
{
    adjustSize();
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The available area (without panels and docks) is the screen the window
    // can use; the arithmetic is done in twips as the layout is.
    const QRect area = screen->availableGeometry();
    const float twips = static_cast<float>(TwipsPerPixel);
    const float leftTwips = (static_cast<float>(area.width()) * twips - PlacementWidthTwips) / 2.0f;
    const float topTwips =
        (static_cast<float>(area.height()) * twips - static_cast<float>(height()) * twips) / 2.0f;
    // On a screen too small for the rule the window still starts inside it.
    const int left = area.x() + qMax(0, qRound(leftTwips / twips));
    const int top = area.y() + qMax(0, qRound(topTwips / twips));
    move(left, top);
}

} // namespace norvessa
