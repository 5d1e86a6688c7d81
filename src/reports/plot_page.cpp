#include "plot_page.h"

#include "fitted_text.h"

#include "engine/number_format.h"
#include "engine/survey_facts_text.h"

namespace norvessa {

namespace {

// Least gap between the title and the inner frame, cm.
constexpr double TitleFrameClearance = 0.1;

// Top of the facts line at the foot of a plot page, cm, and the least gap
// between a label and it.
constexpr double FactsY = 21.2;
constexpr double FactsClearance = 0.3;

// The survey facts below the double frame (which ends at 22.05 cm): from
// 22.5 cm down to the foot of the printable page, cm.
constexpr double SurveyFactsY = 22.5;
constexpr double SurveyFactsBottom = 27.6;

} // namespace

QString summaryNumber(double value)
{
    return QString::fromStdString(formatFixed2(value));
}

void drawPlotFrameAndTitle(ReportSurface& dest, double hj, const QString& title)
{
    const auto cm = [hj](double v) { return v * hj; };
    const double zoom = hj / 567;

    dest.setLineWidth(1);
    dest.line(cm(3.8), cm(3), cm(18.5), cm(3), PlotBlack);
    dest.line(cm(3.8), cm(22), cm(18.5), cm(22), PlotBlack);
    dest.line(cm(3.8), cm(3), cm(3.8), cm(22), PlotBlack);
    dest.line(cm(18.5), cm(3), cm(18.5), cm(22), PlotBlack);
    dest.line(cm(3.75), cm(2.95), cm(18.55), cm(2.95), PlotBlack);
    dest.line(cm(3.75), cm(22.05), cm(18.55), cm(22.05), PlotBlack);
    dest.line(cm(3.75), cm(2.95), cm(3.75), cm(22.05), PlotBlack);
    dest.line(cm(18.55), cm(2.95), cm(18.55), cm(22.05), PlotBlack);

    dest.setFontBold(true);
    drawFittedTitle(dest, title, 13 * zoom, cm(3.5), cm(4), cm(18), cm(3.8 + TitleFrameClearance),
                    cm(18.5 - TitleFrameClearance));
    dest.setFontBold(false);
    dest.setFontSize(10 * zoom);
}

double setPlotScale(ReportSurface& dest, double hj, const ProjectionWindow& w)
{
    // Page size of the mapped rectangle, cm; the same number of cmLen.
    constexpr double Across = 21;
    constexpr double Down = 29;
    const double cmLen = (w.plotRight - w.plotLeft) / 14;
    dest.setUserScale(w.plotLeft - 4 * cmLen, w.plotTop + 6 * cmLen, w.plotRight + 3 * cmLen,
                      w.plotBottom - 9 * cmLen, QRectF(0, 0, Across * hj, Down * hj));
    return cmLen;
}

QRectF plotLabelArea(const ProjectionWindow& w, double cmLen)
{
    // Page centimetres to plot metres: x from 4 cmLen left of the window,
    // y down from 6 cmLen above it.
    const double x0 = w.plotLeft - 4 * cmLen;
    const double y0 = w.plotTop + 6 * cmLen;
    const double left = x0 + (3.8 + TitleFrameClearance) * cmLen;
    const double right = x0 + (18.5 - TitleFrameClearance) * cmLen;
    const double top = y0 - 6 * cmLen;
    const double bottom = y0 - (FactsY - FactsClearance) * cmLen;
    return QRectF(QPointF(left, bottom), QPointF(right, top));
}

void drawPlotFacts(ReportSurface& dest, double hj, const QString& date, const QString& operatorName)
{
    dest.setFontSize(10 * hj / 567);
    if (!date.trimmed().isEmpty())
        drawFact(dest, hj, 6 * hj, FactsY * hj, 10.8 * hj, QStringLiteral("时间: "), date);
    if (!operatorName.trimmed().isEmpty())
        drawFact(dest, hj, 11 * hj, FactsY * hj, (18.5 - TitleFrameClearance) * hj,
                 QStringLiteral("操作员: "), operatorName);
}

void drawPlotSurveyFacts(ReportSurface& dest, double hj, const WellData& data,
                         const WellDesign* design)
{
    const std::vector<std::string> lines = surveyFactLines(data, design ? *design : WellDesign{});
    if (lines.empty())
        return;
    const double points = dest.fontSize();
    drawFactLines(dest, hj, lines, 3.8, SurveyFactsY, 18.5, SurveyFactsBottom);
    dest.setFontSize(points);
}

} // namespace norvessa
