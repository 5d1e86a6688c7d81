#pragma once

// frmSection: the vertical section view. The path projected on the vertical
// plane of a projection azimuth theta: VS to the right, true vertical depth
// downward, the wellhead at the origin near the top. The plot area, its
// zoom levels and scrolling are the projection view's (PlotViewport); below
// the zoom the box Text1 holds theta, which starts at the closure azimuth of
// the last station each time the window opens. Enter in the box, or leaving
// it, redraws on the typed azimuth; a text that is no azimuth from 0 to 360
// is refused with a message and the box shows theta again.

#include "engine/well_data.h"
#include "engine/well_design.h"
#include "views/plot_viewport.h"
#include "views/view_window.h"

#include <QDialog>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QScrollBar;

namespace norvessa {

class MyButton;
class PlotLegend;
class SectionPicture;

// The refusal of a typed projection azimuth.
inline const QString SectionAzimuthMessage = QStringLiteral("投影方位必须是 0 到 360 之间的数");

class frmSection : public QDialog {
    Q_OBJECT
public:
    explicit frmSection(WellData& wellData, QWidget* parent = nullptr);
    // With the well's design (may be null): its plan and targets are drawn,
    // and printed by "打印", and the legend names the two paths when there
    // is a plan. The design must outlive the window.
    frmSection(WellData& wellData, const WellDesign* design, QWidget* parent = nullptr);
    ~frmSection() override;

    // Lays out the picture for the combo's zoom level and sets the scroll bars.
    void ApplyZoom();
    // Draws the whole section into the picture.
    void DrawSection();

    // The projection azimuth the section is drawn on, degrees.
    double sectionAzimuth() const { return m_azimuth; }

    QFrame* PicScroll = nullptr;
    SectionPicture* PicSection = nullptr;
    QScrollBar* VSImage = nullptr;
    QScrollBar* HSImage = nullptr;
    QLabel* Label1 = nullptr; // "放大比例"
    QComboBox* Combo1 = nullptr;
    QLabel* Label2 = nullptr;      // "投影方位"
    QLineEdit* Text1 = nullptr;    // the projection azimuth
    MyButton* MyButton5 = nullptr; // "打印"
    MyButton* MyButton1 = nullptr; // "退出"
    PlotLegend* Legend = nullptr;  // names the paths; shown with a plan

    bool hScrollOn = false; // the picture is wider than the viewport
    bool vScrollOn = false; // the picture is taller than the viewport

protected:
    bool event(QEvent* e) override;

private:
    void refresh();
    // Reads the box; false when its text was refused (or is being refused).
    bool takeAzimuth();
    void showAzimuth();
    void printReport();

    WellData& m_data;
    const WellDesign* m_design = nullptr;
    double m_azimuth = 0;
    bool m_takingAzimuth = false;
    PlotViewport* m_plot = nullptr;
    ActivationTracker m_activation;
};

} // namespace norvessa
