#pragma once

// The plot picture of the two plot views and the drawing they share. A plot
// is a square window in metres with the wellhead at the origin and a list of
// stations in the same metres (x to the right, y up); the plan view plots
// (east, north), the vertical section (VS, -tvd). The drawing is made once
// into an image at the screen's pixel density; painting and scrolling only
// copy that image.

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
};

// Draws `figure` onto `painter`, whose picture is `size` logical pixels with
// the window's top-left corner (plotLeft, plotTop) at 0,0 and its
// bottom-right corner at size, in the painter's font: the screen's plot
// model (viewPlotModel) with the grid in silver, the axes in red, the labels
// and names in `labelColor`, the path in black and its station circles in
// blue, all one pixel wide. The caller fills the background.
void paintPlot(QPainter& painter, const QSizeF& size, PlotFigure figure, const QColor& labelColor);

class PlotPicture : public QWidget {
    Q_OBJECT
public:
    // `figure` is asked for what to draw each time the plot is drawn.
    PlotPicture(std::function<PlotFigure()> figure, QWidget* parent);

    // Empties the picture to its background colour.
    void clearPicture();
    // Draws the plot into the picture at its current size.
    void drawPlot();
    // The kept drawing (device pixels, with its device pixel ratio set).
    const QImage& image() const { return m_image; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void render(bool withPlot);

    std::function<PlotFigure()> m_figure;
    QImage m_image;
    bool m_hasPlot = false;
};

} // namespace norvessa
