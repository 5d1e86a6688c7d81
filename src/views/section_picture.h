#pragma once

// The plot picture of the vertical section view: VS on a projection azimuth
// to the right, true vertical depth downward, the wellhead at the origin.

#include "engine/well_data.h"
#include "views/plot_picture.h"

namespace norvessa {

// The section of `well` on `azimuthDeg`: the section window and every
// station at (VS, -tvd), as the engine computes them.
PlotFigure sectionFigure(const WellData& well, double azimuthDeg);

class SectionPicture : public PlotPicture {
    Q_OBJECT
public:
    // `azimuthDeg` is read each time the section is drawn.
    SectionPicture(const WellData& well, const double& azimuthDeg, QWidget* parent);

    void drawSection() { drawPlot(); }
};

} // namespace norvessa
