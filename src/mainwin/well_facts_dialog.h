#pragma once

// frmWellFacts: the well's facts ("井信息…" in the 选项 menu). Groups:
// 连接点 (井深, 井斜, 方位, 垂深, 北坐标, 东坐标; all empty for none),
// 方位基准 (磁北, 真北, 网格北) with 磁偏角 and 子午线收敛角, 计算到 (真北,
// 网格北), 深度单位 (米, 英尺) and 补心海拔. A correction box that does not
// apply to the chosen references is disabled and not read. "确定" (or Enter)
// reads the boxes as the engine's rules say (engine/well_facts_entry.h): a
// wrong box is named in a message, takes the focus and the dialog stays
// open with every box as typed; "取消" (or Escape) changes nothing; "清除"
// empties every box and chooses 真北, 真北 and 米 again, which "确定" then
// applies: no fact set.

#include "engine/well_facts.h"
#include "engine/well_facts_entry.h"

#include <QDialog>

#include <array>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace norvessa {

class MyButton;

class WellFactsDialog : public QDialog {
    Q_OBJECT
public:
    explicit WellFactsDialog(const WellFacts& facts, QWidget* parent = nullptr);

    // The facts the boxes were read into by the last accept(); the facts
    // the dialog was opened with until then.
    const WellFacts& facts() const { return m_facts; }

    void accept() override;
    // 清除.
    void clearBoxes();

    // The number boxes, indexed by FactsBox.
    std::array<QLineEdit*, FactsBoxCount> boxes{};
    QRadioButton* surveyMagnetic = nullptr; // 磁北
    QRadioButton* surveyTrue = nullptr;     // 真北
    QRadioButton* surveyGrid = nullptr;     // 网格北
    QRadioButton* toTrue = nullptr;         // 计算到 真北
    QRadioButton* toGrid = nullptr;         // 计算到 网格北
    QRadioButton* metres = nullptr;         // 米
    QRadioButton* feet = nullptr;           // 英尺
    MyButton* MyButton1 = nullptr;          // "确定"
    MyButton* MyButton2 = nullptr;          // "取消"
    MyButton* MyButton3 = nullptr;          // "清除"

    QLineEdit* box(FactsBox which) const { return boxes[static_cast<std::size_t>(which)]; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void fill(const WellFactsEntry& entry);
    WellFactsEntry entry() const;
    // The correction boxes enabled as the references say; the length
    // labels named with the unit.
    void followChoices();

    WellFacts m_facts;
    std::array<QLabel*, FactsBoxCount> m_labels{};
};

} // namespace norvessa
