#pragma once

// Form1: the main window. It holds the header boxes, the survey box and the
// key-figure readouts, runs the computation `js` before every command that
// needs results, opens the result windows modally, and carries the well-file
// commands and the history menu.
//
// Its code lies in one file per job:
//   main_window.cpp                 assembly: the stores, the options, the drop, the start
//   main_window_layout.cpp          the controls, the menu bar, the place on the screen
//   main_window_readouts.cpp        js, the readouts, the caret indicators, the options' labels
//   main_window_file_commands.cpp   新 建, 打 开, 保 存 and reading a well file
//   main_window_result_windows.cpp  the windows the commands open modally
//   main_window_history.cpp         the history menu
//   main_window_unsaved_changes.cpp the question before unsaved boxes are discarded, 退 出
//   main_window_facts.cpp           the well's facts: the 井信息 dialog, what names them
//   main_window_design.cpp          the plan and targets: computed at js, kept with the well

#include "engine/computation.h"
#include "engine/well_data.h"
#include "engine/well_design.h"
#include "engine/well_facts.h"

#include <QMainWindow>
#include <QString>

#include <memory>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QWidget;

namespace norvessa {

class CaretIndicator;
class FileTitle;
class MyButton;
class OptionsMenu;
class ProgramOptionsStore;
class RecentFileStore;
struct ProgramOptions;
class SurveyTextEdit;
class WellBoxesSnapshot;
class WindowFoot;

class Form1 : public QMainWindow {
    Q_OBJECT
public:
    explicit Form1(QWidget* parent = nullptr);
    ~Form1() override;

    // The whole computation from the survey box and the well number; shows
    // the input-error message when a line is bad. Clears inputError only when
    // it completed.
    void js();

    // The history menu rebuilt from the settings store.
    void LoadRecentFiles();
    void AddRecentFile(const QString& path);
    void UpdateRecentFiles(int index);
    // Entry index 0..3 whose path is `path`, or 5.
    int FindRecentFile(const QString& path) const;

    // Refreshes the caret indicators Label2 and Label3.
    void ShowCaretPos();

    // Fills the header boxes and the survey box from a well file, all or
    // nothing; a file that cannot be read is named in a message and changes no box.
    void ReadWellFile(const QString& path);

    // Opens `path` as 打 开 does once its dialog has chosen it: currentFile,
    // the history, then the reading with its messages. The command line and a
    // drop onto the window open files this way.
    void openWellFileAt(const QString& path);

    bool isInputError() const { return inputError; }
    const QString& currentFilePath() const { return currentFile; }
    const WellData& wellData() const { return m_wellData; }
    // The plan and targets of the well shown, none by default.
    const WellDesign& wellDesign() const { return m_design; }
    // The facts of the well shown (tie-on, north references, unit,
    // elevation), none by default: js computes with them, 保 存 writes them,
    // 打 开 reads them with the file, 新 建 clears them.
    const WellFacts& wellFacts() const { return m_facts; }

    // True when a box or the design changed since the last save, open or
    // 新 建 (or start).
    bool hasUnsavedChanges() const;

protected:
    // Closing the window asks first when the boxes hold unsaved changes.
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void buildMenus();
    void buildShortcuts(); // Ctrl+N, Ctrl+O, Ctrl+S, F5
    void placeOnScreen();

    void newWell();                  // Command4 新 建
    void openWellFile();             // Command6 打 开
    bool saveWellFile();             // Command1 保 存; true when the file was written
    void showStations();             // MyButton1 显示数据
    void showPlanView();             // MyButton3 显示图形
    void showReport(int mode);       // MyButton6 数 据 (0), MyButton5 图 形 (1)
    void exitProgram();              // MyButton2 退 出
    void showSection();              // menu 垂直投影
    void showHelp();                 // menu 帮助
    void openRecentEntry(int index); // menu mLastFile(index)
    // Moves `path` to the front of the history (adding it when it is not
    // listed) and rebuilds the menu.
    void rememberRecentFile(const QString& path);
    void showQuery();     // menu 选项, 查询…
    void showWellFacts(); // menu 选项, 井信息…
    // menu 选项, 设计轨道…: the plan and targets in their window; 确定 makes
    // them the well's and computes again.
    void showDesignWindow();
    // Puts the method and dogleg base into the well data and the labels that
    // name them; a change while the window runs (the user's pick, or another
    // copy's found when 选项 opens) also recomputes the readouts.
    void applyOptions(const ProgramOptions& options, bool changedWhileRunning);

    // The facts of the well shown become `facts`; with `recompute`, readouts
    // on show are computed again by them (others stay empty).
    void setWellFacts(const WellFacts& facts, bool recompute);
    // What names the facts: the readouts' units ("米" or "英尺", the dogleg
    // per its base), 狗腿基长 in 选项, the foot's line.
    void showFactsLabels();

    void showMessage(const QString& text);
    // Where the save dialog starts: the folder of the well file last saved or
    // opened, or the documents folder.
    QString wellFolder() const;

    // Before a command that discards the boxes: true when it may go on
    // (nothing unsaved, 否, or 是 and the file was written).
    bool mayDiscardBoxes();
    // The four readouts emptied: they belong to a survey text no longer shown.
    void clearReadouts();
    // Readouts on show computed again (after a change of what they are
    // computed by); empty ones stay empty.
    void recomputeReadouts();

    // The point the plan is computed from: the well's tie-on as the last
    // computation corrected it, or the vertical wellhead.
    TieOn planTieOn() const;
    // m_design.plan read and computed from m_design.planText (at every js);
    // a plan that cannot be is emptied and m_planFault says why.
    void computeDesign();
    // The plan's text and the targets as a well file holds them, not yet computed.
    void setDesignFromFile(std::string planText, std::vector<Target> targets);
    bool designChangedSinceSaved() const;
    // The foot's line of the design: the largest distance to the plan of the
    // survey as computed, or why the plan could not be computed; none
    // without a plan or without a computed survey.
    void showDesignFoot();
    void setDesignFootText(const QString& text);

    WellData m_wellData;
    WellDesign m_design;
    WellFacts m_facts;
    // The dogleg base chosen in 选项; a well in feet shows its doglegs per
    // 100 ft instead (doglegBaseFor).
    DoglegBase m_chosenBase = DefaultDoglegBase;
    // The design as it stood at the last save, open or 新 建 (or start).
    WellDesign m_savedDesign;
    // Why the plan could not be computed at the last js; empty when it could.
    QString m_planFault;
    CalculationState m_calculation;
    bool inputError = true;
    QString currentFile;
    QString settingsApp;
    QString settingsSection;
    // The history's store: the settings file, or memory when that file cannot be used.
    std::shared_ptr<RecentFileStore> m_recentStore;
    std::unique_ptr<WellBoxesSnapshot> m_savedBoxes;
    // The title bar's file name and its mark of unsaved changes.
    FileTitle* m_title = nullptr;
    // Section "Options" of the same settings: the method and the dogleg base.
    std::shared_ptr<ProgramOptionsStore> m_optionsStore;
    OptionsMenu* m_options = nullptr;

    QWidget* m_client = nullptr;
    QLabel* Label1_0 = nullptr;
    QLabel* Label1_1 = nullptr;
    QLabel* Label1_2 = nullptr;
    QLabel* Label1_3 = nullptr;
    QLabel* Label1_4 = nullptr;
    QLabel* Label1_5 = nullptr;
    CaretIndicator* Label2 = nullptr;
    CaretIndicator* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr; // 米 or 英尺, the unit of Text5
    QLabel* Label7 = nullptr; // °/25m, °/30m or °/100ft, the unit of Text6
    QLabel* Label8 = nullptr; // 米 or 英尺, the unit of Text7
    QLabel* Label9 = nullptr; // 米 or 英尺, the unit of Text8
    QLineEdit* Text2 = nullptr;
    QLineEdit* Text3 = nullptr;
    QLineEdit* Text4 = nullptr;
    QLineEdit* Text5 = nullptr;
    QLineEdit* Text6 = nullptr;
    QLineEdit* Text7 = nullptr;
    QLineEdit* Text8 = nullptr;
    SurveyTextEdit* Text1 = nullptr;
    QWidget* Shape1 = nullptr;
    QGroupBox* Frame1 = nullptr;
    MyButton* Command4 = nullptr;
    MyButton* Command6 = nullptr;
    MyButton* Command1 = nullptr;
    MyButton* Command2 = nullptr;
    MyButton* MyButton1 = nullptr;
    MyButton* MyButton3 = nullptr;
    MyButton* MyButton6 = nullptr;
    MyButton* MyButton5 = nullptr;
    MyButton* MyButton2 = nullptr;
    QLabel* MyButtonDefSkin = nullptr;
    // The strip below the client area and its line naming the facts
    // (wellFactsSummary), hidden while no fact is set.
    WindowFoot* m_foot = nullptr;
    QLabel* m_factsLine = nullptr;
    QLabel* m_designLine = nullptr; // 最大距设计, or the plan's fault

    QMenu* ls = nullptr;
    QAction* l1 = nullptr;
    QAction* mLastFile[4] = {};
    QAction* designItem = nullptr; // 选项, 设计轨道…
    QAction* section = nullptr;    // 垂直投影, the vertical section view
    QAction* help = nullptr;
};

} // namespace norvessa
