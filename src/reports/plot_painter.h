#pragma once

// The one painter of the plot model: the plan view and the vertical section
// on the screen, in the preview and on paper all come out of paintPlotModel.

#include "engine/plot_model.h"

#include <QPen>

#include <vector>

class QPainter;

namespace norvessa {

// The pens of one destination, and the ascent of the painter's font in
// device pixels (a text mark's top-left corner is that far above its
// baseline).
struct PlotPens {
    QPen grid;
    QPen black;
    QPen red;
    QPen text;
    QPen path;
    QPen circle;
    double ascent = 0;
};

// Draws `model` onto `painter` in the painter's font: the marks in their
// order, then the path, `scale` taking the model's units to device pixels.
// A path without station circles is one polyline; with them, each segment is
// followed by the circle at its end, so that the segment leaving a station
// lies over that station's circle.
// A non-empty `shown` (in the painter's coordinates, where `scale` puts the
// model) leaves out the lines and station circles that lie wholly outside
// it, so that a picture drawn in parts costs what each part shows.
void paintPlotModel(QPainter& painter, const PlotModel& model, const PlotScale& scale,
                    const PlotPens& pens, const QRectF& shown = QRectF());

class ReportSurface;

// Draws the plot of a report page onto `dest`, whose user scale setPlotScale
// has set (`cmLen` as it returned) and whose font is the labels' font: the
// ticks, labels, axes and names one device pixel wide (on paper at least the
// surface's printed width), then the path from the wellhead through
// `stations` two pixels wide (on paper at least PrintedPathWidth). Leaves the
// line width at 2.
void paintPagePlot(ReportSurface& dest, const PlotKind& kind, const ProjectionWindow& w,
                   std::vector<PlotPoint> stations, double cmLen);

} // namespace norvessa
