#pragma once

// PicZoom, the plot picture of the projection view: the path seen from
// above, east to the right and north up, from the wellhead or the tie-on,
// with the well's plan and targets where it has them.

#include "engine/well_data.h"
#include "engine/well_design.h"
#include "views/plot_picture.h"

class QPainter;

namespace norvessa {

// The plan of `well`: the window that takes in its extents, its start and
// the design (planViewWindow), every station at (east, north) and the
// overlay of plot_design.h. A null `design` has no plan and no targets.
PlotFigure projectionFigure(const WellData& well, const WellDesign* design = nullptr);

// Draws the whole projection of `well` onto `painter` (see paintPlot).
void paintProjection(QPainter& painter, const QSizeF& size, const WellData& well,
                     const QColor& labelColor, const WellDesign* design = nullptr);

class ProjectionPicture : public PlotPicture {
    Q_OBJECT
public:
    // `design` (may be null) is read each time the plot is drawn.
    ProjectionPicture(const WellData& well, QWidget* parent, const WellDesign* design = nullptr);

    // Draws the projection into the picture at its current size.
    void drawProjection() { drawPlot(); }
};

} // namespace norvessa
