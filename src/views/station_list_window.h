#pragma once

// Form2: the station list window. A header line and one text line per
// computed station, made as the list shows it (StationListModel), so the
// list opens at once whatever the survey's length; "打印" previews the data
// table report, "退出" closes. A line holds the five designed fields and then
// north, east, displacement, closure azimuth, projected displacement and
// dogleg, and the columns the well's facts and plan add (views/station_line.h);
// the header scrolls across with the list. Ctrl+C and "复制" copy the
// selected stations for a spreadsheet ("复制" all of them when none is
// selected); "导出CSV…" exports the table as CSV; the list's context menu
// copies all of them or exports. Both carry the list's columns. The corner
// grip drags the window bigger.

#include "engine/well_data.h"
#include "engine/well_design.h"
#include "views/view_window.h"

#include <QDialog>

class QAction;
class QLineEdit;
class QPoint;
class QTableView;

namespace norvessa {

class MyButton;
class StationListModel;

class Form2 : public QDialog {
    Q_OBJECT
public:
    // A well without a plan.
    explicit Form2(WellData& wellData, QWidget* parent = nullptr);
    // The well with its design, whose plan the list compares every station
    // with; `design` outlives the window.
    Form2(WellData& wellData, const WellDesign& design, QWidget* parent = nullptr);

    QLineEdit* Text10 = nullptr;        // column header, read-only
    QTableView* List1 = nullptr;        // one line per station
    MyButton* MyButton5 = nullptr;      // "打印"
    MyButton* MyButton1 = nullptr;      // "退出"
    MyButton* MyButton2 = nullptr;      // "复制"
    MyButton* MyButton3 = nullptr;      // "导出CSV…"
    QAction* copyAllAction = nullptr;   // "复制全部"
    QAction* exportCsvAction = nullptr; // "导出 CSV…"
    StationListModel* stationModel = nullptr;

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void rebuild();
    void printReport();
    void copySelectedRows();
    void copyAllRows();
    void copyChosenRows();
    void showListMenu(const QPoint& pos);
    void exportCsv();
    void fitListWidth(const QString& header);

    WellData& m_data;
    const WellDesign& m_design; // the plan and targets 打印 reports
    ActivationTracker m_activation;
};

} // namespace norvessa
