#include "station_list_model.h"

#include <algorithm>

#include "views/station_line.h"

namespace norvessa {

StationListModel::StationListModel(const WellData& data, QObject* parent)
    : QAbstractListModel(parent), m_data(data)
{
    m_rows = listedStations();
}

int StationListModel::listedStations() const
{
    return static_cast<int>(stationsWithAllResults(m_data));
}

void StationListModel::reset()
{
    beginResetModel();
    m_rows = listedStations();
    endResetModel();
}

int StationListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

QVariant StationListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows || index.column() != 0)
        return {};
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) {
        ++m_linesMade;
        return QString::fromStdString(stationListLine(m_data, index.row()));
    }
    return {};
}

} // namespace norvessa
