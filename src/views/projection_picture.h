#pragma once

// PicZoom, the plot picture of the projection view: the path seen from
// above, east to the right and north up.

#include "engine/well_data.h"
#include "views/plot_picture.h"

class QPainter;

namespace norvessa {

// The plan of `well`: the projection window of its extents and every
// station at (east, north).
PlotFigure projectionFigure(const WellData& well);

// Draws the whole projection of `well` onto `painter` (see paintPlot).
void paintProjection(QPainter& painter, const QSizeF& size, const WellData& well,
                     const QColor& labelColor);

class ProjectionPicture : public PlotPicture {
    Q_OBJECT
public:
    ProjectionPicture(const WellData& well, QWidget* parent);

    // Draws the projection into the picture at its current size.
    void drawProjection() { drawPlot(); }
};

} // namespace norvessa
