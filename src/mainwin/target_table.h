#pragma once

// The targets table of "设计轨道…": one target a row, typed into the columns
// 名称, 垂深, 北坐标, 东坐标, 靶半径, and beside them, read-only, what the
// current survey gives for it (targetTexts of engine/plan_texts.h): 靶心距,
// 方位 (from where the hole crosses the target's depth to its centre) and
// 结果 (中靶, 未中靶, or why the depth is not reached). A row's results follow
// each change of its texts; a row that is not a target yet shows none.

#include "engine/target_entry.h"
#include "engine/targets.h"
#include "engine/well_data.h"

#include <QTableWidget>

#include <vector>

namespace norvessa {

class TargetTable final : public QTableWidget {
    Q_OBJECT
public:
    // Results are worked out against `wellData` (the well as last computed; a
    // well without stations gives "没有测点"), which must outlive the table.
    TargetTable(const WellData& wellData, QWidget* parent = nullptr);

    static constexpr int EntryColumns = 5; // 名称 … 靶半径
    static constexpr int ColumnCount = 8;  // and 靶心距, 方位, 结果

    // One row for each target, in order.
    void setTargets(const std::vector<Target>& targets);
    // An empty row at the end, its name cell current.
    void addRow();
    // Removes the current row, if any.
    void removeCurrentRow();

    // The texts of row `row`.
    TargetEntry entry(int row) const;

    // The targets of every row that is not blank, in order; a refused row
    // gives nothing, its 1-based number in `badRow` and the reading's fault
    // in `fault`, with its cell made current.
    std::optional<std::vector<Target>> readTargets(int* badRow, TargetEntryRead* fault);

private:
    void showResults(int row);

    const WellData& m_data;
    bool m_filling = false;
};

} // namespace norvessa
