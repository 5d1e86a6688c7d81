#pragma once

// The plot picture of the two plot views and the drawing they share. A plot
// is a square window in metres with the wellhead at the origin and a list of
// stations in the same metres (x to the right, y up); the plan view plots
// (east, north), the vertical section (VS, -tvd). The drawing is made once
// into an image at the screen's pixel density; painting and scrolling only
// copy that image.

#include "engine/projection_window.h"

#include <QImage>
#include <QPointF>
#include <QString>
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
    std::vector<QPointF> stations; // x right, y up, metres from the wellhead
    // The vertical axis measures depth: its labels show -y and its arrow
    // points down, the way depth grows.
    bool depthDown = false;
    // Names written at the arrow tips ("N" and "E" in plan), or none: the
    // vertical one right of its tip, the horizontal one above its tip.
    QString verticalName;
    QString horizontalName;
};

// Draws `figure` onto `painter`, whose picture is `size` logical pixels with
// the window's top-left corner (plotLeft, plotTop) at 0,0 and its
// bottom-right corner at size: the silver grid every plotGridStep metres
// (the step of the reports) with labels along both axes, the red axes
// through the wellhead with their arrowheads and names, the black path from
// the wellhead through every station and a blue circle of 0.0064 * plotSpan
// on each. A label is drawn whole on the picture, clear of the axis names,
// or not at all. The caller fills the background. Nothing off the picture is
// handed to the painter, and nothing that is not a finite number.
void paintPlot(QPainter& painter, const QSizeF& size, const PlotFigure& figure,
               const QColor& labelColor);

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
