#pragma once

// The rows of the station list as an item model over WellData: one text line
// per station (stationListLine, views/station_line.h), made when a view asks
// for it, so a list of any length costs only the rows on screen. The model
// holds no copy of the store; reset() tells the views that the store has
// changed. The list's fields, with the stations' deviations from the plan,
// are worked out once after each reset, when they are first needed, for
// every line.

#include "engine/well_data.h"
#include "engine/well_plan.h"
#include "views/station_line.h"

#include <QAbstractListModel>

#include <cstddef>
#include <optional>

namespace norvessa {

class StationListModel final : public QAbstractListModel {
    Q_OBJECT
public:
    // `plan` (empty for none) is read at every reset, as the store is.
    StationListModel(const WellData& data, const WellPlan& plan, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // Reads the store afresh: its station count, its fields and every line.
    void reset();
    // The stations the list shows: stationCount, never past the survey or
    // the results.
    int stations() const { return m_rows; }
    // The fields of the lines, with the added columns and the deviations.
    const StationListLayout& layout() const;
    // How many line texts the model has made since it was built, for tests.
    std::size_t linesMade() const { return m_linesMade; }

private:
    int listedStations() const;

    const WellData& m_data;
    const WellPlan& m_plan;
    mutable std::optional<StationListLayout> m_layout;
    int m_rows = 0;
    mutable std::size_t m_linesMade = 0;
};

} // namespace norvessa
