#pragma once

// The plot picture of the vertical section view: VS on a projection azimuth
// to the right, true vertical depth downward, the wellhead at the origin;
// the path from the wellhead or the tie-on, with the well's plan and
// targets where it has them.

#include "engine/well_data.h"
#include "engine/well_design.h"
#include "views/plot_picture.h"

namespace norvessa {

// The section of `well` on `azimuthDeg`: the window that takes in the
// section's extents, its start and the design (sectionViewWindow), every
// station at (VS, -tvd) as the engine computes them, and the overlay of
// plot_design.h. A null `design` has no plan and no targets.
PlotFigure sectionFigure(const WellData& well, double azimuthDeg,
                         const WellDesign* design = nullptr);

class SectionPicture : public PlotPicture {
    Q_OBJECT
public:
    // `azimuthDeg` and `design` (may be null) are read each time the section
    // is drawn.
    SectionPicture(const WellData& well, const double& azimuthDeg, QWidget* parent,
                   const WellDesign* design = nullptr);

    void drawSection() { drawPlot(); }
};

} // namespace norvessa
