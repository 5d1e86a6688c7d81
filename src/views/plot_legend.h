#pragma once

// PlotLegend: the small legend of a plot view with a plan, in the window's
// right-hand column below the zoom (and the section's azimuth box), at
// 6480,2100 twips, 855 x 900: a solid black sample of the actual path over
// the label "实钻轨道", then a dashed sample of the plan in the plan's colour
// over "设计轨道", in the window's font on its white background. It stays in
// place while the plot scrolls and keeps to the window's right edge.

#include <QLineF>
#include <QWidget>

class QLabel;

namespace norvessa {

class EdgeAnchors;

class PlotLegend : public QWidget {
    Q_OBJECT
public:
    explicit PlotLegend(QWidget* window);

    // Where each entry's sample line runs, in the legend's pixels: the
    // actual path's (0) and the plan's (1).
    QLineF sampleLine(int entry) const;

    QLabel* actualName = nullptr; // "实钻轨道"
    QLabel* planName = nullptr;   // "设计轨道"

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeNames();
};

// The legend of `window`, shown only when `shown` (the well has a plan);
// it follows the window's right edge through `anchors`.
PlotLegend* addPlotLegend(QWidget* window, EdgeAnchors& anchors, bool shown);

} // namespace norvessa
