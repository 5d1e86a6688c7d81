// The plot drawing of the plan view and the vertical section.
#include "plot_picture.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPen>

#include "reports/plot_painter.h"

namespace norvessa {

void paintPlot(QPainter& painter, const QSizeF& size, PlotFigure figure, const QColor& labelColor,
               const QRectF& shown)
{
    const QFontMetricsF metrics(painter.font());
    const PlotTextMetrics textMetrics{[&metrics](const std::string& text) {
                                          return metrics.horizontalAdvance(
                                              QString::fromStdString(text));
                                      },
                                      metrics.height()};
    const PlotModel model = viewPlotModel(figure.kind, figure.window, std::move(figure.stations),
                                          size.width(), size.height(), textMetrics, figure.overlay);
    PlotPens pens;
    pens.grid = QPen(QColor(192, 192, 192), 1);
    pens.black = QPen(QColor(0, 0, 0), 1);
    pens.red = QPen(QColor(255, 0, 0), 1);
    pens.text = QPen(labelColor);
    pens.path = QPen(QColor(0, 0, 0), 1);
    pens.circle = QPen(QColor(0, 0, 255), 1);
    pens.design = QPen(PlotDesignColour, 1);
    // Cut into dashes by the painter, so that they run on across the parts
    // the picture is drawn in.
    pens.plan = QPen(PlotDesignColour, 1);
    pens.planDashes = PlanDashPattern;
    pens.ascent = metrics.ascent();

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(Qt::NoBrush);
    paintPlotModel(painter, model, PlotScale{}, pens, shown);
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
    if (m_figure)
        m_drawn = m_figure();
    render(true);
    update();
}

QRect PlotPicture::shownRect() const
{
    const QWidget* viewport = parentWidget();
    if (!viewport)
        return rect();
    return rect() & QRect(-pos(), viewport->size());
}

void PlotPicture::render(bool withPlot)
{
    m_hasPlot = withPlot;
    m_pictureSize = size();
    m_imageRect = shownRect();
    const qreal ratio = devicePixelRatioF();
    m_image = QImage(m_imageRect.size() * ratio, QImage::Format_RGB32);
    m_image.setDevicePixelRatio(ratio);
    m_image.fill(plotBackground());
    if (withPlot && !m_imageRect.isEmpty() && m_figure) {
        // The whole picture's drawing, moved so that the part in sight
        // falls on the image.
        QPainter painter(&m_image);
        painter.setFont(font());
        painter.translate(-m_imageRect.topLeft());
        paintPlot(painter, QSizeF(size()), m_drawn, palette().color(QPalette::WindowText),
                  QRectF(m_imageRect));
    }
}

void PlotPicture::paintEvent(QPaintEvent*)
{
    // A scroll brings another part into sight; a move to a screen of another
    // density needs the drawing made again.
    if (m_image.isNull() || m_image.devicePixelRatio() != devicePixelRatioF() ||
        m_pictureSize != size() || m_imageRect != shownRect())
        render(m_hasPlot);
    QPainter painter(this);
    painter.drawImage(m_imageRect.topLeft(), m_image);
}

} // namespace norvessa
