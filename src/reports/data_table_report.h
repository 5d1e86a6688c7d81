#pragma once

// sj: one page of the trajectory data table. Up to 40 stations a page, each
// row 0.4 cm high from 4.4 cm down, numbered across pages (page 2 starts at
// 41); twelve right-aligned columns under a two-line heading; the title with
// the page number, and on page 1 the method, the print date and the survey's
// own date and operator (each left out when empty). Positions are
// centimetres at the printed size times hj; font sizes points times hj / 567.
// Every text stays between the rules of its column: a value too wide for it
// (a depth past 10,000 m) is drawn in a smaller size, still right-aligned, and
// a heading that would touch a rule moves just inside it; the title is
// centred over the table, smaller when it would be wider than the table.
//
// The well's facts: in feet the length headings say "(英尺)"; the 方位 column
// shows the azimuth the well is computed with (corrected to the output
// north: the table keeps its twelve columns, and the survey facts name the
// correction); the first segment runs from the tie-on where one is set. On
// page 1, below the 40 rows' place (from 20.8 cm), the survey facts
// (survey_facts_text.h) of the well's facts, plan and targets, one line
// each: none for a well without them.

#include "report_surface.h"

#include "engine/well_data.h"
#include "engine/well_design.h"

#include <QString>

#include <array>
#include <cstdint>

namespace norvessa {

constexpr std::int32_t DataTableRowsPerPage = 40;

// One column: its two heading lines with their x, and R, the right edge of
// its values (cm).
struct DataTableColumn {
    const char* heading1;
    double heading1X;
    const char* heading2;
    double heading2X;
    double right;
};

extern const std::array<DataTableColumn, 12> DataTableColumns;
// x of the thirteen vertical rules, cm.
extern const std::array<double, 13> DataTableVerticalRules;

// The title of page `page`: wellNo + "  井 身 轨 迹 数 据 表(第" + page + "页)".
QString dataTableTitle(const WellData& data, std::int32_t page);

// The document's title (PDF metadata, print job): "X-1 井身轨迹数据表",
// without the page's letter spacing and page number; "井身轨迹数据表" for an
// empty well number.
QString dataTableDocumentTitle(const WellData& data);

// The print date of page 1: today as yyyy/M/d (formatDate), whatever the
// system locale.
QString reportPrintDate();

// Draws page `i` of the table; `pageCount` is the page count of the run (the
// last page closes its rules after its own rows).
void sj(ReportSurface& dest, double& hj, std::int32_t& i, const WellData& data,
        std::int32_t pageCount, const WellDesign* design = nullptr);

} // namespace norvessa
