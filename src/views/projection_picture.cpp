// The plot of the projection view in plan: east to the right, north up.
#include "projection_picture.h"

#include <cmath>

#include <QFontMetricsF>
#include <QPainter>
#include <QPen>

#include "engine/number_format.h"
#include "engine/projection_window.h"

namespace norvessa {

namespace {

constexpr double Sin30 = 0.5;
const double Cos30 = std::sqrt(3.0) / 2;

constexpr int GridFirst = -100; // grid lines and labels at i * gridStep, i = -100 .. 150
constexpr int GridLast = 150;

// The user coordinate system of the picture: (plotLeft, plotTop) at the
// top-left corner, (plotRight, plotBottom) at the bottom-right corner.
class PlotMapping {
public:
    PlotMapping(const ProjectionWindow& w, const QSizeF& size)
        : m_left(w.plotLeft), m_top(w.plotTop), m_scaleX(size.width() / (w.plotRight - w.plotLeft)),
          m_scaleY(size.height() / (w.plotTop - w.plotBottom))
    {}
    double x(double east) const { return (east - m_left) * m_scaleX; }
    double y(double north) const { return (m_top - north) * m_scaleY; }
    QPointF map(double east, double north) const { return {x(east), y(north)}; }
    double lengthX(double metres) const { return metres * m_scaleX; }

private:
    double m_left, m_top, m_scaleX, m_scaleY;
};

bool finite(const QPointF& p)
{
    return std::isfinite(p.x()) && std::isfinite(p.y());
}

} // namespace

void paintProjection(QPainter& painter, const QSizeF& size, const WellData& well,
                     const QColor& labelColor)
{
    const ProjectionWindow w = projectionWindow(well);
    for (double v : {w.plotSpan, w.plotLeft, w.plotRight, w.plotTop, w.plotBottom})
        if (!std::isfinite(v))
            return;
    const PlotMapping m(w, size);
    const QRectF picture(QPointF(0, 0), size);
    const double step = viewGridStep(w.plotSpan);

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(Qt::NoBrush);
    const QPen gridPen(QColor(192, 192, 192), 1);
    const QPen labelPen(labelColor);
    const QFontMetricsF metrics(painter.font());

    // Labels are placed by their top-left corner; a label is skipped when no
    // part of it falls on the picture, a line when it lies off the picture.
    auto drawLabel = [&](const QPointF& topLeft, const QString& text) {
        const QRectF box(topLeft, QSizeF(metrics.horizontalAdvance(text), metrics.height()));
        if (!finite(topLeft) || !box.intersects(picture))
            return;
        painter.setPen(labelPen);
        painter.drawText(QPointF(topLeft.x(), topLeft.y() + metrics.ascent()), text);
    };
    const double originX = m.x(0);
    const double originY = m.y(0);
    for (int i = GridFirst; i <= GridLast; ++i) {
        const double v = i * step;
        const QString label = QString::fromStdString(formatPrinted(v));
        const double y = m.y(v);
        if (y >= -1 && y <= size.height() + 1) {
            painter.setPen(gridPen);
            painter.drawLine(QPointF(0, y), QPointF(size.width(), y));
        }
        drawLabel(QPointF(originX, y), label);
        const double x = m.x(v);
        if (x >= -1 && x <= size.width() + 1) {
            painter.setPen(gridPen);
            painter.drawLine(QPointF(x, 0), QPointF(x, size.height()));
        }
        drawLabel(QPointF(x, originY), label);
    }

    painter.setPen(QPen(QColor(255, 0, 0), 1));
    const QPointF northTip = m.map(0, w.plotTop);
    painter.drawLine(northTip, m.map(0, w.plotBottom));
    painter.drawLine(northTip, m.map(w.arrowLen * Sin30, w.plotTop - w.arrowLen * Cos30));
    painter.drawLine(northTip, m.map(-w.arrowLen * Sin30, w.plotTop - w.arrowLen * Cos30));
    const QPointF eastTip = m.map(w.plotRight, 0);
    painter.drawLine(m.map(w.plotLeft, 0), eastTip);
    painter.drawLine(eastTip, m.map(w.plotRight - w.arrowLen * Cos30, w.arrowLen * Sin30));
    painter.drawLine(eastTip, m.map(w.plotRight - w.arrowLen * Cos30, -w.arrowLen * Sin30));

    // The path starts at the wellhead; each station ends one segment and
    // carries a circle of 0.0064 * plotSpan, drawn over the segment.
    const QPen pathPen(QColor(0, 0, 0), 1);
    const QPen circlePen(QColor(0, 0, 255), 1);
    const double radius = m.lengthX(w.plotSpan * 1.6 / 25 / 10);
    const int count = std::min(well.stationCount, MaxStations);
    QPointF current = m.map(0, 0);
    for (int i = 0; i < count; ++i) {
        const QPointF next =
            m.map(well.east[static_cast<std::size_t>(i)], well.north[static_cast<std::size_t>(i)]);
        if (!finite(next))
            continue;
        painter.setPen(pathPen);
        painter.drawLine(current, next);
        painter.setPen(circlePen);
        painter.drawEllipse(next, radius, radius);
        current = next;
    }
    painter.restore();
}

ProjectionPicture::ProjectionPicture(const WellData& well, QWidget* parent)
    : QWidget(parent), m_well(well)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ProjectionPicture::clearPicture()
{
    render(false);
    update();
}

void ProjectionPicture::drawProjection()
{
    render(true);
    update();
}

void ProjectionPicture::render(bool withPlot)
{
    m_hasPlot = withPlot;
    const qreal ratio = devicePixelRatioF();
    m_image = QImage(size() * ratio, QImage::Format_RGB32);
    m_image.setDevicePixelRatio(ratio);
    m_image.fill(plotBackground());
    if (withPlot && !size().isEmpty()) {
        QPainter painter(&m_image);
        painter.setFont(font());
        paintProjection(painter, QSizeF(size()), m_well, palette().color(QPalette::WindowText));
    }
}

void ProjectionPicture::paintEvent(QPaintEvent*)
{
    // A move to a screen of another density needs the drawing made again.
    if (m_image.isNull() || m_image.devicePixelRatio() != devicePixelRatioF() ||
        m_image.deviceIndependentSize() != QSizeF(size()))
        render(m_hasPlot);
    QPainter painter(this);
    painter.drawImage(0, 0, m_image);
}

} // namespace norvessa
