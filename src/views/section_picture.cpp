// The plot of the vertical section view.
#include "section_picture.h"

#include "engine/plot_design.h"
#include "engine/vertical_section.h"

namespace norvessa {

PlotFigure sectionFigure(const WellData& well, double azimuthDeg, const WellDesign* design)
{
    PlotFigure figure;
    figure.overlay = sectionOverlay(well, azimuthDeg, design);
    figure.window = sectionViewWindow(well, azimuthDeg, figure.overlay);
    figure.kind.depthDown = true;
    const std::int32_t count = sectionStationCount(well);
    figure.stations.reserve(static_cast<std::size_t>(count) + 1);
    // Depth is negated so that deeper points lie lower: VS 300 at vertical depth 1500 becomes
    // (300, -1500).
    for (std::int32_t k = 0; k < count; ++k)
        figure.stations.push_back(
            {verticalSection(well, k, azimuthDeg), -well.tvd[static_cast<std::size_t>(k)]});
    return figure;
}

// `azimuthDeg` is captured by reference: frmSection passes its own member, changes it and redraws,
// and the next figure takes the new angle. The argument must be a variable that outlives the
// picture, not a temporary.
SectionPicture::SectionPicture(const WellData& well, const double& azimuthDeg, QWidget* parent,
                               const WellDesign* design)
    : PlotPicture([&well, &azimuthDeg, design] { return sectionFigure(well, azimuthDeg, design); },
                  parent)
{}

} // namespace norvessa
