// The start, plan and targets of the plots, and their windows.
#include "plot_design.h"

#include <cmath>

#include "roc_calculation.h"
#include "vertical_section.h"

namespace norvessa {

namespace {

// An extents box in the plot's metres, grown only by finite values and only
// where they lie outside it, so that values already inside leave every edge
// as it was, bit for bit.
struct Extents {
    double minX = 0, maxX = 0, minY = 0, maxY = 0;

    void takeX(double x)
    {
        if (!std::isfinite(x))
            return;
        if (x < minX)
            minX = x;
        if (x > maxX)
            maxX = x;
    }
    void takeY(double y)
    {
        if (!std::isfinite(y))
            return;
        if (y < minY)
            minY = y;
        if (y > maxY)
            maxY = y;
    }
    void take(PlotPoint p)
    {
        // A point counts whole or not at all: the plot model leaves out a plan point or target
        // centre with one non-finite coordinate, so its other coordinate must not widen the
        // window.
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            return;
        takeX(p.x);
        takeY(p.y);
    }
};

// Takes the box by value, already holding the stations' extents, and widens a copy by the overlay.
ProjectionWindow windowTakingIn(Extents e, const PlotOverlay& overlay)
{
    e.take(overlay.start);
    for (const PlotPoint p : overlay.plan)
        e.take(p);
    for (const PlotTarget& t : overlay.targets) {
        // The same test by which the plot model passes over a target, so the window makes no room
        // for one that is not drawn.
        if (!std::isfinite(t.centre.x) || !std::isfinite(t.centre.y) || !std::isfinite(t.radius))
            continue;
        e.takeX(t.centre.x - t.radius);
        e.takeX(t.centre.x + t.radius);
        // A bar has no height: centre (500, -2000) with radius 30 takes in x 470 to 530 but only y
        // = -2000.
        if (overlay.targetsAsDiscs) {
            e.takeY(t.centre.y - t.radius);
            e.takeY(t.centre.y + t.radius);
        } else {
            e.takeY(t.centre.y);
        }
    }
    return projectionWindow(e.maxY, e.minY, e.maxX, e.minX);
}

} // namespace

std::vector<PlanPoint> planDrawingLine(const WellPlan& plan)
{
    double length = 0;
    for (const PlanArc& arc : plan.arcs)
        length += arc.length;
    // Arc lengths adding up to 8000 m give steps of 2 m. An empty plan or a sum that is not finite
    // passes 0 instead of a meaningless step.
    const double step = std::isfinite(length) && length > 0 ? length / PlanDrawingPieces : 0;
    return planPolyline(plan, step);
}

double sectionOfPoint(double north, double east, double azimuthDeg)
{
    // Keep this form: north * cos + east * sin is equal on paper but can round differently from
    // the stations' VS. For north 300, east 400 on azimuth 90, the displacement is 500, the
    // closure azimuth about 53.13, and VS about 400.
    const double displacement = std::sqrt(north * north + east * east);
    return displacement *
           std::cos((azimuthDeg - closureAzimuth(north, east)) * ApproximatePi / 180);
}

PlotOverlay planViewOverlay(const WellData& data, const WellDesign* design)
{
    PlotOverlay overlay;
    // Plot points are (across, up), hence east before north. Set ahead of the null check, so a
    // well without a design still starts at its tie-on.
    if (data.facts.tieOn)
        overlay.start = {data.facts.tieOn->east, data.facts.tieOn->north};
    if (!design)
        return overlay;
    if (design->hasPlan()) {
        const std::vector<PlanPoint> line = planDrawingLine(design->plan);
        overlay.plan.reserve(line.size());
        for (const PlanPoint& p : line)
            overlay.plan.push_back({p.east, p.north});
    }
    for (const Target& t : design->targets)
        overlay.targets.push_back({t.name, {t.east, t.north}, t.radius});
    return overlay;
}

PlotOverlay sectionOverlay(const WellData& data, double azimuthDeg, const WellDesign* design)
{
    PlotOverlay overlay;
    // Set before any return, since both the window and the plot model read it to choose bars over
    // discs.
    overlay.targetsAsDiscs = false;
    if (data.facts.tieOn) {
        const TieOn& tie = *data.facts.tieOn;
        overlay.start = {sectionOfPoint(tie.north, tie.east, azimuthDeg), -tie.tvd};
    }
    if (!design)
        return overlay;
    if (design->hasPlan()) {
        const std::vector<PlanPoint> line = planDrawingLine(design->plan);
        overlay.plan.reserve(line.size());
        // VS depends on the azimuth, so an overlay fits only the azimuth it was built for;
        // sectionViewWindow needs the same one.
        for (const PlanPoint& p : line)
            overlay.plan.push_back({sectionOfPoint(p.north, p.east, azimuthDeg), -p.tvd});
    }
    // The radius is not projected: the bar is as wide as the target on every azimuth.
    for (const Target& t : design->targets)
        overlay.targets.push_back(
            {t.name, {sectionOfPoint(t.north, t.east, azimuthDeg), -t.tvd}, t.radius});
    return overlay;
}

ProjectionWindow planViewWindow(const WellData& data, const PlotOverlay& overlay)
{
    Extents e;
    e.minX = data.minEast;
    e.maxX = data.maxEast;
    e.minY = data.minNorth;
    e.maxY = data.maxNorth;
    return windowTakingIn(e, overlay);
}

ProjectionWindow sectionViewWindow(const WellData& data, double azimuthDeg,
                                   const PlotOverlay& overlay)
{
    const SectionExtents s = sectionExtents(data, azimuthDeg);
    Extents e;
    e.minX = s.minSection;
    e.maxX = s.maxSection;
    // Negating the depth swaps the ends: tvd 0 to 2500 becomes y from -2500 to 0.
    e.minY = -s.maxTvd;
    e.maxY = -s.minTvd;
    return windowTakingIn(e, overlay);
}

bool showsPlan(const WellDesign* design)
{
    // A design that has targets but no plan gives false, as does a null one.
    return design && design->hasPlan();
}

} // namespace norvessa
