#include "page_image_view.h"

#include <QPaintEvent>
#include <QPainter>

namespace norvessa {

PageImageView::PageImageView(QWidget* parent) : QWidget(parent)
{
    // The picture covers the whole widget: nothing behind it needs painting.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PageImageView::setImage(const QImage& image)
{
    m_image = image;
    update();
}

void PageImageView::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    if (m_image.isNull()) {
        p.fillRect(event->rect(), Qt::white);
        return;
    }
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    p.drawImage(QRectF(rect()), m_image);
}

} // namespace norvessa
