// The print preview window: page images laid out as a strip, scale commands,
// page choice, scrolling, printing and saving as PDF.
#include "print_preview.h"

#include <algorithm>
#include <cmath>

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMessageBox>
#include <QPalette>
#include <QProgressDialog>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QWheelEvent>

#include "data_table_report.h"
#include "page_image_view.h"
#include "print_dialog.h"
#include "print_job.h"
#include "projection_report.h"
#include "report_pdf.h"
#include "widgets/program_dialogs.h"
#include "widgets/twips.h"

namespace norvessa {

namespace {

// The window's frame as drawn around a fixed single border: 3 pixels on each
// side and a 20-pixel caption; the menu row is 20 pixels high.
constexpr int FrameTwips = 45;
constexpr int CaptionTwips = 300;
constexpr int MenuTwips = 300;
constexpr int ClientWidthTwips = yl::OuterWidthTwips - 2 * FrameTwips;
constexpr int ClientHeightTwips = yl::OuterHeightTwips - 2 * FrameTwips - CaptionTwips;
constexpr int PageAreaHeightTwips = ClientHeightTwips - MenuTwips;

constexpr double PageGapTwips = 100;
// Page images are 99/70 as tall as wide.
constexpr double PageAspect = 1.4142857142857144;

constexpr int ScrollMax = 10000;
constexpr int VScrollLeft = 8760, VScrollWidth = 375;
constexpr int HScrollHeight = 375;

// The window opens wide enough for a whole page at the scale it opens at
// ("100%", 0.8: 9526 twips), centred clear of the vertical bar's band on
// either side with a page gap beside it, as far as the screen allows.
constexpr int OpenPageWidthTwips = 9526;
constexpr int OpenClientWidthTwips =
    OpenPageWidthTwips + 2 * (ClientWidthTwips - VScrollLeft) + 2 * 100 + 4;

QColor bgr(unsigned value) // a stored colour value &HBBGGRR
{
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

void setBackground(QWidget* widget, const QColor& colour)
{
    QPalette pal = widget->palette();
    pal.setColor(QPalette::Window, colour);
    widget->setPalette(pal);
    widget->setAutoFillBackground(true);
}

QRect pixelRect(const QRectF& twips)
{
    const int left = twipsToPixels(static_cast<int>(std::lround(twips.left())));
    const int top = twipsToPixels(static_cast<int>(std::lround(twips.top())));
    const int width = twipsToPixels(static_cast<int>(std::lround(twips.width())));
    const int height = twipsToPixels(static_cast<int>(std::lround(twips.height())));
    return {left, top, width, height};
}

PreviewStateStore& stateStore()
{
    static PreviewStateStore store;
    return store;
}

} // namespace

void yl::setStateStore(PreviewStateStore store)
{
    stateStore() = std::move(store);
}

yl::yl(WellData& wellData, QWidget* parent, const WellDesign* design)
    : QDialog(parent), m_data(wellData), m_design(design), picPrint(devicePixelRatioF())
{
    setObjectName(QStringLiteral("yl"));
    setWindowTitle(QStringLiteral("预览"));
    // Opens at its designed size; a sizing border and a maximise button let
    // the user give the pages more room (no minimise button: it is modal).
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
    resize(twipsToPixels(OpenClientWidthTwips), twipsToPixels(ClientHeightTwips));
    setMinimumSize(twipsToPixels(ClientWidthTwips) / 2, twipsToPixels(ClientHeightTwips) / 2);
    setBackground(this, bgr(0xFFC0FF));
    QFont windowFont(QStringLiteral("宋体"));
    windowFont.setPointSize(9);
    windowFont.setBold(true);
    setFont(windowFont);

    m_menuBar = new QMenuBar(this);
    m_menuBar->setNativeMenuBar(false);
    const auto addCommand = [this](const char* name, const QString& text) {
        QAction* action = m_menuBar->addAction(text);
        action->setObjectName(QString::fromLatin1(name));
        return action;
    };
    k75 = addCommand("k75", QStringLiteral("75%"));
    k100 = addCommand("k100", QStringLiteral("100%"));
    k150 = addCommand("k150", QStringLiteral("150%"));
    k200 = addCommand("k200", QStringLiteral("200%"));
    xz = addCommand("xz", QStringLiteral("页数选择"));
    print = addCommand("print", QStringLiteral("打印"));
    print->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    savePdfAction = addCommand("savePdf", QStringLiteral("存为PDF"));
    exit1 = addCommand("exit1", QStringLiteral("退出"));
    // Each caption tells the size against "100%", the scale the window
    // opens at: 0.8 of the printed size.
    connect(k75, &QAction::triggered, this, [this] { chooseZoom(60); });
    connect(k100, &QAction::triggered, this, [this] { chooseZoom(80); });
    connect(k150, &QAction::triggered, this, [this] { chooseZoom(120); });
    connect(k200, &QAction::triggered, this, [this] { chooseZoom(160); });
    connect(xz, &QAction::triggered, this, [this] { choosePage(); });
    connect(print, &QAction::triggered, this, [this] { printReport(); });
    connect(savePdfAction, &QAction::triggered, this, [this] { savePdf(); });
    connect(exit1, &QAction::triggered, this, [this] { close(); });

    m_pageArea = new QWidget(this);
    m_pageArea->setObjectName(QStringLiteral("pageArea"));
    m_pageArea->installEventFilter(this);
    layOutWindow();

    frameA = new QWidget(m_pageArea);
    frameA->setObjectName(QStringLiteral("frameA"));
    // The gaps between the pages show the window's own background.
    setBackground(frameA, bgr(0xFFC0FF));
    frameA->installEventFilter(this);

    // The scroll bars keep their designed distances from the right and bottom
    // edges of the page area, and stay inside it and off each other. They
    // take no focus: the window's own keys scroll.
    VScroll1 = new QScrollBar(Qt::Vertical, m_pageArea);
    VScroll1->setObjectName(QStringLiteral("VScroll1"));
    HScroll1 = new QScrollBar(Qt::Horizontal, m_pageArea);
    HScroll1->setObjectName(QStringLiteral("HScroll1"));
    VScroll1->setFocusPolicy(Qt::NoFocus);
    HScroll1->setFocusPolicy(Qt::NoFocus);
    connect(VScroll1, &QScrollBar::valueChanged, this, &yl::onVScroll);
    connect(HScroll1, &QScrollBar::valueChanged, this, &yl::onHScroll);

    // The page metrics come from the default printer; without one (or with a
    // server that does not answer in time) the preview shows an A4 sheet with
    // no unprintable border.
    m_printerMetrics = a4PageMetrics();
    m_hasPrinter = defaultPrinterMetrics(&m_printerMetrics);

    mlngZoom = 80;
    tupian();
    RefreshPages();

    // Maximised when it was last closed maximised.
    if (stateStore().wasMaximised && stateStore().wasMaximised())
        setWindowState(windowState() | Qt::WindowMaximized);
}

yl::~yl()
{
    // The next preview opens with the default printer as it is now.
    askDefaultPrinterInBackground();
}

void yl::layOutWindow()
{
    // The menu row keeps its height across the top; the page area takes the
    // rest of the window.
    const int menuHeight = twipsToPixels(MenuTwips);
    m_menuBar->setGeometry(0, 0, width(), menuHeight);
    m_pageArea->setGeometry(0, menuHeight, width(), std::max(0, height() - menuHeight));
}

double yl::innerWidthTwips() const
{
    return m_pageArea->width() * double(TwipsPerPixel);
}
double yl::innerHeightTwips() const
{
    return m_pageArea->height() * double(TwipsPerPixel);
}

QRectF yl::pageImageRectTwips(std::int32_t n) const
{
    if (n < 1 || n > static_cast<std::int32_t>(m_pageRects.size()))
        return {};
    return m_pageRects[static_cast<std::size_t>(n - 1)];
}

PageImageView* yl::imgView(std::int32_t n) const
{
    if (n < 1 || n > static_cast<std::int32_t>(m_imgView.size()))
        return nullptr;
    return m_imgView[static_cast<std::size_t>(n - 1)];
}

QImage yl::pageImage(std::int32_t n) const
{
    const PageImageView* view = imgView(n);
    return view ? view->image() : QImage();
}

std::vector<std::int32_t> yl::heldPages() const
{
    std::vector<std::int32_t> pages;
    for (std::size_t k = 0; k < m_imgView.size(); ++k)
        if (m_imgView[k])
            pages.push_back(static_cast<std::int32_t>(k + 1));
    return pages;
}

PageImageView* yl::createPageImage(std::int32_t page)
{
    // The strip under the image takes the mouse: the wheel reaches the
    // window's filter there, whatever page images come and go meanwhile.
    auto* view = new PageImageView(frameA);
    view->setObjectName(QStringLiteral("imgView"));
    view->setProperty("index", page);
    view->setAttribute(Qt::WA_TransparentForMouseEvents);
    view->setGeometry(pixelRect(m_pageRects[static_cast<std::size_t>(page - 1)]));
    view->show();
    m_imgView[static_cast<std::size_t>(page - 1)] = view;
    return view;
}

void yl::dropPageImage(std::int32_t page)
{
    PageImageView*& view = m_imgView[static_cast<std::size_t>(page - 1)];
    delete view;
    view = nullptr;
}

std::pair<std::int32_t, std::int32_t> yl::pagesNearView(double reach) const
{
    if (mlngImageCount < 1 || m_pageRects.empty())
        return {1, 0};
    // Pages stand one pitch apart from the strip's top; the view shows the
    // strip from -top down by the visible height.
    const double pitch = m_pageRects.front().height() + PageGapTwips;
    const double visible = std::max(visibleHeightTwips(), 1.0);
    const double from = -m_strip.top() - reach * visible;
    const double to = -m_strip.top() + (1 + reach) * visible;
    const auto pageAt = [&](double y) {
        return static_cast<std::int32_t>(
            std::clamp(std::floor(y / pitch) + 1, 1.0, static_cast<double>(mlngImageCount)));
    };
    return {pageAt(from), pageAt(to)};
}

void yl::showPagesInView()
{
    if (m_imgView.empty())
        return;
    // Only the pages in view are drawn, each as it comes into view (a page
    // image of "100%" holds 2.3 MB); those more than a view's height from it
    // are dropped, so scrolling back a step finds its pages still drawn.
    const auto [keepFirst, keepLast] = pagesNearView(1);
    for (std::int32_t n = 1; n <= mlngImageCount; ++n)
        if ((n < keepFirst || n > keepLast) && m_imgView[static_cast<std::size_t>(n - 1)])
            dropPageImage(n);
    const auto [first, last] = pagesNearView(0);
    const PageMargins margins{glngLeftMargin, glngTopMargin, glngRightMargin, glngBottomMargin};
    for (std::int32_t n = first; n <= last; ++n) {
        if (m_imgView[static_cast<std::size_t>(n - 1)])
            continue;
        createPageImage(n);
        renderPreviewPages(
            picPrint, mlngRenderZoom, m_data, margins, m_printerMetrics, n, n,
            [this](std::int32_t page, std::int32_t count, const QImage& image) {
                keepPage(page, count, image);
            },
            m_design);
    }
}

bool yl::PrintResult(ReportSurface& dest, std::int32_t& zoom, std::int32_t& ddd, QString* error,
                     const PageProgress& progress)
{
    const PageMargins margins{glngLeftMargin, glngTopMargin, glngRightMargin, glngBottomMargin};
    return norvessa::PrintResult(
        dest, zoom, ddd, m_data, margins, m_printerMetrics,
        [this](std::int32_t page, std::int32_t count, const QImage& image) {
            keepPage(page, count, image);
        },
        error, progress, m_design);
}

void yl::keepPage(std::int32_t page, std::int32_t /*pageCount*/, const QImage& image)
{
    // The page loop hands over the picture it drew; the page image shows
    // that very picture. Pages the window does not hold are not kept.
    const auto index = static_cast<std::size_t>(page - 1);
    if (index < m_imgView.size() && m_imgView[index])
        m_imgView[index]->setImage(image);
}

void yl::sj(ReportSurface& dest, double& hj, std::int32_t& i)
{
    norvessa::sj(dest, hj, i, m_data, mlngPageCount, m_design);
}

void yl::sp(ReportSurface& dest, double& hj, std::int32_t& i)
{
    norvessa::sp(dest, hj, i, m_data, m_design);
}

void yl::tupian()
{
    for (QScrollBar* bar : {VScroll1, HScroll1}) {
        bar->setRange(0, ScrollMax);
        bar->setSingleStep(200);
    }
    const double pageAreaHeight = innerHeightTwips();
    const double pageAreaWidth = innerWidthTwips();
    // The horizontal bar's top counts from the window's outer height, as
    // designed; the vertical bar stands as far from the right edge as at the
    // designed width. Both thus follow the edges when the window is resized.
    const double outerHeight = pageAreaHeight + (OuterHeightTwips - PageAreaHeightTwips);
    const double hTop = outerHeight - HScrollHeight - 650;
    const double hHeight = std::min<double>(HScrollHeight, pageAreaHeight - hTop);
    const double vLeft = pageAreaWidth - (ClientWidthTwips - VScrollLeft);
    const double vWidth = std::min<double>(VScrollWidth, pageAreaWidth - vLeft);
    HScroll1->setGeometry(pixelRect(QRectF(0, hTop, vLeft, hHeight)));
    VScroll1->setGeometry(pixelRect(QRectF(vLeft, 0, vWidth, hTop)));
    VScroll1->raise();
    HScroll1->raise();
    setPageSteps();
}

void yl::setPageSteps()
{
    // A click in a bar's trough (and PageUp/PageDown) moves the strip by what
    // the window shows of it; a strip that does not move gets a slider that
    // fills the bar.
    const auto [vertical, horizontal] = barsNeeded();
    VScroll1->setVisible(vertical);
    HScroll1->setVisible(horizontal);
    constexpr double LargestStep = 1000.0 * ScrollMax;
    const auto stepFor = [=](double visible, double travel) {
        const double step = travel > 0 ? std::round(visible / travel * ScrollMax) : LargestStep;
        return static_cast<int>(std::clamp(step, 1.0, LargestStep));
    };
    VScroll1->setPageStep(stepFor(visibleHeightTwips(), verticalTravel()));
    HScroll1->setPageStep(stepFor(visibleWidthTwips(), horizontalTravel()));
}

void yl::RefreshPages()
{
    if (blnRePrint) {
        // Every page is drawn again at the new scale, as it comes into view.
        mlngRenderZoom = mlngZoom;
        mlngPageCount = reportPageCount(m_data);
        for (std::int32_t n = 1; n <= static_cast<std::int32_t>(m_imgView.size()); ++n)
            if (m_imgView[static_cast<std::size_t>(n - 1)])
                dropPageImage(n);
        mlngImageCount = mlngPageCount;
        m_imgView.assign(static_cast<std::size_t>(mlngImageCount), nullptr);
    }
    const double w = roundHalfEven(mlngZoom / 100.0 * A4WidthTwips);
    const double h = w * PageAspect;
    m_pageRects.resize(static_cast<std::size_t>(mlngImageCount));
    for (std::int32_t n = 1; n <= mlngImageCount; ++n) {
        const QRectF rect(0, (h + PageGapTwips) * (n - 1), w, h);
        m_pageRects[static_cast<std::size_t>(n - 1)] = rect;
        if (PageImageView* view = m_imgView[static_cast<std::size_t>(n - 1)])
            view->setGeometry(pixelRect(rect));
    }
    const QRectF first = m_pageRects.front();
    m_strip = QRectF(0, 0, first.width(), (first.height() + PageGapTwips) * mlngImageCount);
    placeStrip();
    CenterPages();
    setPageSteps();
}

void yl::CenterPages()
{
    const double cw = std::round(innerWidthTwips());
    const double ch = std::round(innerHeightTwips());
    const double w = m_strip.width();
    const double h = m_strip.height();
    m_strip.moveLeft(w < cw ? (cw - w) / 2 : 0);
    m_strip.moveTop(h < ch ? (ch - h) / 2 : 0);
    placeStrip();
    followStripWithBars();
}

void yl::ShowPage(std::int32_t n)
{
    double top = -(m_pageRects.front().height() + PageGapTwips) * (n - 1);
    // Never beyond where the bars can reach.
    const double travel = verticalTravel();
    if (travel > 0)
        top = std::max(top, -travel);
    m_strip.moveTop(top);
    placeStrip();
    followStripWithBars();
}

void yl::keepStripInView()
{
    // After a resize: a strip the window holds whole is centred; a larger one
    // stays where it stood, as far as the bars can still reach.
    const double cw = std::round(innerWidthTwips());
    const double ch = std::round(innerHeightTwips());
    if (m_strip.width() < cw)
        m_strip.moveLeft((cw - m_strip.width()) / 2);
    else
        m_strip.moveLeft(std::clamp(m_strip.left(), -horizontalTravel(), 0.0));
    if (m_strip.height() < ch)
        m_strip.moveTop((ch - m_strip.height()) / 2);
    else
        m_strip.moveTop(std::clamp(m_strip.top(), -verticalTravel(), 0.0));
    placeStrip();
    followStripWithBars();
}

void yl::placeStrip()
{
    frameA->setGeometry(pixelRect(m_strip));
    frameA->lower();
    showPagesInView();
}

std::pair<bool, bool> yl::barsNeeded() const
{
    // A bar shows only when there is something to scroll its way: the strip
    // is not centred (held whole) and is longer than what the window shows
    // of it, with the other bar or without it.
    const double innerW = std::round(innerWidthTwips());
    const double innerH = std::round(innerHeightTwips());
    const double vLeft = VScroll1->x() * double(TwipsPerPixel);
    const double hTop = HScroll1->y() * double(TwipsPerPixel);
    bool vertical = true;
    bool horizontal = true;
    for (int pass = 0; pass < 2; ++pass) {
        vertical = m_strip.height() >= innerH && m_strip.height() > (horizontal ? hTop : innerH);
        horizontal = m_strip.width() >= innerW && m_strip.width() > (vertical ? vLeft : innerW);
    }
    return {vertical, horizontal};
}

double yl::visibleWidthTwips() const
{
    return barsNeeded().first ? VScroll1->x() * double(TwipsPerPixel) : innerWidthTwips();
}
double yl::visibleHeightTwips() const
{
    return barsNeeded().second ? HScroll1->y() * double(TwipsPerPixel) : innerHeightTwips();
}

double yl::verticalTravel() const
{
    // A strip that CenterPages centred is held whole and does not move.
    if (m_strip.height() < std::round(innerHeightTwips()))
        return 0;
    return std::max(0.0, m_strip.height() - visibleHeightTwips());
}

double yl::horizontalTravel() const
{
    if (m_strip.width() < std::round(innerWidthTwips()))
        return 0;
    return std::max(0.0, m_strip.width() - visibleWidthTwips());
}

void yl::onVScroll(int value)
{
    const double travel = verticalTravel();
    if (travel <= 0)
        return;
    m_strip.moveTop(-travel * value / ScrollMax);
    placeStrip();
}

void yl::onHScroll(int value)
{
    const double travel = horizontalTravel();
    if (travel <= 0)
        return;
    m_strip.moveLeft(-travel * value / ScrollMax);
    placeStrip();
}

void yl::followStripWithBars()
{
    // The strip stays exactly where the program put it; the bars only show
    // where that is, so the next step goes on from there.
    const auto valueFor = [](double position, double travel) {
        if (travel <= 0)
            return 0;
        const double value = std::round(-position / travel * ScrollMax);
        return static_cast<int>(std::clamp(value, 0.0, double(ScrollMax)));
    };
    const QSignalBlocker blockV(VScroll1);
    const QSignalBlocker blockH(HScroll1);
    VScroll1->setValue(valueFor(m_strip.top(), verticalTravel()));
    HScroll1->setValue(valueFor(m_strip.left(), horizontalTravel()));
}

void yl::chooseZoom(std::int32_t value)
{
    if (mlngZoom == value)
        return;
    mlngZoom = value;
    RefreshPages();
}

void yl::showMessage(const QString& text)
{
    showProgramMessage(this, text);
}

void yl::choosePage()
{
    QInputDialog dialog(this);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(programTitle());
    // The prompt says how many pages there are to choose from.
    dialog.setLabelText(QStringLiteral("请输入欲显示的页码，共 ") +
                        QString::number(mlngImageCount) + QStringLiteral(" 页"));
    dialog.setTextValue(QStringLiteral("1"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QString answer = dialog.textValue().trimmed();
    if (answer.isEmpty())
        return;

    bool numeric = false;
    const double value = answer.toDouble(&numeric);
    const bool accepted = !answer.contains(QLatin1Char(',')) &&
                          !answer.contains(QLatin1Char('.')) && numeric && std::isfinite(value) &&
                          value == std::floor(value) && value >= 1 && value <= mlngImageCount;
    if (!accepted) {
        showMessage(QStringLiteral("请输入大于 0 并且不大于 ") + QString::number(mlngImageCount) +
                    QStringLiteral(" 之整数"));
        return;
    }
    ShowPage(static_cast<std::int32_t>(value));
}

PageProgress yl::progressShown(std::unique_ptr<QProgressDialog>& dialog, const QString& doing)
{
    if (reportPageCount(m_data) <= ProgressFromPages)
        return {};
    // Modal over the preview: its value steps let the windows paint.
    dialog = std::make_unique<QProgressDialog>(this);
    dialog->setWindowTitle(windowTitle());
    dialog->setCancelButton(nullptr);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setMinimumDuration(0);
    dialog->setAutoClose(false);
    dialog->setAutoReset(false);
    QProgressDialog* shown = dialog.get();
    return [shown, doing](std::int32_t page, std::int32_t count) {
        shown->setMaximum(count);
        shown->setLabelText(doing + QStringLiteral("第 %1 页，共 %2 页").arg(page).arg(count));
        shown->setValue(page);
    };
}

void yl::printReport()
{
    const QString title = reportDocumentTitle(m_data);
    PrintChoice choice;
    QString failure;
    const PrintAsk asked = askPrintChoice(this, reportPageCount(m_data), &choice, &failure);
    if (asked == PrintAsk::Cancelled)
        return;
    std::unique_ptr<QProgressDialog> dialog;
    const PageProgress progress = asked == PrintAsk::Chosen
                                      ? progressShown(dialog, QStringLiteral("正在打印"))
                                      : PageProgress();
    // Printing is always at the printed size; zoom is not read on a printer.
    const bool printed =
        asked == PrintAsk::Chosen &&
        norvessa::printReport(
            title, choice,
            [this, &progress](ReportSurface& surface, QString* error) {
                return PrintResult(surface, mlngRenderZoom, mlngPageCount, error, progress);
            },
            &failure);
    dialog.reset();
    if (!printed)
        showMessage(QStringLiteral("打印失败：") + failure);
}

void yl::savePdf()
{
    const QString path =
        askSaveFilePath(this, QStringLiteral("存为PDF"),
                        {QStringLiteral("PDF 文件 (*.pdf)"), QStringLiteral("所有文件 (*.*)")},
                        QStringLiteral(".pdf"));
    if (path.isEmpty())
        return;
    QString error;
    std::unique_ptr<QProgressDialog> dialog;
    const PageProgress progress = progressShown(dialog, QStringLiteral("正在存为PDF："));
    const bool written = writeReportPdf(m_data, path, &error, progress, m_design);
    dialog.reset();
    if (!written)
        showMessage(saveFailedMessage(path, error));
}

void yl::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!m_centred) {
        m_centred = true;
        // A maximised window has its place already: fitting it to the
        // screen here would restore it on some platforms.
        QScreen* s = isMaximized() ? nullptr : screen();
        if (s) {
            const QRect avail = s->availableGeometry();
            const QSize frame = frameGeometry().size() - size();
            resize(std::clamp(avail.width() - frame.width(), minimumWidth(), width()),
                   std::clamp(avail.height() - frame.height(), minimumHeight(), height()));
            move(avail.center() - QPoint(width() / 2, height() / 2));
        }
    }
    tupian();
}

void yl::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    // Closed (not minimised with its opener): the next opening starts so.
    if (!event->spontaneous() && stateStore().keepMaximised)
        stateStore().keepMaximised(isMaximized());
}

void yl::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    if (!m_pageArea || m_pageRects.empty())
        return;
    layOutWindow();
    tupian();
    keepStripInView();
}

bool yl::eventFilter(QObject* watched, QEvent* event)
{
    // The wheel anywhere over the pages (the page area, the strip, a page
    // image) scrolls them.
    if (event->type() == QEvent::Wheel) {
        scrollByWheel(static_cast<QWheelEvent*>(event));
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void yl::scrollByWheel(QWheelEvent* event)
{
    // As the wheel scrolls a bar: the desktop's number of lines per notch, at
    // most one page step. Shift or a sideways wheel scrolls across. Fractions
    // of a notch (touchpads) add up.
    const QPoint delta = event->angleDelta();
    const bool sideways =
        event->modifiers().testFlag(Qt::ShiftModifier) || (delta.x() != 0 && delta.y() == 0);
    const int amount = sideways ? (delta.x() != 0 ? delta.x() : delta.y()) : delta.y();
    QScrollBar* bar = sideways ? HScroll1 : VScroll1;
    double& pending = sideways ? m_wheelPendingH : m_wheelPendingV;
    if ((pending < 0) != (amount < 0))
        pending = 0; // a turn the other way starts afresh
    pending += amount / 120.0 * QApplication::wheelScrollLines() * bar->singleStep();
    const double limit = bar->pageStep();
    const double whole = std::trunc(std::clamp(pending, -limit, limit));
    pending -= whole;
    if (whole != 0)
        bar->setValue(bar->value() - static_cast<int>(whole));
    event->accept();
}

void yl::keyPressEvent(QKeyEvent* event)
{
    // The keys of a document viewer move the bars, and the bars the strip.
    const auto act = [](QScrollBar* bar, QAbstractSlider::SliderAction action) {
        bar->triggerAction(action);
    };
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if (mods == Qt::NoModifier || mods == Qt::ControlModifier) {
        switch (event->key()) {
        case Qt::Key_Up:
            return act(VScroll1, QAbstractSlider::SliderSingleStepSub);
        case Qt::Key_Down:
            return act(VScroll1, QAbstractSlider::SliderSingleStepAdd);
        case Qt::Key_Left:
            return act(HScroll1, QAbstractSlider::SliderSingleStepSub);
        case Qt::Key_Right:
            return act(HScroll1, QAbstractSlider::SliderSingleStepAdd);
        case Qt::Key_PageUp:
            return act(VScroll1, QAbstractSlider::SliderPageStepSub);
        case Qt::Key_PageDown:
            return act(VScroll1, QAbstractSlider::SliderPageStepAdd);
        case Qt::Key_Home:
            return act(VScroll1, QAbstractSlider::SliderToMinimum);
        case Qt::Key_End:
            return act(VScroll1, QAbstractSlider::SliderToMaximum);
        default:
            break;
        }
    }
    QDialog::keyPressEvent(event);
}

void yl::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        tupian();
}

} // namespace norvessa
