/*
 * Keeps typed target rows and their computed results in step. The cells are the only store of the
 * targets: rows enter as text through setTargets or addRow, and entry() is where that text is read
 * back for both showResults and readTargets. An edit reaches showResults through cellChanged, and
 * m_filling silences that path while the table writes its own cells.
 */
#include "target_table.h"

#include <QHeaderView>

#include "engine/plan_texts.h"
#include "widgets/twips.h"

namespace norvessa {

namespace {

// The flags leave out Qt::ItemIsEditable, so a result can be selected but not typed over. The
// tooltip gives the whole text when the column is too narrow for it.
QTableWidgetItem* resultItem(const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setBackground(QColor(0xF0, 0xF0, 0xF0));
    item->setToolTip(text);
    return item;
}

} // namespace

TargetTable::TargetTable(const WellData& wellData, QWidget* parent)
    : QTableWidget(0, ColumnCount, parent), m_data(wellData)
{
    setObjectName(QStringLiteral("targets"));
    setAccessibleName(QStringLiteral("靶点"));
    const std::array<std::string, 8> headings = targetHeadings();
    QStringList labels = {QStringLiteral("名称"), QStringLiteral("垂深"), QStringLiteral("北坐标"),
                          QStringLiteral("东坐标"), QStringLiteral("靶半径")};
    // The headings are indexed by table column: headings[5] labels column 5, the first result
    // column.
    for (int c = EntryColumns; c < ColumnCount; ++c)
        labels << QString::fromStdString(headings[static_cast<std::size_t>(c)]);
    setHorizontalHeaderLabels(labels);
    horizontalHeader()->setStretchLastSection(true);
    for (int c = 0; c < ColumnCount - 1; ++c)
        setColumnWidth(c, twipsToPixels(c == 0 ? 900 : 780));
    verticalHeader()->setDefaultSectionSize(twipsToPixels(285));
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Result columns are ignored because they are output. Without the m_filling test, each setItem
    // in a fill would compute results from a half-written row.
    connect(this, &QTableWidget::cellChanged, this, [this](int row, int column) {
        if (!m_filling && column < EntryColumns)
            showResults(row);
    });
}

void TargetTable::setTargets(const std::vector<Target>& targets)
{
    setRowCount(0);
    for (const Target& target : targets) {
        const int row = rowCount();
        insertRow(row);
        const TargetEntry texts = targetEntryOf(target);
        const std::string* cells[EntryColumns] = {&texts.name, &texts.tvd, &texts.north,
                                                  &texts.east, &texts.radius};
        m_filling = true;
        for (int c = 0; c < EntryColumns; ++c)
            setItem(row, c, new QTableWidgetItem(QString::fromStdString(*cells[c])));
        m_filling = false;
        // Run once per row, after all five entry cells exist.
        showResults(row);
    }
}

void TargetTable::addRow()
{
    const int row = rowCount();
    insertRow(row);
    m_filling = true;
    for (int c = 0; c < EntryColumns; ++c)
        setItem(row, c, new QTableWidgetItem());
    m_filling = false;
    showResults(row);
    // Typing goes into the new row's name.
    setCurrentCell(row, 0);
    setFocus();
}

void TargetTable::removeCurrentRow()
{
    const int row = currentRow();
    // currentRow() is -1 when no cell is current.
    if (row >= 0 && row < rowCount())
        removeRow(row);
}

TargetEntry TargetTable::entry(int row) const
{
    const auto text = [this, row](int column) {
        const QTableWidgetItem* cell = item(row, column);
        return cell ? cell->text().toStdString() : std::string();
    };
    return {text(0), text(1), text(2), text(3), text(4)};
}

std::optional<std::vector<Target>> TargetTable::readTargets(int* badRow, TargetEntryRead* fault)
{
    std::vector<Target> targets;
    // Stops at the first refused row. Blank rows are skipped but still counted, so the reported
    // number matches what the user sees: index 2 is row 3 even if row 1 is blank.
    for (int row = 0; row < rowCount(); ++row) {
        const TargetEntry texts = entry(row);
        if (isBlankTargetEntry(texts))
            continue;
        TargetEntryRead read = readTargetEntry(texts);
        if (!read.target) {
            if (badRow)
                *badRow = row + 1;
            // The cast relies on the column values of TargetEntryRead following the table's column
            // order.
            setCurrentCell(row, static_cast<int>(read.column));
            if (fault)
                *fault = std::move(read);
            return std::nullopt;
        }
        targets.push_back(*read.target);
    }
    return targets;
}

void TargetTable::showResults(int row)
{
    const TargetEntryRead read = readTargetEntry(entry(row));
    // Stays eight empty strings when the row does not read as a target, so the loop below
    // overwrites old results with blanks.
    std::array<std::string, 8> texts{};
    if (read.target)
        texts = targetTexts(*read.target, evaluateTarget(m_data, *read.target), m_data.facts.unit);
    m_filling = true;
    for (int c = EntryColumns; c < ColumnCount; ++c)
        setItem(row, c, resultItem(QString::fromStdString(texts[static_cast<std::size_t>(c)])));
    m_filling = false;
}

} // namespace norvessa
