#pragma once

// What the two plot reports (the plan view and the vertical section) share:
// the double frame around the plot page and its fitted title, and the
// geometry of their 30-degree arrowheads.

#include "report_surface.h"

#include <QColor>
#include <QString>

#include <cmath>

namespace norvessa {

// The plot pages' colours: frame, text, ticks and path black; axes red.
inline const QColor PlotBlack(0, 0, 0);
inline const QColor PlotRed(255, 0, 0); // &H0000FF

// A value as the summary lines show it: "0.00".
QString summaryNumber(double value);

// Arrowhead barbs stand 30 degrees off their axis.
constexpr double Sin30 = 0.5;
inline const double Cos30 = std::sqrt(3.0) / 2;

// Draws the inner frame 3.8..18.5 x 3..22 cm and an outer one 0.05 cm
// further out (one-pixel lines, rule width on paper), then `title` in 13 pt
// bold centred over 4..18 cm at 3.5 cm, drawn smaller when needed so that it
// stays 0.1 cm inside the inner frame. Leaves the font at 10 pt, not bold,
// and the line width at 1. `hj` is one centimetre on the surface.
void drawPlotFrameAndTitle(ReportSurface& dest, double hj, const QString& title);

} // namespace norvessa
