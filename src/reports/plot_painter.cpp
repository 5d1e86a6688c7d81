// The painter of the plot model.
#include "plot_painter.h"

#include <cmath>

#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QString>

#include "plot_page.h"
#include "report_surface.h"

namespace norvessa {

namespace {

// Draws the lines and circles of a picture that is drawn in parts, each part
// into an image of its own. The drawing toolkit clips a line at the edges of
// the image it draws into, and where it clips decides which pixels the rest
// of the line takes: a line running past a part's edge would come out a
// pixel off here and there from the same line drawn on the whole picture.
// Such a line (or circle) is drawn alone into a scratch image that holds all
// of it, or that ends where the picture ends where it runs out of the
// picture, as the whole picture's image would, and copied onto the part.
// What lies wholly outside the part is not drawn at all.
class PartPainter {
public:
    // `shown` is the part, `picture` the whole picture, in the painter's
    // coordinates; an empty `shown` draws everything directly.
    PartPainter(QPainter& painter, const QRectF& shown, const QRectF& picture)
        : m_painter(painter), m_shown(shown), m_picture(picture)
    {}

    // Draws with `draw`, in `pen`, something whose ink lies within `bounds`.
    template <class Draw> void draw(const QRectF& bounds, const QPen& pen, const Draw& draw)
    {
        if (m_shown.isEmpty()) {
            m_painter.setPen(pen);
            draw(m_painter);
            return;
        }
        // Two pixels for the pen's width and its square ends.
        const QRectF reach = bounds.normalized().adjusted(-2, -2, 2, 2);
        if (!reach.intersects(m_shown))
            return;
        if (m_shown.contains(reach)) {
            m_painter.setPen(pen);
            draw(m_painter);
            return;
        }
        const QRectF wanted = reach.adjusted(-1, -1, 1, 1) & m_picture;
        const QPoint topLeft(int(std::floor(wanted.left())), int(std::floor(wanted.top())));
        const QPoint farEdge(int(std::ceil(wanted.right())), int(std::ceil(wanted.bottom())));
        const QRect scratchRect =
            QRect(topLeft, QSize(farEdge.x() - topLeft.x(), farEdge.y() - topLeft.y())) &
            m_picture.toAlignedRect();
        if (scratchRect.isEmpty())
            return;
        const qreal ratio = m_painter.device()->devicePixelRatioF();
        QImage scratch(scratchRect.size() * ratio, QImage::Format_ARGB32_Premultiplied);
        scratch.setDevicePixelRatio(ratio);
        scratch.fill(Qt::transparent);
        {
            QPainter alone(&scratch);
            alone.setRenderHints(m_painter.renderHints());
            alone.setBrush(Qt::NoBrush);
            alone.setPen(pen);
            alone.translate(-scratchRect.topLeft());
            draw(alone);
        }
        m_painter.drawImage(scratchRect.topLeft(), scratch);
    }

private:
    QPainter& m_painter;
    QRectF m_shown;
    QRectF m_picture;
};

QRectF lineBounds(const QPointF& a, const QPointF& b)
{
    return QRectF(a, b).normalized();
}

} // namespace

void paintPlotModel(QPainter& painter, const PlotModel& model, const PlotScale& scale,
                    const PlotPens& pens, const QRectF& shown)
{
    const auto device = [&scale](PlotPoint p) { return QPointF(scale.x(p.x), scale.y(p.y)); };
    const QRectF picture(device({model.labelArea.left(), model.labelArea.top()}),
                         device({model.labelArea.right(), model.labelArea.bottom()}));
    PartPainter part(painter, shown, picture.normalized());
    for (const PlotMark& mark : model.marks) {
        if (mark.text.empty()) {
            const QPointF from = device(mark.from);
            const QPointF to = device(mark.to);
            part.draw(lineBounds(from, to),
                      mark.ink == PlotInk::Grid  ? pens.grid
                      : mark.ink == PlotInk::Red ? pens.red
                                                 : pens.black,
                      [&](QPainter& p) { p.drawLine(from, to); });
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
            part.draw(lineBounds(current, next), pens.path,
                      [&](QPainter& p) { p.drawLine(current, next); });
            part.draw(QRectF(next.x() - r, next.y() - r, 2 * r, 2 * r), pens.circle,
                      [&](QPainter& p) { p.drawEllipse(next, r, r); });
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
