#pragma once

// What the two plot reports (the plan view and the vertical section) share:
// the double frame around the plot page and its fitted title, its scale and
// where its labels may stand.

#include "report_surface.h"

#include "engine/projection_window.h"
#include "engine/well_data.h"
#include "engine/well_design.h"

#include <QColor>
#include <QRectF>
#include <QString>

namespace norvessa {

// The plot pages' colours: frame, text, ticks and path black; axes red.
inline const QColor PlotBlack(0, 0, 0);
inline const QColor PlotRed(255, 0, 0); // &H0000FF

// A value as the summary lines show it: "0.00".
QString summaryNumber(double value);

// Draws the inner frame 3.8..18.5 x 3..22 cm and an outer one 0.05 cm
// further out (one-pixel lines, rule width on paper), then `title` in 13 pt
// bold centred over 4..18 cm at 3.5 cm, drawn smaller when needed so that it
// stays 0.1 cm inside the inner frame. Leaves the font at 10 pt, not bold,
// and the line width at 1. `hj` is one centimetre on the surface.
void drawPlotFrameAndTitle(ReportSurface& dest, double hj, const QString& title);

// Gives the surface the user coordinates of a plot page: metres of the plot,
// x to the right and y up. The window fills 14 cm of page width, so one
// centimetre is cmLen = (plotRight - plotLeft) / 14 metres on both axes: the
// rectangle from 4 cmLen left of and 6 cmLen above the window, 21 x 29 cmLen,
// maps onto 21 x 29 cm of the page from the surface origin. The window thus
// stands from 4 to 18 cm across and from 6 to 20 cm down, a square on paper
// as on the screen. Returns cmLen.
double setPlotScale(ReportSurface& dest, double hj, const ProjectionWindow& w);

// Where tick labels and axis names of a plot page may stand, in the plot's
// metres (y up, so the rectangle's top() is its lowest y): inside the inner
// frame by 0.1 cm across, from the window's top edge (6 cm, below the summary
// lines) down to 0.3 cm above the facts line. A label is drawn whole inside
// it or not at all. `cmLen` as setPlotScale returns it.
QRectF plotLabelArea(const ProjectionWindow& w, double cmLen);

// The survey's own facts at the foot of a plot page, 10 pt at (6, 21.2) and
// (11, 21.2) cm: "时间: " + the survey date and "操作员: " + the operator, each
// left out when empty and drawn smaller (see drawFact) when too long for its
// band. In twips; leaves the font at 10 pt.
void drawPlotFacts(ReportSurface& dest, double hj, const QString& date,
                   const QString& operatorName);

// The survey facts of the well (survey_facts_text.h: its facts, the largest
// distance from the plan, each target), one line each below the double
// frame, from 22.5 cm down, across the frame's width (drawFactLines). A well
// without facts, plan and targets gets nothing, and the surface is left as
// it was; else its font size is set back to what it was. In twips.
void drawPlotSurveyFacts(ReportSurface& dest, double hj, const WellData& data,
                         const WellDesign* design);

} // namespace norvessa
