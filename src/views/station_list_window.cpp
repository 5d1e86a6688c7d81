#include "station_list_window.h"

#include <algorithm>

#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>

#include "reports/print_preview.h"
#include "views/station_line.h"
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

void setColors(QWidget* widget, const QColor& base, const QColor& text)
{
    QPalette pal = widget->palette();
    pal.setColor(QPalette::Base, base);
    pal.setColor(QPalette::Text, text);
    widget->setPalette(pal);
}

} // namespace

Form2::Form2(WellData& wellData, QWidget* parent) : QDialog(parent), m_data(wellData)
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

    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setGeometry(twipsRect(240, 720, 8055, 5250));
    List1->setFont(listFont());
    List1->setUniformItemSizes(true);
    List1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    setColors(List1, QColor(192, 255, 255), palette().color(QPalette::WindowText));
    List1->installEventFilter(this);

    copyAllAction = new QAction(QStringLiteral("复制全部"), this);
    exportCsvAction = new QAction(QStringLiteral("导出 CSV…"), this);
    connect(copyAllAction, &QAction::triggered, this, &Form2::copyAllRows);
    connect(exportCsvAction, &QAction::triggered, this,
            [this] { exportStationTableCsv(this, m_data); });
    List1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(List1, &QWidget::customContextMenuRequested, this, &Form2::showListMenu);

    MyButton5 = makeCommandButton(this, QStringLiteral("MyButton5"), QStringLiteral("打印"),
                                  twipsRect(6480, 6120, 825, 315), QColor(255, 0, 0));
    MyButton1 = makeCommandButton(this, QStringLiteral("MyButton1"), QStringLiteral("退出"),
                                  twipsRect(7440, 6120, 855, 315), QColor(0, 0, 255));
    createDefaultSkinPicture(this, twipsRect(1200, 240, 2250, 315));

    connect(MyButton5, &MyButton::Click, this, &Form2::printReport);
    connect(MyButton1, &MyButton::Click, this, &QDialog::close);

    // Maximised, the header and the list take the room; the buttons keep to
    // the bottom-right corner.
    auto* anchors = new EdgeAnchors(this);
    anchors->add(Text10, EdgeAnchors::GrowWidth);
    anchors->add(List1, EdgeAnchors::GrowWidth | EdgeAnchors::GrowHeight);
    anchors->add(MyButton5, EdgeAnchors::FollowRight | EdgeAnchors::FollowBottom);
    anchors->add(MyButton1, EdgeAnchors::FollowRight | EdgeAnchors::FollowBottom);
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

void Form2::rebuild()
{
    Text10->setText(QString::fromStdString(stationListHeader()));
    Text10->setCursorPosition(0);
    List1->clear();
    QStringList lines;
    const int count = listedStations();
    lines.reserve(count);
    for (int i = 0; i < count; ++i)
        lines.append(QString::fromStdString(stationLine(m_data, i)));
    List1->addItems(lines);
}

int Form2::listedStations() const
{
    // Never past the result arrays or the survey, whatever the count says.
    const int count =
        std::min({m_data.stationCount, MaxStations, static_cast<int>(m_data.md.size()),
                  static_cast<int>(m_data.incl.size()), static_cast<int>(m_data.azi.size())});
    return std::max(count, 0);
}

void Form2::copySelectedRows()
{
    std::vector<std::size_t> rows;
    for (const QModelIndex& index : List1->selectionModel()->selectedRows())
        rows.push_back(static_cast<std::size_t>(index.row()));
    if (rows.empty())
        return;
    std::sort(rows.begin(), rows.end());
    copyStationRows(m_data, rows);
}

void Form2::copyAllRows()
{
    std::vector<std::size_t> rows(static_cast<std::size_t>(listedStations()));
    for (std::size_t k = 0; k < rows.size(); ++k)
        rows[k] = k;
    copyStationRows(m_data, rows);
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
        yl preview(m_data, this);
        preview.exec();
    }
    // The window shows the store afresh when the preview has closed. An
    // activation that comes back later finds nothing left to do; one that
    // came before exec() returned has done the same work once already.
    m_activation.markFresh();
    rebuild();
}

} // namespace norvessa
