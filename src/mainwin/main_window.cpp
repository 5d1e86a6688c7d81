#include "main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QDir>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QScreen>

#include "caret_indicator.h"
#include "engine/date_text.h"
#include "file_drop.h"
#include "file_title.h"
#include "help_window.h"
#include "options_menu.h"
#include "recent_files.h"
#include "reports/print_preview.h"
#include "survey_text_edit.h"
#include "unsaved_changes.h"
#include "views/projection_view.h"
#include "views/query_window.h"
#include "views/section_view.h"
#include "views/station_list_window.h"
#include "well_file.h"
#include "widgets/assets.h"
#include "widgets/edge_anchors.h"
#include "widgets/my_button.h"
#include "widgets/program_dialogs.h"
#include "widgets/twips.h"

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

// Shows a window created for this one showing and destroys it afterwards,
// also when the window deletes itself on close.
void execOnce(QDialog* dialog)
{
    QPointer<QDialog> guard(dialog);
    dialog->exec();
    delete guard.data();
}

} // namespace

Form1::Form1(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowIcon(programIcon());

    buildControls();
    buildMenus();

    settingsApp = QStringLiteral("Demo3");
    settingsSection = QStringLiteral("RFile3");
    m_recentStore = openRecentFileStore(settingsApp, settingsSection);
    LoadRecentFiles();
    m_optionsStore = std::make_shared<ProgramOptionsStore>(settingsApp);
    applyOptions(m_optionsStore->read(), false);
    new WellFileDropFilter(this, [this](const QString& path) {
        if (mayDiscardBoxes())
            openWellFileAt(path);
    });

    placeOnScreen();

    // The interface is Chinese: today as yyyy/M/d whatever the system locale.
    const QDate today = QDate::currentDate();
    Text3->setText(QString::fromStdString(formatDate(today.year(), today.month(), today.day())));
    Text1->setToolTip(QStringLiteral("在文本框中输入井深,井斜,方位") + QLatin1Char('\r') +
                      QStringLiteral("格式(300.23,21.23,345),中间加逗号"));
    ShowCaretPos();
    // What the window starts with (today's date included) is nothing to save.
    m_savedBoxes = std::make_unique<WellBoxesSnapshot>(Text2, Text3, Text4, Text1);
    m_title =
        new FileTitle(this, {Text2, Text3, Text4}, Text1, [this] { return hasUnsavedChanges(); });
}

Form1::~Form1() = default;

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
    m_client->setFont(QFont(QStringLiteral("宋体"), 9));
    setCentralWidget(m_client);

    Label1_0 = makeLabel(m_client, QStringLiteral("Label1_0"), QStringLiteral("井号"),
                         twipsRect(120, 120, 975, 255));
    QFont labelFont(QStringLiteral("宋体"), 12);
    labelFont.setBold(true);
    labelFont.setUnderline(true);
    Label1_0->setFont(labelFont);
    setRole(Label1_0, QPalette::WindowText, storedColor(0xC00000));
    // The background takes the colour the system gives caption text.
    Label1_0->setAutoFillBackground(true);
    setRole(Label1_0, QPalette::Window, palette().color(QPalette::HighlightedText));

    Text2 = makeTextBox(m_client, QStringLiteral("Text2"), twipsRect(720, 120, 1935, 270));
    QFont boxFont(QStringLiteral("宋体"));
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
    Text1->setFont(QFont(QStringLiteral("宋体"), 12));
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
    Label1_3 = frameLabel("Label1_3", "最大位移：", twipsRect(360, 390, 975, 255));
    Text5 = readout("Text5", twipsRect(1320, 360, 855, 270));
    Label4 = frameLabel("Label4", "井深", twipsRect(2400, 390, 735, 255));
    Text7 = readout("Text7", twipsRect(3000, 360, 855, 270));
    Label1_4 = frameLabel("Label1_4", "最大狗腿/25：", twipsRect(120, 750, 1215, 255));
    Text6 = readout("Text6", twipsRect(1320, 720, 855, 270));
    Label5 = frameLabel("Label5", "井深", twipsRect(2400, 750, 495, 255));
    Text8 = readout("Text8", twipsRect(3000, 720, 855, 270));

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
        {Label4, Text7, "最大位移井深"}, {Label1_4, Text6, "最大狗腿/25"},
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
        menuBar(), [this](const ProgramOptions& options) { applyOptions(options, true); },
        [this] { showQuery(); });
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

void Form1::js()
{
    inputError = true;
    const std::string survey = toCrLf(Text1->toPlainText()).toStdString();
    const std::string wellNo = Text2->text().toStdString();
    // The reports print the header's date and operator as they stand now.
    m_wellData.surveyDate = Text3->text().toStdString();
    m_wellData.operatorName = Text4->text().toStdString();
    const ComputeResult result = norvessa::js(m_wellData, m_calculation, survey, wellNo);
    switch (result.outcome) {
    case Outcome::Completed:
        Text5->setText(QString::fromStdString(result.readouts.maxDisplacement));
        Text6->setText(QString::fromStdString(result.readouts.maxDogleg25));
        Text7->setText(QString::fromStdString(result.readouts.maxDisplacementMd));
        Text8->setText(QString::fromStdString(result.readouts.maxDoglegMd));
        inputError = false;
        break;
    case Outcome::Failed:
        clearReadouts();
        showMessage(QString::fromStdString(result.message));
        break;
    case Outcome::EmptySurvey:
        clearReadouts();
        break; // an empty box is passed over in silence
    }
}

void Form1::ShowCaretPos()
{
    const CaretLineColumn at = Text1->caretLineAndColumn();
    Label2->setNumber(at.line);
    Label3->setNumber(at.column);
}

void Form1::LoadRecentFiles()
{
    const QStringList entries = recentFiles(*m_recentStore);
    for (int i = 0; i < RecentSlots; ++i) {
        QAction* entry = mLastFile[i];
        if (i < entries.size()) {
            entry->setText(recentFileCaption(i, entries.at(i)));
            entry->setData(entries.at(i));
            entry->setVisible(true);
        } else {
            entry->setText(QString());
            entry->setData(QVariant());
            entry->setVisible(false);
        }
    }
    if (entries.isEmpty()) {
        mLastFile[0]->setText(QStringLiteral("无历史文件"));
        mLastFile[0]->setVisible(true);
    }
}

void Form1::AddRecentFile(const QString& path)
{
    addRecentFile(*m_recentStore, path);
    LoadRecentFiles();
}

void Form1::UpdateRecentFiles(int index)
{
    if (index == 0)
        return; // already the most recent: nothing is written, nothing rebuilt
    updateRecentFiles(*m_recentStore, index);
    LoadRecentFiles();
}

void Form1::rememberRecentFile(const QString& path)
{
    // Found and moved by its path in the ring as stored now, not by its place
    // in this window's menu: another running instance may have changed the
    // ring since the menu was built.
    rememberOpenedFile(*m_recentStore, path);
    LoadRecentFiles();
}

int Form1::FindRecentFile(const QString& path) const
{
    QStringList entries;
    for (const QAction* entry : mLastFile)
        entries.append(entry->data().toString());
    if (path.isEmpty())
        return RecentFileNotFound;
    return findRecentFile(entries, path);
}

void Form1::ReadWellFile(const QString& path)
{
    QString error;
    const std::optional<WellFileContent> content = readWellFile(path, &error);
    if (!content) {
        showMessage(QStringLiteral("无法读取文件：") + pathForMessage(path) + QLatin1Char('\n') +
                    error);
        return;
    }
    Text2->setText(QString::fromStdString(content->header.wellNo));
    Text3->setText(QString::fromStdString(content->header.date));
    Text4->setText(QString::fromStdString(content->header.operatorName));
    // The box ends on its last station, not on an empty line: a station typed
    // after Ctrl+End and Enter follows it as the next line.
    QString survey = QString::fromStdString(content->surveyText);
    if (survey.endsWith(QLatin1String("\r\n")))
        survey.chop(2);
    Text1->setSurveyText(survey);
    clearReadouts();
    m_savedBoxes->take();
    m_title->setFile(path);
}

void Form1::newWell()
{
    if (!mayDiscardBoxes())
        return;
    Text1->clear();
    Text2->clear();
    Text4->clear();
    clearReadouts();
    m_savedBoxes->take();
    m_title->setFile(QString());
    Text2->setFocus();
}

void Form1::openWellFile()
{
    if (!mayDiscardBoxes())
        return;
    const QString path = askOpenWellFilePath(this);
    if (path.isEmpty()) {
        currentFile.clear();
        return;
    }
    openWellFileAt(path);
}

void Form1::openWellFileAt(const QString& path)
{
    currentFile = path;
    // The list changes before the file is read, so a file that then fails to
    // read stays listed and can be tried again.
    rememberRecentFile(currentFile);
    ReadWellFile(currentFile);
}

bool Form1::saveWellFile()
{
    if (Text2->text().isEmpty()) {
        showMessage(QStringLiteral("井号必须填"));
        return false;
    }
    const WellFileHeader header{Text2->text().toStdString(), Text3->text().toStdString(),
                                Text4->text().toStdString()};
    const QString quoteProblem = headerQuoteProblem(header);
    if (!quoteProblem.isEmpty()) {
        showMessage(quoteProblem);
        return false;
    }
    js();
    if (inputError)
        return false;
    const QString path =
        askSaveWellFilePath(this, wellFolder(), proposedWellFileName(Text2->text()));
    if (path.isEmpty())
        return false;
    QString error;
    if (!writeWellFile(path, formatWellFile(header, m_wellData), &error)) {
        showMessage(saveFailedMessage(path, error));
        return false;
    }
    m_savedBoxes->take();
    // A saved file is listed like an opened one, and its folder is where the
    // next dialog starts.
    rememberRecentFile(path);
    m_title->setFile(path);
    return true;
}

void Form1::showStations()
{
    js();
    if (inputError)
        return;
    execOnce(new Form2(m_wellData, this));
}

void Form1::showPlanView()
{
    js();
    if (inputError || m_wellData.stationCount == 0)
        return;
    execOnce(new frmZoom(m_wellData, this));
}

void Form1::showSection()
{
    js();
    if (inputError || m_wellData.stationCount == 0)
        return;
    execOnce(new frmSection(m_wellData, this));
}

void Form1::showReport(int mode)
{
    // Chosen before computing, so the choice stands even when the text is bad.
    m_wellData.reportMode = mode;
    js();
    if (inputError)
        return;
    execOnce(new yl(m_wellData, this));
}

void Form1::exitProgram()
{
    if (!mayDiscardBoxes())
        return;
    // Ends the event loop at once: no window is asked to close first.
    QCoreApplication::exit(0);
}

void Form1::closeEvent(QCloseEvent* event)
{
    if (mayDiscardBoxes())
        event->accept();
    else
        event->ignore();
}

bool Form1::hasUnsavedChanges() const
{
    return m_savedBoxes && m_savedBoxes->hasChanges();
}

bool Form1::mayDiscardBoxes()
{
    if (!hasUnsavedChanges())
        return true;
    switch (askToSaveChanges(this, Text2->text())) {
    case UnsavedChangesAnswer::Save:
        return saveWellFile(); // goes on only when the file was written
    case UnsavedChangesAnswer::Discard:
        return true;
    case UnsavedChangesAnswer::Cancel:
        break;
    }
    return false;
}

void Form1::clearReadouts()
{
    for (QLineEdit* readout : {Text5, Text6, Text7, Text8})
        readout->clear();
}

void Form1::showHelp()
{
    execOnce(new Form3(this));
}

void Form1::openRecentEntry(int index)
{
    const QString path = mLastFile[index]->data().toString();
    if (path.isEmpty())
        return; // the placeholder "无历史文件" names no file
    if (!mayDiscardBoxes())
        return;
    currentFile = path;
    rememberRecentFile(currentFile);
    ReadWellFile(currentFile);
}

void Form1::showQuery()
{
    js();
    if (inputError || m_wellData.stationCount == 0)
        return;
    execOnce(new frmQuery(m_wellData, this));
}

void Form1::applyOptions(const ProgramOptions& options, bool chosenByUser)
{
    m_wellData.method = options.method;
    m_wellData.doglegBase = options.doglegBase;
    m_options->show(options);
    const QString doglegLabel = QString::fromStdString(maxDoglegLabel(options.doglegBase));
    Label1_4->setText(doglegLabel);
    Text6->setAccessibleName(doglegLabel.chopped(1)); // without the colon
    Label1_5->setText(QStringLiteral("Norvessa 定向井轨迹计算\n") +
                      QString::fromStdString(methodName(options.method)));
    if (!chosenByUser)
        return;
    m_optionsStore->write(options);
    // Readouts on show were computed by the former choice: they are computed
    // again from the same text. Empty ones stay empty.
    if (!inputError && !Text6->text().isEmpty())
        js();
    else
        clearReadouts();
}

void Form1::showMessage(const QString& text)
{
    showProgramMessage(this, text);
}

QString Form1::wellFolder() const
{
    return lastUsedFolder(recentFiles(*m_recentStore), wellFileStartFolder());
}

} // namespace norvessa
