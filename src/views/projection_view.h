#pragma once

// frmZoom: the horizontal projection view. The plot picture PicZoom, laid
// out once per activation or zoom change, sits in the viewport PicScroll and
// is moved by the two scroll bars, drawing the part that comes into sight;
// Combo1 picks one of four zoom levels.

#include "engine/well_data.h"
#include "engine/well_design.h"
#include "views/plot_viewport.h"
#include "views/view_window.h"

#include <QDialog>

class QComboBox;
class QFrame;
class QLabel;
class QScrollBar;

namespace norvessa {

class MyButton;
class PlotLegend;
class ProjectionPicture;

class frmZoom : public QDialog {
    Q_OBJECT
public:
    explicit frmZoom(WellData& wellData, QWidget* parent = nullptr);
    // With the well's design (may be null): its plan and targets are drawn,
    // and printed by "打印", and the legend names the two paths when there
    // is a plan. The design must outlive the window.
    frmZoom(WellData& wellData, const WellDesign* design, QWidget* parent = nullptr);
    ~frmZoom() override;

    // Lays out the picture for the combo's zoom level and sets the scroll bars.
    void ApplyZoom();
    // Draws the whole plot into the picture.
    void DrawProjection();

    QFrame* PicScroll = nullptr;
    ProjectionPicture* PicZoom = nullptr;
    QScrollBar* VSImage = nullptr;
    QScrollBar* HSImage = nullptr;
    QLabel* Label1 = nullptr;
    QComboBox* Combo1 = nullptr;
    MyButton* MyButton5 = nullptr; // "打印"
    MyButton* MyButton1 = nullptr; // "退出"
    PlotLegend* Legend = nullptr;  // names the paths; shown with a plan

    bool hScrollOn = false; // the picture is wider than the viewport
    bool vScrollOn = false; // the picture is taller than the viewport

protected:
    bool event(QEvent* e) override;

private:
    void refresh();
    void printReport();

    WellData& m_data;
    const WellDesign* m_design = nullptr;
    PlotViewport* m_plot = nullptr;
    ActivationTracker m_activation;
};

} // namespace norvessa
