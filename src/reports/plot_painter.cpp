// The painter of the plot model.
#include "plot_painter.h"

#include <QPainter>
#include <QString>

#include "plot_page.h"
#include "report_surface.h"

namespace norvessa {

void paintPlotModel(QPainter& painter, const PlotModel& model, const PlotScale& scale,
                    const PlotPens& pens)
{
    const auto device = [&scale](PlotPoint p) { return QPointF(scale.x(p.x), scale.y(p.y)); };
    for (const PlotMark& mark : model.marks) {
        if (mark.text.empty()) {
            painter.setPen(mark.ink == PlotInk::Grid  ? pens.grid
                           : mark.ink == PlotInk::Red ? pens.red
                                                      : pens.black);
            painter.drawLine(device(mark.from), device(mark.to));
        } else {
            painter.setPen(pens.text);
            const QPointF topLeft = device(mark.from);
            painter.drawText(QPointF(topLeft.x(), topLeft.y() + pens.ascent),
                             QString::fromStdString(mark.text));
        }
    }

    if (model.path.size() < 2)
        return;
    if (model.stationRadius > 0) {
        const double r = model.stationRadius;
        QPointF current = device(model.path.front());
        for (std::size_t i = 1; i < model.path.size(); ++i) {
            const QPointF next = device(model.path[i]);
            painter.setPen(pens.path);
            painter.drawLine(current, next);
            painter.setPen(pens.circle);
            painter.drawEllipse(next, r, r);
            current = next;
        }
        return;
    }
    // Each segment stroked on its own with the pen's flat ends, as the pages
    // have always shown it: one polyline would join the segments, filling
    // the notch on the outside of every bend, and a PDF viewer would no
    // longer blend the overlapping ends of two segments.
    painter.setPen(pens.path);
    QPointF current = device(model.path.front());
    for (std::size_t i = 1; i < model.path.size(); ++i) {
        const QPointF next = device(model.path[i]);
        painter.drawLine(current, next);
        current = next;
    }
}

namespace {

QPen pagePen(const ReportSurface& dest, const QColor& colour)
{
    QPen pen(colour, dest.devicePenWidth());
    pen.setStyle(dest.lineStyle() == LineStyle::Dotted ? Qt::DotLine : Qt::SolidLine);
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

} // namespace

void paintPagePlot(ReportSurface& dest, const PlotKind& kind, const ProjectionWindow& w,
                   std::vector<PlotPoint> stations, double cmLen)
{
    const QRectF area = plotLabelArea(w, cmLen);
    const PlotTextMetrics metrics{
        [&dest](const std::string& text) { return dest.textWidth(QString::fromStdString(text)); },
        dest.textHeight()};
    const PlotModel model =
        pagePlotModel(kind, w, std::move(stations),
                      PlotBox{area.x(), area.y(), area.width(), area.height()}, metrics);

    dest.setLineWidth(1);
    PlotPens pens;
    pens.black = pagePen(dest, PlotBlack);
    pens.red = pagePen(dest, PlotRed);
    pens.grid = pens.black;
    pens.text = QPen(Qt::black);
    pens.ascent = dest.deviceAscent();
    dest.setLineWidth(2);
    dest.setPrintedLineWidth(PrintedPathWidth);
    pens.path = pagePen(dest, PlotBlack);
    paintPlotModel(dest.fontPainter(), model, dest.deviceScale(), pens);
}

} // namespace norvessa
