// The painter of the plot model.
#include "plot_painter.h"

#include <algorithm>
#include <cmath>

#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QString>

#include "engine/plot_design.h"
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

// The plan as one dashed line: in the pen's own style, or, with `dashes`
// (lengths in pen widths, on and off by turns), cut here into its dashes,
// each stroked solid. A picture drawn in parts needs the latter: its dashes
// are the same lines in every part, and one across a part's edge is drawn
// whole through `part`, so the parts put together are the picture drawn at
// once. Only the stretches of the line that reach the part are cut.
void paintPlan(QPainter& painter, PartPainter& part, const std::vector<PlotPoint>& plan,
               const PlotScale& scale, const QPen& pen, const QVector<qreal>& dashes,
               const QRectF& shown)
{
    if (plan.size() < 2)
        return;
    QPolygonF points;
    points.reserve(static_cast<int>(plan.size()));
    for (const PlotPoint p : plan)
        points.push_back(QPointF(scale.x(p.x), scale.y(p.y)));
    double period = 0;
    for (const qreal d : dashes)
        period += d;
    if (dashes.isEmpty() || !(period > 0)) {
        painter.setPen(pen);
        painter.drawPolyline(points);
        return;
    }
    const double unit = pen.widthF() > 0 ? pen.widthF() : 1;
    period *= unit;

    QPolygonF dash; // the dash being cut, while the pattern is on
    const auto strokeDash = [&] {
        if (dash.size() >= 2)
            part.draw(dash.boundingRect(), pen, [&](QPainter& p) { p.drawPolyline(dash); });
        dash.clear();
    };
    double phase = 0;   // how far into the pattern the current point is
    int index = 0;      // the pattern's entry there
    double skipped = 0; // length of the line out of sight not yet gone past
    // Moves the pattern on by `distance` without drawing.
    const auto advance = [&](double distance) {
        double rest = std::fmod(distance, period);
        while (rest > 0) {
            const double left = dashes[index] * unit - phase;
            if (rest < left) {
                phase += rest;
                return;
            }
            rest -= left;
            phase = 0;
            index = (index + 1) % dashes.size();
        }
    };
    for (int i = 1; i < points.size(); ++i) {
        const QPointF a = points[i - 1];
        const QPointF b = points[i];
        const double length = std::hypot(b.x() - a.x(), b.y() - a.y());
        if (!shown.isEmpty() && !lineBounds(a, b).adjusted(-2, -2, 2, 2).intersects(shown)) {
            // Out of sight: only the pattern moves on, once the line comes
            // back.
            strokeDash();
            skipped += length;
            continue;
        }
        if (skipped > 0) {
            advance(skipped);
            skipped = 0;
            // A dash under way goes on from here.
            if (index % 2 == 0 && phase > 0)
                dash = QPolygonF{a};
        }
        double s = 0;
        while (s < length) {
            const double left = dashes[index] * unit - phase;
            const bool on = index % 2 == 0;
            if (on && dash.isEmpty())
                dash << a + (b - a) * (s / length);
            if (s + left > length) {
                phase += length - s;
                if (on)
                    dash << b;
                break;
            }
            s += left;
            phase = 0;
            if (on) {
                dash << a + (b - a) * (s / length);
                strokeDash();
            }
            index = (index + 1) % dashes.size();
        }
    }
    strokeDash();
}

} // namespace

QPen dashedPlanPen(QPen pen)
{
    pen.setDashPattern(PlanDashPattern);
    return pen;
}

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

    for (const PlotCircle& circle : model.targetCircles) {
        const QPointF c = device(circle.centre);
        const double r = std::abs(circle.radius * scale.scaleX * scale.pixels);
        part.draw(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), pens.design,
                  [&](QPainter& p) { p.drawEllipse(c, r, r); });
    }
    for (const PlotMark& mark : model.targetMarks) {
        const QPointF from = device(mark.from);
        if (mark.text.empty()) {
            const QPointF to = device(mark.to);
            part.draw(lineBounds(from, to), pens.design,
                      [&](QPainter& p) { p.drawLine(from, to); });
        } else {
            painter.setPen(pens.design.color());
            painter.drawText(QPointF(from.x(), from.y() + pens.ascent),
                             QString::fromStdString(mark.text));
        }
    }
    paintPlan(painter, part, model.plan, scale, pens.plan, pens.planDashes, shown);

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
                   std::vector<PlotPoint> stations, double cmLen, const PlotOverlay& overlay)
{
    const QRectF area = plotLabelArea(w, cmLen);
    const PlotTextMetrics metrics{
        [&dest](const std::string& text) { return dest.textWidth(QString::fromStdString(text)); },
        dest.textHeight()};
    const PlotModel model =
        pagePlotModel(kind, w, std::move(stations),
                      PlotBox{area.x(), area.y(), area.width(), area.height()}, metrics, overlay);

    dest.setLineWidth(1);
    PlotPens pens;
    pens.black = pagePen(dest, PlotBlack);
    pens.red = pagePen(dest, PlotRed);
    pens.grid = pens.black;
    pens.text = QPen(Qt::black);
    pens.design = pagePen(dest, PlotDesignColour);
    pens.ascent = dest.deviceAscent();
    dest.setLineWidth(2);
    dest.setPrintedLineWidth(PrintedPathWidth);
    pens.path = pagePen(dest, PlotBlack);
    pens.plan = dashedPlanPen(pagePen(dest, PlotDesignColour));
    paintPlotModel(dest.fontPainter(), model, dest.deviceScale(), pens);
}

void drawPlotLegend(ReportSurface& dest, double hj)
{
    const auto cm = [hj](double v) { return v * hj; };
    // Text top at 20.4 cm; each sample 0.8 cm long at the text's middle,
    // 0.15 cm before its name, the second entry 0.6 cm after the first name.
    constexpr double Top = 20.4;
    constexpr double Sample = 0.8;
    constexpr double Before = 0.15;
    constexpr double Between = 0.6;
    const QString actual = QString::fromUtf8(ActualPathName);
    const QString plan = QString::fromUtf8(PlanPathName);
    const double middle = cm(Top) + dest.textHeight() / 2;

    double x = cm(4);
    dest.setLineWidth(2);
    dest.setPrintedLineWidth(PrintedPathWidth);
    dest.line(x, middle, x + cm(Sample), middle, PlotBlack);
    const QPen planPen = dashedPlanPen(pagePen(dest, PlotDesignColour));
    x += cm(Sample + Before);
    dest.setTextPosition(x, cm(Top));
    dest.writeText(actual);
    x += dest.textWidth(actual) + cm(Between);
    const PlotScale scale = dest.deviceScale();
    QPainter& painter = dest.fontPainter();
    painter.setPen(planPen);
    painter.drawLine(QPointF(scale.x(x), scale.y(middle)),
                     QPointF(scale.x(x + cm(Sample)), scale.y(middle)));
    x += cm(Sample + Before);
    dest.setTextPosition(x, cm(Top));
    dest.writeText(plan);
}

} // namespace norvessa
