#include "station_list_window.h"

#include <algorithm>

#include <QFont>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QSizeGrip>
#include <QStyle>
#include <QTableView>

#include "reports/print_preview.h"
#include "views/station_line.h"
#include "views/station_list_model.h"
#include "views/station_table_export.h"
#include "widgets/assets.h"
#include "widgets/edge_anchors.h"
#include "widgets/my_button.h"
#include "widgets/twips.h"

namespace norvessa {

namespace {

// The fields line up by blanks only, so header and list need a face in which
// digits, point, minus sign and blank have one width. Chinese characters of
// the header come from the system's fallback font for CJK.
QFont listFont()
{
    QFont font(QStringLiteral("Monospace"), 9);
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    return font;
}

// The header as the window shows it: each title in the list's face ends as
// near as blanks can put it to the end of its field, so that it stands over
// its field whatever width the face gives a Chinese character.
QString fittedHeader(const QFont& font, const StationListLayout& layout)
{
    const QFontMetricsF metrics(font);
    const double digit = metrics.horizontalAdvance(QLatin1Char('0'));
    const double blank = metrics.horizontalAdvance(QLatin1Char(' '));
    QString header;
    for (std::size_t k = 0; k < layout.fields.size(); ++k) {
        const QString title = QString::fromStdString(layout.fields[k].title);
        const double end = digit * double(layout.fields[k].end);
        // The most blanks after which the title still ends by `end`: guessed
        // from the advances, then settled by measuring the whole line, which
        // grows with every blank.
        const auto fits = [&](int blanks) {
            return metrics.horizontalAdvance(header + QString(blanks, u' ') + title) <= end;
        };
        const double room = end - metrics.horizontalAdvance(header + title);
        int blanks = blank > 0 && room > 0 ? int(room / blank) : 0;
        while (blanks > 0 && !fits(blanks))
            --blanks;
        while (fits(blanks + 1))
            ++blanks;
        header += QString(std::max(blanks, k == 0 ? 0 : 1), u' ') + title;
    }
    return header;
}

// The design of a well without one.
const WellDesign& noDesign()
{
    static const WellDesign none;
    return none;
}

void setColors(QWidget* widget, const QColor& base, const QColor& text)
{
    QPalette pal = widget->palette();
    pal.setColor(QPalette::Base, base);
    pal.setColor(QPalette::Text, text);
    widget->setPalette(pal);
}

} // namespace

Form2::Form2(WellData& wellData, QWidget* parent) : Form2(wellData, noDesign(), parent) {}

Form2::Form2(WellData& wellData, const WellDesign& design, QWidget* parent)
    : QDialog(parent), m_data(wellData), m_design(design)
{
    setObjectName(QStringLiteral("Form2"));
    setUpViewWindow(this, QStringLiteral("显示数据"), listWindowIcon(), 8685, 6555,
                    QColor(192, 255, 255));

    Text10 = new QLineEdit(this);
    Text10->setObjectName(QStringLiteral("Text10"));
    Text10->setGeometry(twipsRect(240, 480, 8055, 270));
    Text10->setFont(listFont());
    Text10->setReadOnly(true);
    Text10->setContextMenuPolicy(Qt::NoContextMenu);
    setColors(Text10, QColor(192, 255, 192), QColor(255, 0, 0));
    Text10->installEventFilter(this);

    // A list of lines: no grid, no headings, rows of one height (the view
    // then never asks the model about rows it does not show), the line's
    // column at least as wide as a whole line.
    stationModel = new StationListModel(m_data, design.plan, this);
    List1 = new QTableView(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setGeometry(twipsRect(240, 720, 8055, 5250));
    List1->setFont(listFont());
    // The rows' height is set before the model brings its rows: set after,
    // it would resize every row one by one.
    List1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    List1->verticalHeader()->setMinimumSectionSize(1);
    List1->verticalHeader()->setDefaultSectionSize(QFontMetrics(List1->font()).height() + 2);
    List1->setModel(stationModel);
    List1->setShowGrid(false);
    List1->setWordWrap(false);
    List1->setTabKeyNavigation(false);
    List1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    List1->setSelectionBehavior(QAbstractItemView::SelectRows);
    List1->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    List1->verticalHeader()->hide();
    List1->horizontalHeader()->hide();
    // The line's column is sized to the well's fields at every rebuild.
    List1->horizontalHeader()->setStretchLastSection(true);
    // The header's titles stay over their fields when the list scrolls across.
    connect(List1->horizontalScrollBar(), &QScrollBar::valueChanged, this,
            [this](int value) { Text10->setTextMargins(-value, 0, 0, 0); });
    setColors(List1, QColor(192, 255, 255), palette().color(QPalette::WindowText));
    List1->installEventFilter(this);

    copyAllAction = new QAction(QStringLiteral("复制全部"), this);
    exportCsvAction = new QAction(QStringLiteral("导出 CSV…"), this);
    connect(copyAllAction, &QAction::triggered, this, &Form2::copyAllRows);
    connect(exportCsvAction, &QAction::triggered, this, &Form2::exportCsv);
    List1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(List1, &QWidget::customContextMenuRequested, this, &Form2::showListMenu);

    MyButton5 = makeCommandButton(this, QStringLiteral("MyButton5"), QStringLiteral("打印"),
                                  twipsRect(6480, 6120, 825, 315), QColor(255, 0, 0));
    MyButton1 = makeCommandButton(this, QStringLiteral("MyButton1"), QStringLiteral("退出"),
                                  twipsRect(7440, 6120, 855, 315), QColor(0, 0, 255));
    createDefaultSkinPicture(this, twipsRect(1200, 240, 2250, 315));

    MyButton2 = makeCommandButton(this, QStringLiteral("MyButton2"), QStringLiteral("复制"),
                                  twipsRect(240, 6120, 825, 315), QColor(0, 0, 255));
    MyButton3 = makeCommandButton(this, QStringLiteral("MyButton3"), QStringLiteral("导出CSV…"),
                                  twipsRect(1185, 6120, 1095, 315), QColor(0, 0, 255));

    connect(MyButton5, &MyButton::Click, this, &Form2::printReport);
    connect(MyButton1, &MyButton::Click, this, &QDialog::close);
    connect(MyButton2, &MyButton::Click, this, &Form2::copyChosenRows);
    connect(MyButton3, &MyButton::Click, this, &Form2::exportCsv);

    // Dragged at its corner, the window grows (or shrinks) like a framed one.
    auto* grip = new QSizeGrip(this);
    grip->setObjectName(QStringLiteral("sizeGrip"));
    const QSize gripSize = grip->sizeHint();
    grip->setGeometry(width() - gripSize.width(), height() - gripSize.height(), gripSize.width(),
                      gripSize.height());

    // Maximised, the header and the list take the room; the buttons keep to
    // the bottom-right corner.
    auto* anchors = new EdgeAnchors(this);
    anchors->add(Text10, EdgeAnchors::GrowWidth);
    anchors->add(List1, EdgeAnchors::GrowWidth | EdgeAnchors::GrowHeight);
    anchors->add(MyButton5, EdgeAnchors::FollowRight | EdgeAnchors::FollowBottom);
    anchors->add(MyButton1, EdgeAnchors::FollowRight | EdgeAnchors::FollowBottom);
    anchors->add(MyButton2, EdgeAnchors::FollowBottom);
    anchors->add(MyButton3, EdgeAnchors::FollowBottom);
    anchors->add(grip, EdgeAnchors::FollowRight | EdgeAnchors::FollowBottom);

    // The header and the line's width are set before the window first shows:
    // the list's column then keeps its width when the window comes up, and
    // its first frame is drawn once. Showing finds the window fresh.
    rebuild();
    m_activation.markFresh();
}

bool Form2::event(QEvent* e)
{
    if (m_activation.rebuildOn(this, e->type()))
        rebuild();
    return QDialog::event(e);
}

bool Form2::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == List1) {
        // The list's own copy takes only the current line's text.
        if (e->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(e)->matches(QKeySequence::Copy)) {
            copySelectedRows();
            return true;
        }
        return QDialog::eventFilter(watched, e);
    }
    if (watched != Text10)
        return QDialog::eventFilter(watched, e);
    switch (e->type()) {
    case QEvent::KeyPress: {
        // Any key that would type something, Backspace and Delete included,
        // never reaches the box; caret keys and shortcuts still do, and
        // Escape closes the window.
        const auto* key = static_cast<QKeyEvent*>(e);
        if (key->key() == Qt::Key_Escape)
            return false;
        return !key->text().isEmpty() || key->key() == Qt::Key_Backspace ||
               key->key() == Qt::Key_Delete;
    }
    case QEvent::InputMethod:
    case QEvent::Drop:
        return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        List1->setFocus(Qt::MouseFocusReason);
        return true;
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
        return true;
    default:
        return false;
    }
}

// The line's column at least as wide as a whole line of the well's fields.
void Form2::fitListWidth(const QString& header)
{
    const StationListLayout& layout = stationModel->layout();
    const QFontMetrics metrics(List1->font());
    const int textMargin =
        List1->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, List1) + 1;
    const int lineWidth = metrics.horizontalAdvance(
        List1->font() == Text10->font() ? header : fittedHeader(List1->font(), layout));
    // Two characters to spare: the item view lays a line out with fractional
    // advances and would cut the last value with an ellipsis at the bare width.
    List1->horizontalHeader()->setMinimumSectionSize(
        std::max(lineWidth, metrics.horizontalAdvance(QString(int(layout.width()) + 2, u'0'))) +
        2 * textMargin);
    // The scroll bars follow the new width before the list is next drawn.
    List1->doItemsLayout();
}

void Form2::rebuild()
{
    stationModel->reset();
    const QString header = fittedHeader(Text10->font(), stationModel->layout());
    Text10->setText(header);
    Text10->setCursorPosition(0);
    fitListWidth(header);
}

void Form2::copySelectedRows()
{
    std::vector<std::size_t> rows;
    for (const QModelIndex& index : List1->selectionModel()->selectedRows())
        rows.push_back(static_cast<std::size_t>(index.row()));
    if (rows.empty())
        return;
    std::sort(rows.begin(), rows.end());
    copyStationRows(m_data, stationModel->layout().columns, rows);
}

void Form2::copyChosenRows()
{
    if (List1->selectionModel()->hasSelection())
        copySelectedRows();
    else
        copyAllRows();
}

void Form2::copyAllRows()
{
    std::vector<std::size_t> rows(static_cast<std::size_t>(stationModel->stations()));
    for (std::size_t k = 0; k < rows.size(); ++k)
        rows[k] = k;
    copyStationRows(m_data, stationModel->layout().columns, rows);
}

void Form2::exportCsv()
{
    exportStationTableCsv(this, m_data, stationModel->layout().columns);
}

void Form2::showListMenu(const QPoint& pos)
{
    QMenu menu(this);
    menu.addAction(copyAllAction);
    menu.addAction(exportCsvAction);
    menu.exec(List1->viewport()->mapToGlobal(pos));
}

void Form2::printReport()
{
    m_data.reportMode = 0;
    {
        yl preview(m_data, this, &m_design);
        preview.exec();
    }
    // The window shows the store afresh when the preview has closed. An
    // activation that comes back later finds nothing left to do; one that
    // came before exec() returned has done the same work once already.
    m_activation.markFresh();
    rebuild();
}

} // namespace norvessa
