// The plot of the projection view in plan: east to the right, north up.
#include "projection_picture.h"

#include <algorithm>

#include "engine/plot_design.h"

namespace norvessa {

PlotFigure projectionFigure(const WellData& well, const WellDesign* design)
{
    PlotFigure figure;
    // The overlay comes first because the window is fitted around it too.
    figure.overlay = planViewOverlay(well, design);
    figure.window = planViewWindow(well, figure.overlay);
    figure.kind = PlotKind{false, "N", "E"};
    // A negative count gives no stations and one above MaxStations stops there, which keeps the
    // loop's indexes below MaxStations.
    const int count = std::clamp(well.stationCount, 0, MaxStations);
    figure.stations.reserve(static_cast<std::size_t>(count) + 1);
    for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i)
        figure.stations.push_back({well.east[i], well.north[i]});
    return figure;
}

void paintProjection(QPainter& painter, const QSizeF& size, const WellData& well,
                     const QColor& labelColor, const WellDesign* design)
{
    paintPlot(painter, size, projectionFigure(well, design), labelColor);
}

// The lambda holds a reference to `well` and a copy of the `design` pointer and builds a new
// figure at each call, so both objects must outlive the picture.
ProjectionPicture::ProjectionPicture(const WellData& well, QWidget* parent,
                                     const WellDesign* design)
    : PlotPicture([&well, design] { return projectionFigure(well, design); }, parent)
{}

} // namespace norvessa
