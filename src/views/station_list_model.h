#pragma once

// The rows of the station list as an item model over WellData: one text line
// per station (stationListLine, views/station_line.h), made when a view asks
// for it, so a list
// of any length costs only the rows on screen. The model holds no copy of the
// store; reset() tells the views that the store has changed.

#include "engine/well_data.h"

#include <QAbstractListModel>

#include <cstddef>

namespace norvessa {

class StationListModel final : public QAbstractListModel {
    Q_OBJECT
public:
    explicit StationListModel(const WellData& data, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // Reads the store afresh: its station count and every line.
    void reset();
    // The stations the list shows: stationCount, never past the survey or
    // the results.
    int stations() const { return m_rows; }
    // How many line texts the model has made since it was built, for tests.
    std::size_t linesMade() const { return m_linesMade; }

private:
    int listedStations() const;

    const WellData& m_data;
    int m_rows = 0;
    mutable std::size_t m_linesMade = 0;
};

} // namespace norvessa
