// The plot drawing of the plan view and the vertical section.
#include "plot_picture.h"

#include <cmath>
#include <vector>

#include <QFontMetricsF>
#include <QPainter>
#include <QPen>

#include "engine/number_format.h"

namespace norvessa {

namespace {

constexpr double Sin30 = 0.5;
const double Cos30 = std::sqrt(3.0) / 2;

constexpr int GridFirst = -100; // grid lines and labels at i * gridStep, i = -100 .. 150
constexpr int GridLast = 150;

// Gap between an axis name and its arrow tip, as a share of the span, and
// between the horizontal name and the picture's right edge, pixels.
constexpr double NameGap = 0.02;
constexpr double NameInset = 2;

// The user coordinate system of the picture: (plotLeft, plotTop) at the
// top-left corner, (plotRight, plotBottom) at the bottom-right corner.
class PlotMapping {
public:
    PlotMapping(const ProjectionWindow& w, const QSizeF& size)
        : m_left(w.plotLeft), m_top(w.plotTop), m_scaleX(size.width() / (w.plotRight - w.plotLeft)),
          m_scaleY(size.height() / (w.plotTop - w.plotBottom))
    {}
    double x(double across) const { return (across - m_left) * m_scaleX; }
    double y(double up) const { return (m_top - up) * m_scaleY; }
    QPointF map(double across, double up) const { return {x(across), y(up)}; }
    QPointF map(const QPointF& p) const { return map(p.x(), p.y()); }
    double lengthX(double metres) const { return metres * m_scaleX; }

private:
    double m_left, m_top, m_scaleX, m_scaleY;
};

bool finite(const QPointF& p)
{
    return std::isfinite(p.x()) && std::isfinite(p.y());
}

} // namespace

void paintPlot(QPainter& painter, const QSizeF& size, const PlotFigure& figure,
               const QColor& labelColor)
{
    const ProjectionWindow& w = figure.window;
    for (double v : {w.plotSpan, w.plotLeft, w.plotRight, w.plotTop, w.plotBottom})
        if (!std::isfinite(v))
            return;
    const PlotMapping m(w, size);
    const QRectF picture(QPointF(0, 0), size);
    const double step = plotGridStep(w.plotSpan);

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(Qt::NoBrush);
    const QPen gridPen(QColor(192, 192, 192), 1);
    const QPen labelPen(labelColor);
    const QFontMetricsF metrics(painter.font());

    // The axis names and where they stand: the vertical one right of its
    // tip (the top or bottom edge), the horizontal one above the right tip.
    const double a = w.arrowLen;
    const double tipY = figure.depthDown ? w.plotBottom : w.plotTop;
    const double nameX = m.x(NameGap * w.plotSpan);
    const QRectF verticalNameBox(
        QPointF(nameX, figure.depthDown ? m.y(tipY) - metrics.height() : m.y(tipY)),
        QSizeF(metrics.horizontalAdvance(figure.verticalName), metrics.height()));
    const double horizontalNameWidth = metrics.horizontalAdvance(figure.horizontalName);
    const QRectF horizontalNameBox(
        QPointF(size.width() - horizontalNameWidth - NameInset,
                m.y(a * Sin30 + NameGap * w.plotSpan) - metrics.height()),
        QSizeF(horizontalNameWidth, metrics.height()));

    // Labels are placed by their top-left corner and drawn only when their
    // characters (the printed form's blanks aside) stand whole on the
    // picture, clear of the axis names and of the labels drawn before them
    // (long numbers on a small picture would otherwise run together).
    std::vector<QRectF> drawn;
    auto drawLabel = [&](const QPointF& topLeft, double value) {
        const QString text = QString::fromStdString(formatPrinted(value));
        const double lead = value >= 0 ? metrics.horizontalAdvance(QLatin1Char(' ')) : 0;
        const double ink = metrics.horizontalAdvance(QString::fromStdString(formatPlain(value)));
        const QRectF box(QPointF(topLeft.x() + lead, topLeft.y()), QSizeF(ink, metrics.height()));
        if (!finite(topLeft) || !picture.contains(box))
            return;
        if ((!figure.verticalName.isEmpty() && box.intersects(verticalNameBox)) ||
            (!figure.horizontalName.isEmpty() && box.intersects(horizontalNameBox)))
            return;
        for (const QRectF& other : drawn)
            if (box.intersects(other))
                return;
        drawn.push_back(box);
        painter.setPen(labelPen);
        painter.drawText(QPointF(topLeft.x(), topLeft.y() + metrics.ascent()), text);
    };
    const double originX = m.x(0);
    const double originY = m.y(0);
    for (int i = GridFirst; i <= GridLast; ++i) {
        const double v = plotGridValue(i, step);
        // A depth axis is labelled with the depth, which grows downwards.
        const double upLabel = figure.depthDown && v != 0 ? -v : v;
        const double y = m.y(v);
        if (y >= -1 && y <= size.height() + 1) {
            painter.setPen(gridPen);
            painter.drawLine(QPointF(0, y), QPointF(size.width(), y));
        }
        drawLabel(QPointF(originX, y), upLabel);
        const double x = m.x(v);
        if (x >= -1 && x <= size.width() + 1) {
            painter.setPen(gridPen);
            painter.drawLine(QPointF(x, 0), QPointF(x, size.height()));
        }
        drawLabel(QPointF(x, originY), v);
    }

    // The vertical axis points up (north) or down (depth); the horizontal
    // one to the right.
    painter.setPen(QPen(QColor(255, 0, 0), 1));
    const double barbY = figure.depthDown ? tipY + a * Cos30 : tipY - a * Cos30;
    const QPointF verticalTip = m.map(0, tipY);
    painter.drawLine(m.map(0, w.plotTop), m.map(0, w.plotBottom));
    painter.drawLine(verticalTip, m.map(a * Sin30, barbY));
    painter.drawLine(verticalTip, m.map(-a * Sin30, barbY));
    const QPointF rightTip = m.map(w.plotRight, 0);
    painter.drawLine(m.map(w.plotLeft, 0), rightTip);
    painter.drawLine(rightTip, m.map(w.plotRight - a * Cos30, a * Sin30));
    painter.drawLine(rightTip, m.map(w.plotRight - a * Cos30, -a * Sin30));
    painter.setPen(labelPen);
    if (!figure.verticalName.isEmpty())
        painter.drawText(QPointF(verticalNameBox.left(), verticalNameBox.top() + metrics.ascent()),
                         figure.verticalName);
    if (!figure.horizontalName.isEmpty())
        painter.drawText(
            QPointF(horizontalNameBox.left(), horizontalNameBox.top() + metrics.ascent()),
            figure.horizontalName);

    // The path starts at the wellhead; each station ends one segment and
    // carries a circle of 0.0064 * plotSpan, drawn over the segment.
    const QPen pathPen(QColor(0, 0, 0), 1);
    const QPen circlePen(QColor(0, 0, 255), 1);
    const double radius = m.lengthX(w.plotSpan * 1.6 / 25 / 10);
    QPointF current = m.map(0, 0);
    for (const QPointF& station : figure.stations) {
        const QPointF next = m.map(station);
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

PlotPicture::PlotPicture(std::function<PlotFigure()> figure, QWidget* parent)
    : QWidget(parent), m_figure(std::move(figure))
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PlotPicture::clearPicture()
{
    render(false);
    update();
}

void PlotPicture::drawPlot()
{
    render(true);
    update();
}

void PlotPicture::render(bool withPlot)
{
    m_hasPlot = withPlot;
    const qreal ratio = devicePixelRatioF();
    m_image = QImage(size() * ratio, QImage::Format_RGB32);
    m_image.setDevicePixelRatio(ratio);
    m_image.fill(plotBackground());
    if (withPlot && !size().isEmpty() && m_figure) {
        QPainter painter(&m_image);
        painter.setFont(font());
        paintPlot(painter, QSizeF(size()), m_figure(), palette().color(QPalette::WindowText));
    }
}

void PlotPicture::paintEvent(QPaintEvent*)
{
    // A move to a screen of another density needs the drawing made again.
    if (m_image.isNull() || m_image.devicePixelRatio() != devicePixelRatioF() ||
        m_image.deviceIndependentSize() != QSizeF(size()))
        render(m_hasPlot);
    QPainter painter(this);
    painter.drawImage(0, 0, m_image);
}

} // namespace norvessa
