#pragma once

// sp: the one page of the horizontal projection report. A double frame, the
// title wellNo + "水平投影图" centred over 4..18 cm (smaller when it would
// reach the inner frame), four summary lines, and the plan view of the path
// in a user coordinate system that puts the square projection window from 4
// to 18 cm across and 6 to 20 cm down the page, one scale on both axes:
// ticks every plotGridStep(plotSpan) metres on both axes with their labels
// (a label that would print over the "N", the "E" or an arrowhead, or not
// stand whole inside the frame, is left out), red axes, a red north
// arrowhead with "N", a black east arrowhead with "E", the path at line
// width 2 (on paper at least PrintedPathWidth), and at the foot the survey's
// date and operator (drawPlotFacts). Without stations only the frame and the
// title are drawn. The surface is left in twips.

#include "report_surface.h"

#include "engine/well_data.h"
#include "engine/well_design.h"

#include <QString>

#include <cstdint>

namespace norvessa {

// The title: wellNo followed directly by "水平投影图".
QString projectionReportTitle(const WellData& data);

// With a design (may be null) its targets (circles of their radius, a
// centre mark and the name) and its plan (dashed, with the legend below the
// plot) are drawn beside the path, and the window takes them in. With a
// tie-on the path starts there.
void sp(ReportSurface& dest, double& hj, std::int32_t& i, const WellData& data,
        const WellDesign* design = nullptr);

} // namespace norvessa
