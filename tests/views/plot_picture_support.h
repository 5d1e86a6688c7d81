#pragma once

// The plot pictures draw only the part their viewport shows. These helpers
// put the whole picture together as the view shows it, part by part.

#include <algorithm>
#include <string>
#include <vector>

#include <QImage>
#include <QPainter>
#include <QScrollBar>

#include "views/plot_picture.h"

namespace norvessa::test {

// The whole picture of a plot view: its bars moved through every place they
// reach in steps smaller than the viewport, each part taken from the image
// the picture drew for it (device pixels). The bars are left at 0.
inline QImage wholePicture(const PlotPicture* picture)
{
    auto* shown = const_cast<PlotPicture*>(picture);
    QWidget* window = shown->window();
    auto* v = window->findChild<QScrollBar*>(QStringLiteral("VSImage"));
    auto* h = window->findChild<QScrollBar*>(QStringLiteral("HSImage"));
    const qreal ratio = shown->devicePixelRatioF();
    QImage whole(shown->size() * ratio, QImage::Format_RGB32);
    whole.setDevicePixelRatio(ratio);
    whole.fill(Qt::magenta);
    const QWidget* viewport = shown->parentWidget();
    // Scroll units of 20 twips, 4/3 pixels: a step of 3/4 of the viewport.
    const auto positions = [](const QScrollBar* bar, int viewportPixels) {
        std::vector<int> values{0};
        if (!bar || !bar->isEnabled())
            return values;
        const int step = std::max(1, viewportPixels * 15 / 20 * 3 / 4);
        for (int value = step; value < bar->maximum(); value += step)
            values.push_back(value);
        values.push_back(bar->maximum());
        return values;
    };
    for (int vValue : positions(v, viewport->height()))
        for (int hValue : positions(h, viewport->width())) {
            if (v && v->isEnabled())
                v->setValue(vValue);
            if (h && h->isEnabled())
                h->setValue(hValue);
            shown->repaint();
            QPainter painter(&whole);
            painter.drawImage(QPointF(shown->imageRect().topLeft()), shown->image());
        }
    for (QScrollBar* bar : {v, h})
        if (bar && bar->isEnabled())
            bar->setValue(0);
    shown->repaint();
    return whole;
}

// The whole picture drawn at once into one image of its size, every line
// and circle included: how the views drew it before they drew only the part
// in sight.
inline QImage pictureDrawnAtOnce(const PlotPicture* picture, PlotFigure figure)
{
    const qreal ratio = picture->devicePixelRatioF();
    QImage image(picture->size() * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(plotBackground());
    QPainter painter(&image);
    painter.setFont(picture->font());
    paintPlot(painter, QSizeF(picture->size()), std::move(figure),
              picture->palette().color(QPalette::WindowText));
    return image;
}

// A survey of 201 stations every 10 m that builds to 60 degrees while it
// turns through 340 degrees, so that its path curls across the picture.
inline std::string curlingSurvey()
{
    std::string text;
    for (int i = 0; i < 201; ++i) {
        const double inclination = std::min(60.0, 0.6 * i);
        const double azimuth = 1.7 * i;
        text += std::to_string(100 + 10 * i) + "," + std::to_string(inclination) + "," +
                std::to_string(azimuth) + "\r\n";
    }
    return text;
}

} // namespace norvessa::test
