#pragma once

// Form2: the station list window. A header line and one text line per
// computed station; "打印" previews the data table report, "退出" closes.
// Ctrl+C copies the selected stations for a spreadsheet; the list's context
// menu copies all of them or exports the table as CSV.

#include "engine/well_data.h"
#include "views/view_window.h"

#include <QDialog>

class QAction;
class QLineEdit;
class QListWidget;
class QPoint;

namespace norvessa {

class MyButton;

class Form2 : public QDialog {
    Q_OBJECT
public:
    explicit Form2(WellData& wellData, QWidget* parent = nullptr);

    QLineEdit* Text10 = nullptr;        // column header, read-only
    QListWidget* List1 = nullptr;       // one line per station
    MyButton* MyButton5 = nullptr;      // "打印"
    MyButton* MyButton1 = nullptr;      // "退出"
    QAction* copyAllAction = nullptr;   // "复制全部"
    QAction* exportCsvAction = nullptr; // "导出 CSV…"

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void rebuild();
    void printReport();
    void copySelectedRows();
    void copyAllRows();
    void showListMenu(const QPoint& pos);
    int listedStations() const;

    WellData& m_data;
    ActivationTracker m_activation;
};

} // namespace norvessa
