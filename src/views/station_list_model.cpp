/*
 * Serves the station list's rows on demand, holding only a row count and a lazily built layout
 * between resets. Both date from the last reset, so any change to the store or plan must be
 * followed by reset().
 */
#include "station_list_model.h"

namespace norvessa {

StationListModel::StationListModel(const WellData& data, const WellPlan& plan, QObject* parent)
    : QAbstractListModel(parent), m_data(data), m_plan(plan)
{
    m_rows = listedStations();
}

const StationListLayout& StationListModel::layout() const
{
    if (!m_layout)
        m_layout = stationListLayout(m_data, m_plan);
    return *m_layout;
}

int StationListModel::listedStations() const
{
    return static_cast<int>(stationsWithAllResults(m_data));
}

void StationListModel::reset()
{
    beginResetModel();
    // Dropping the layout ends any reference layout() returned earlier; the next call builds a new
    // one.
    m_layout.reset();
    m_rows = listedStations();
    endResetModel();
}

int StationListModel::rowCount(const QModelIndex& parent) const
{
    // A flat list: rows have no children.
    return parent.isValid() ? 0 : m_rows;
}

QVariant StationListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows || index.column() != 0)
        return {};
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) {
        ++m_linesMade;
        return QString::fromStdString(stationListLine(m_data, layout(), index.row()));
    }
    return {};
}

} // namespace norvessa
