#pragma once

// The plot picture of the two plot views and the drawing they share. A plot
// is a square window in metres with the wellhead at the origin and a list of
// stations in the same metres (x to the right, y up); the plan view plots
// (east, north), the vertical section (VS, -tvd). The picture has the
// zoomed plot's whole size, but only the part of it that its viewport (the
// parent widget) shows is drawn, into an image of that part at the screen's
// pixel density; painting copies that image, and a scroll draws the part
// that comes into sight. Lines and circles out of sight are not drawn.

#include "engine/plot_model.h"

#include <QImage>
#include <QWidget>

#include <functional>
#include <vector>

class QPainter;

namespace norvessa {

// Background of the plot pictures, &HFFFFC0.
inline QColor plotBackground()
{
    return {192, 255, 255};
}

struct PlotFigure {
    ProjectionWindow window;
    std::vector<PlotPoint> stations; // x right, y up, metres from the wellhead
    // Whether the vertical axis measures depth, and the names written at the
    // arrow tips ("N" and "E" in plan), or none.
    PlotKind kind;
    // Where the path starts, the plan and the targets (plot_design.h).
    PlotOverlay overlay;
};

// Draws `figure` onto `painter`, whose picture is `size` logical pixels with
// the window's top-left corner (plotLeft, plotTop) at 0,0 and its
// bottom-right corner at size, in the painter's font: the screen's plot
// model (viewPlotModel) with the grid in silver, the axes in red, the labels
// and names in `labelColor`, the targets and the dashed plan in
// PlotDesignColour, the path in black and its station circles in blue, all
// one pixel wide. The caller fills the background. A non-empty
// `shown` (in the same coordinates) is the part that is wanted: what lies
// wholly outside it may be left out.
void paintPlot(QPainter& painter, const QSizeF& size, PlotFigure figure, const QColor& labelColor,
               const QRectF& shown = QRectF());

class PlotPicture : public QWidget {
    Q_OBJECT
public:
    // `figure` is asked for what to draw each time drawPlot draws the plot;
    // the parts that scrolling brings into sight are drawn from that figure.
    PlotPicture(std::function<PlotFigure()> figure, QWidget* parent);

    // Empties the picture to its background colour.
    void clearPicture();
    // Draws the plot into the picture at its current size.
    void drawPlot();
    // The kept drawing of the part in sight (device pixels, with its device
    // pixel ratio set), and where that part lies in the picture (logical
    // pixels).
    const QImage& image() const { return m_image; }
    QRect imageRect() const { return m_imageRect; }
    // The part of the picture its viewport shows now.
    QRect shownRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void render(bool withPlot);

    std::function<PlotFigure()> m_figure;
    PlotFigure m_drawn; // the figure of the last drawPlot
    QImage m_image;
    QRect m_imageRect;
    QSize m_pictureSize;
    bool m_hasPlot = false;
};

} // namespace norvessa
