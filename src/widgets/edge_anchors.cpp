/*
 * Moves and stretches a window's controls as it resizes, recomputing their rectangles from the
 * ones recorded by add() on each resize event.
 */
#include "edge_anchors.h"

#include <algorithm>

#include <QEvent>
#include <QWidget>

namespace norvessa {

EdgeAnchors::EdgeAnchors(QWidget* window)
    : QObject(window), m_window(window), m_designSize(window->size())
{
    window->installEventFilter(this);
}

void EdgeAnchors::add(QWidget* control, int anchors)
{
    m_entries.push_back({control, control->geometry(), anchors});
}

void EdgeAnchors::apply()
{
    const int dx = m_window->width() - m_designSize.width();
    const int dy = m_window->height() - m_designSize.height();
    for (const Entry& e : m_entries) {
        // Starting from the design, not the current place, keeps resizes from adding up: 100
        // pixels wider and then back gives dx 100, then 0.
        QRect r = e.design;
        if (e.anchors & FollowRight)
            r.translate(dx, 0);
        if (e.anchors & FollowBottom)
            r.translate(0, dy);
        if (e.anchors & GrowWidth)
            r.setWidth(std::max(0, r.width() + dx));
        if (e.anchors & GrowHeight)
            r.setHeight(std::max(0, r.height() + dy));
        if (e.control->geometry() != r)
            e.control->setGeometry(r);
    }
}

bool EdgeAnchors::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window && event->type() == QEvent::Resize)
        apply();
    // The base class returns false, so the window still handles its own resize.
    return QObject::eventFilter(watched, event);
}

} // namespace norvessa
