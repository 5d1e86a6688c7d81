#pragma once

// sv: the one page of the vertical section report, in the frame and the
// fonts of the projection report. The title wellNo + "垂直投影图" centred
// over 4..18 cm (drawn smaller when it would not fit), six summary lines
// (projection azimuth, largest inclination, depths, closure of the last
// station), and the section on WellData::sectionAzimuth: VS to the right,
// tvd downward, the square section window from 4 to 18 cm across and 6 to
// 20 cm down (one scale on both axes), ticks every plotGridStep(plotSpan)
// metres with their labels (no grid), red axes through the wellhead with
// arrowheads along VS and down the depth, the axis names "垂深" and "视平移",
// the path, and at the foot the survey's date and operator. On paper the path
// is at least 0.6 pt wide and the other lines at least 0.25 pt; the preview
// keeps one-pixel lines. A tick label that would run into an arrowhead or an
// axis name, or not stand whole inside the frame, is left out. Without
// stations only the frame and the title are drawn. The surface is left in
// twips.

#include "report_surface.h"

#include "engine/well_data.h"
#include "engine/well_design.h"

#include <QString>

#include <cstdint>

namespace norvessa {

// The title: wellNo followed directly by "垂直投影图".
QString sectionReportTitle(const WellData& data);

// With a design (may be null) each target is a bar across its radius at its
// depth and VS with a centre mark and its name, and the plan is drawn
// dashed with the legend below the plot; the window takes them in. With a
// tie-on the path starts there.
void sv(ReportSurface& dest, double& hj, std::int32_t& i, const WellData& data,
        const WellDesign* design = nullptr);

} // namespace norvessa
