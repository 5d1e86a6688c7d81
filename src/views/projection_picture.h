#pragma once

// PicZoom, the plot picture of the projection view, and the drawing of the
// horizontal projection it keeps. The drawing is made once into an image at
// the screen's pixel density; painting and scrolling only copy that image.

#include "engine/well_data.h"

#include <QImage>
#include <QWidget>

class QPainter;

namespace norvessa {

// Background of the plot picture, &HFFFFC0.
inline QColor plotBackground()
{
    return {192, 255, 255};
}

// Draws the whole projection of `well` onto `painter`, whose picture is
// `size` logical pixels with the plot window's top-left corner (plotLeft,
// plotTop) at 0,0 and its bottom-right corner at size: the silver grid with
// its labels along both axes, the red axes with their arrowheads, the black
// path from the wellhead through every station and a blue circle on each.
// The caller fills the background. Nothing off the picture is handed to the
// painter, and nothing that is not a finite number.
void paintProjection(QPainter& painter, const QSizeF& size, const WellData& well,
                     const QColor& labelColor);

class ProjectionPicture : public QWidget {
    Q_OBJECT
public:
    ProjectionPicture(const WellData& well, QWidget* parent);

    // Empties the picture to its background colour.
    void clearPicture();
    // Draws the projection into the picture at its current size.
    void drawProjection();
    // The kept drawing (device pixels, with its device pixel ratio set).
    const QImage& image() const { return m_image; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void render(bool withPlot);

    const WellData& m_well;
    QImage m_image;
    bool m_hasPlot = false;
};

} // namespace norvessa
