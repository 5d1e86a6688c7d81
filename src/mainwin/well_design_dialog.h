#pragma once

// "设计轨道…" of the 选项 menu: the well's design in one window in the
// program's style (the title bar, 宋体 9 pt, the query window's colours).
//
// On the left the plan box, a survey box (SurveyTextEdit: the same keys and
// paste rules) for the plan's stations "井深,井斜,方位", and "读入文件…",
// which puts a survey file's or a well file's stations into the box (the
// program's open dialog and reading). On the right the targets table
// (TargetTable) with "添加靶点" and "删除靶点". "清除" empties both; "取消"
// and the title bar's close button leave the well's design as it was.
//
// "确定" checks before it closes, and on a fault shows a message and stays
// open with everything typed kept: every row of the table not left blank must
// read as a target ("靶点第N行：" and the reason), the plan must read and
// compute from the well's tie-on (planFaultText: the line and the survey
// box's reason; the caret goes to that line), and the design must be one the
// well file can keep (designSaveProblem). Then design() is the design typed,
// its plan computed.

#include "engine/tie_on.h"
#include "engine/well_data.h"
#include "engine/well_design.h"

#include <QDialog>

class QLabel;

namespace norvessa {

class MyButton;
class SurveyTextEdit;
class TargetTable;

class WellDesignDialog final : public QDialog {
    Q_OBJECT
public:
    // `wellData` is the well as last computed (the targets' results), `planTieOn`
    // the point the plan goes on from; both must outlive the dialog.
    WellDesignDialog(const WellData& wellData, const WellDesign& design, const TieOn& planTieOn,
                     QWidget* parent = nullptr);

    // The design as accepted by 确定.
    const WellDesign& design() const { return m_design; }

    // 确定's checks; true (and the dialog accepted) when they pass.
    bool apply();

    SurveyTextEdit* planBox = nullptr;
    TargetTable* targets = nullptr;
    QLabel* tieOnLabel = nullptr;
    MyButton* readFileButton = nullptr; // 读入文件…
    MyButton* addButton = nullptr;      // 添加靶点
    MyButton* removeButton = nullptr;   // 删除靶点
    MyButton* okButton = nullptr;       // 确定
    MyButton* cancelButton = nullptr;   // 取消
    MyButton* clearButton = nullptr;    // 清除

private:
    void readFile();
    void clearAll();
    void moveCaretToLine(int line);

    TieOn m_tieOn;
    WellDesign m_design;
};

} // namespace norvessa
