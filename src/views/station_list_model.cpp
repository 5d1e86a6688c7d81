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
    const auto results = static_cast<std::size_t>(MaxStations);
    const std::size_t count =
        std::min({static_cast<std::size_t>(std::max(m_data.stationCount, 0)), results,
                  m_data.md.size(), m_data.incl.size(), m_data.azi.size(), m_data.tvd.size(),
                  m_data.north.size(), m_data.east.size(), m_data.displacement.size(),
                  m_data.closureAzi.size(), m_data.projDisplacement.size(), m_data.dogleg.size()});
    return static_cast<int>(count);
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
