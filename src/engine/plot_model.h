#pragma once

// The plot model: what the plan view, the vertical section view and their two
// report pages draw, computed once per drawing. Plain C++, no drawing: a
// painter only strokes the model's lines, writes its texts and draws its path.
//
// A model is laid out in the units of its picture. On the screen (the views)
// these are the picture's pixels, y down; the window's top-left corner
// (plotLeft, plotTop) is at 0,0. On a report page they are the plot's metres
// (x to the right, y up) that the page's user scale maps onto paper. A
// PlotScale takes either onto the device.
//
// Screen: the silver grid every plotGridStep metres from -100 to 150 steps,
// each grid line followed by its label at the axis (top-left corner at the
// crossing; a negative one on the vertical axis one blank further right, so
// that its minus sign stands clear of the axis), the red axes through the
// wellhead with their arrowheads (a depth axis leaving out where the path
// runs within 2 pixels of it), the axis names, then the path with a circle
// of 0.0064 * plotSpan on every station.
// Page: black ticks of 0.015 * plotSpan on the axes, 1..20 steps each way,
// each followed by its label, the red axes with their arrowheads and names,
// then the path.
// Both: the path starts at the overlay's start (the wellhead, or a tie-on);
// the overlay's targets and plan (PlotOverlay) lie between the axes and the
// path, the path on top.
//
// A label is the grid value in the printed-number form (formatPrinted), and it
// is kept only when it stands whole in the label area, clear of the keep-out
// boxes (axis names, and on a page the arrowheads) and of the labels kept
// before it; long numbers on a small picture would otherwise run together.

#include "engine/projection_window.h"

#include <functional>
#include <string>
#include <vector>

namespace norvessa {

struct PlotPoint {
    double x = 0;
    double y = 0;
};

// A rectangle given by a corner and a signed extent, tested the way the
// drawing toolkit tests its rectangles: an empty one meets nothing, edges
// that only touch do not meet, and a box on an edge is still inside.
struct PlotBox {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    static PlotBox fromCorners(PlotPoint a, PlotPoint b)
    {
        return {a.x, a.y, b.x - a.x, b.y - a.y};
    }
    double left() const { return x; }
    double top() const { return y; }
    double right() const { return x + width; }
    double bottom() const { return y + height; }
    bool intersects(const PlotBox& other) const;
    bool contains(const PlotBox& other) const;
    // Equal to 12 significant digits in every member.
    bool sameAs(const PlotBox& other) const;
    // Moves the left and top edges by dx1, dy1 and the right and bottom ones
    // by dx2, dy2.
    void adjust(double dx1, double dy1, double dx2, double dy2);
};

// Picture units to device pixels: ((u - origin) * scale + offset) * pixels,
// on each axis.
struct PlotScale {
    double originX = 0, originY = 0;
    double scaleX = 1, scaleY = 1;
    double offsetX = 0, offsetY = 0;
    double pixels = 1;
    double x(double u) const { return ((u - originX) * scaleX + offsetX) * pixels; }
    double y(double u) const { return ((u - originY) * scaleY + offsetY) * pixels; }
};

// The screen picture's scale: (plotLeft, plotTop) at 0,0 and (plotRight,
// plotBottom) at width, height pixels.
PlotScale viewPlotScale(const ProjectionWindow& w, double width, double height);

// What tells one kind of plot from the other: its axis names and whether the
// vertical axis measures depth (labelled with -y, its arrow pointing down).
struct PlotKind {
    bool depthDown = false;
    std::string verticalName;   // right of the vertical arrow tip
    std::string horizontalName; // above the horizontal arrow tip, ending at it
};

enum class PlotInk { Grid, Black, Red, Design };

// One mark of the drawing: a line from `from` to `to`, or a text with its
// top-left corner at `from`.
struct PlotMark {
    PlotPoint from;
    PlotPoint to;
    PlotInk ink = PlotInk::Black;
    std::string text; // empty for a line
};

// How the picture measures a text: its width and a line's height, in the
// units the model is laid out in.
struct PlotTextMetrics {
    std::function<double(const std::string&)> width;
    double height = 0;
};

// A target as a plot shows it: in plan a disc of its radius round its
// centre, on the section a bar across its radius either side of its centre
// (the disc seen edge on).
struct PlotTarget {
    std::string name; // UTF-8
    PlotPoint centre; // in the plot's metres
    double radius = 0;
};

// What a plot shows beside the stations, in the plot's metres (x right, y
// up): where the path starts, the designed path as a line, and the targets.
// A default one is the wellhead and nothing else.
struct PlotOverlay {
    PlotPoint start;
    std::vector<PlotPoint> plan;
    std::vector<PlotTarget> targets;
    bool targetsAsDiscs = true; // plan view; false on the section: bars
};

// A circle, its radius in the model's horizontal units.
struct PlotCircle {
    PlotPoint centre;
    double radius = 0;
};

struct PlotModel {
    ProjectionWindow window;
    // Grid lines or ticks with their labels, the axes, the arrowheads and the
    // axis names, in drawing order.
    std::vector<PlotMark> marks;
    // The boxes labels keep clear of, and where they must stand whole.
    std::vector<PlotBox> keepOut;
    PlotBox labelArea;
    // The path from its start through every station with finite
    // coordinates.
    std::vector<PlotPoint> path;
    // Radius of the circle on each station (screen only), 0 for none.
    double stationRadius = 0;
    // The targets: their circles (plan view), then their centre marks, bars
    // and names (PlotInk::Design), drawn after the marks.
    std::vector<PlotCircle> targetCircles;
    std::vector<PlotMark> targetMarks;
    // The plan's line (dashed in the painter), drawn before the path; empty
    // without a plan.
    std::vector<PlotPoint> plan;
};

// Half the length of a target's centre mark: pixels on the screen, a share
// of the span on a page.
constexpr double TargetMarkPixels = 3;
constexpr double TargetMarkShare = 0.01;

// The screen model of a width x height pixel picture. `stations` are in
// metres, x to the right and y up; they become the path, from the overlay's
// start.
PlotModel viewPlotModel(const PlotKind& kind, const ProjectionWindow& w,
                        std::vector<PlotPoint> stations, double width, double height,
                        const PlotTextMetrics& metrics, const PlotOverlay& overlay = {});

// The page model, in the plot's metres; `labelArea` is where labels may stand
// (plotLabelArea), `metrics` measure in metres. The plan page (not depthDown)
// keeps its ticks up to the window's edges and draws the east arrowhead black;
// the section page leaves the ticks under its arrowheads out and keeps its
// labels a little further from the names and arrowheads.
PlotModel pagePlotModel(const PlotKind& kind, const ProjectionWindow& w,
                        std::vector<PlotPoint> stations, const PlotBox& labelArea,
                        const PlotTextMetrics& metrics, const PlotOverlay& overlay = {});

} // namespace norvessa
