#pragma once

// The one painter of the plot model: the plan view and the vertical section
// on the screen, in the preview and on paper all come out of paintPlotModel.

#include "engine/plot_model.h"

#include <QPen>

#include <vector>

class QPainter;

namespace norvessa {

// The colour of the designed path and the targets on every plot: green,
// clear of the red axes, the blue station circles, the black path and the
// silver grid, on the screen's light cyan as on paper.
inline const QColor PlotDesignColour(0, 128, 0);

// The plan's dashes: a dash and a gap, in pen widths.
inline const QVector<qreal> PlanDashPattern{6, 4};

// The pens of one destination, and the ascent of the painter's font in
// device pixels (a text mark's top-left corner is that far above its
// baseline). `design` strokes the targets and writes their names; `plan`
// strokes the designed path: in its own style, or solid and cut into the
// dashes `planDashes` (in pen widths) by the painter, as a picture drawn in
// parts needs.
struct PlotPens {
    QPen grid;
    QPen black;
    QPen red;
    QPen text;
    QPen path;
    QPen circle;
    QPen design;
    QPen plan;
    QVector<qreal> planDashes;
    double ascent = 0;
};

// `pen` with the plan's dashes.
QPen dashedPlanPen(QPen pen);

// Draws `model` onto `painter` in the painter's font: the marks in their
// order, the targets, the plan (one dashed line, its dashes running on
// across its points), then the path, `scale` taking the model's units to
// device pixels.
// A path without station circles is one polyline; with them, each segment is
// followed by the circle at its end, so that the segment leaving a station
// lies over that station's circle.
// A non-empty `shown` (in the painter's coordinates, where `scale` puts the
// model) leaves out the lines and station circles that lie wholly outside
// it, so that a picture drawn in parts costs what each part shows (with
// `planDashes` set, the plan's dashes too).
void paintPlotModel(QPainter& painter, const PlotModel& model, const PlotScale& scale,
                    const PlotPens& pens, const QRectF& shown = QRectF());

class ReportSurface;

// Draws the plot of a report page onto `dest`, whose user scale setPlotScale
// has set (`cmLen` as it returned) and whose font is the labels' font: the
// ticks, labels, axes and names one device pixel wide (on paper at least the
// surface's printed width), then the path from the wellhead through
// `stations` two pixels wide (on paper at least PrintedPathWidth). Leaves the
// line width at 2.
// The overlay's targets are drawn one pixel wide in PlotDesignColour with
// their names, its plan dashed in that colour as wide as the path.
void paintPagePlot(ReportSurface& dest, const PlotKind& kind, const ProjectionWindow& w,
                   std::vector<PlotPoint> stations, double cmLen, const PlotOverlay& overlay = {});

// The legend of a plot page with a plan, in twips, `hj` one centimetre: at
// 20.4 cm down, below the plot window and above the facts line, from 4 cm
// across, a black sample of the path and "实钻轨道", then a dashed sample of
// the plan and "设计轨道", in the current font (the labels' 8 pt), the
// samples as wide as the path. Leaves the line widths as paintPagePlot does:
// 2, and PrintedPathWidth on paper.
void drawPlotLegend(ReportSurface& dest, double hj);

} // namespace norvessa
