#pragma once

// What the plan view, the vertical section and their report pages show
// beside the computed stations, and the window that takes it all in. Plain
// C++, no drawing.
//
//   start     the path starts at the tie-on point where the well has one
//             (data.facts.tieOn: in plan its east and north, on the section
//             its VS and -tvd), else at the wellhead (0, 0)
//   plan      the designed path (WellDesign::plan) as a line through
//             planDrawingLine's points: (east, north) in plan, (VS, -tvd)
//             on the section
//   targets   in plan a disc of the target's radius round (east, north); on
//             the section a bar from VS - radius to VS + radius at -tvd
//
// The window is the projection window rule (projection_window.h) over the
// extents of the stations and the wellhead, widened to take in the start,
// every point of the plan and every target whole (a disc's radius on both
// axes, a bar's across). With no tie-on, plan or target the window is the
// one of the stations alone, to the last bit.

#include "plot_model.h"
#include "projection_window.h"
#include "well_data.h"
#include "well_design.h"
#include "well_plan.h"

#include <vector>

namespace norvessa {

// The names the plots' legend gives the two paths (UTF-8).
inline constexpr const char* ActualPathName = "实钻轨道";
inline constexpr const char* PlanPathName = "设计轨道";

// The most pieces planDrawingLine cuts the plan's curved stretches into, all
// together.
constexpr double PlanDrawingPieces = 4000;

// The plan's points to draw it through: every node, and along each arc steps
// of at most 1/PlanDrawingPieces of the plan's whole length, so that the
// line has at most PlanDrawingPieces points between its nodes however long
// the plan is. Empty for an empty plan.
std::vector<PlanPoint> planDrawingLine(const WellPlan& plan);

// VS of the point (north, east) on a projection azimuth, m: its distance from
// the wellhead times cos((azimuth - its closure azimuth) P / 180), as
// verticalSection computes a station's, to the last bit.
double sectionOfPoint(double north, double east, double azimuthDeg);

// The overlays of the plan view and of the section on `azimuthDeg`; a null
// `design` has no plan and no targets.
PlotOverlay planViewOverlay(const WellData& data, const WellDesign* design);
PlotOverlay sectionOverlay(const WellData& data, double azimuthDeg, const WellDesign* design);

// The windows that take the stations, the wellhead and the overlay in.
ProjectionWindow planViewWindow(const WellData& data, const PlotOverlay& overlay);
ProjectionWindow sectionViewWindow(const WellData& data, double azimuthDeg,
                                   const PlotOverlay& overlay);

// Whether the plots show a plan, so that their legend names the two paths.
bool showsPlan(const WellDesign* design);

} // namespace norvessa
