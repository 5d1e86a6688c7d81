/*
 * Lets a window be resized through three child strips that are kept along its right and bottom
 * edges. ResizeEdges watches the window's events and lays the strips out again when its size or
 * state changes. A strip passes a left press to the window system and, if that declines, resizes
 * the window itself from the size and mouse position saved at the press.
 */
#include "resize_edges.h"

#include <QEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QWindow>

namespace norvessa {

// The size read here becomes the lower limit of the strips' own drags, so the window must already
// have its designed size.
ResizeEdges::ResizeEdges(QWidget* window)
    : QObject(window), m_window(window),
      m_right(new ResizeEdge(window, Qt::RightEdge, window->size())),
      m_bottom(new ResizeEdge(window, Qt::BottomEdge, window->size())),
      m_corner(new ResizeEdge(window, Qt::RightEdge | Qt::BottomEdge, window->size()))
{
    m_right->setObjectName(QStringLiteral("ResizeRight"));
    m_bottom->setObjectName(QStringLiteral("ResizeBottom"));
    m_corner->setObjectName(QStringLiteral("ResizeCorner"));
    window->installEventFilter(this);
    layOut();
}

void ResizeEdges::layOut()
{
    const int w = m_window->width();
    const int h = m_window->height();
    // The side strips stop where the corner begins, so none overlap: at 400 by 300 the right one
    // covers x 396 to 399 down to y 287, and the corner starts at 388, 288.
    m_right->setGeometry(w - EdgeWidth, 0, EdgeWidth, h - CornerSize);
    m_bottom->setGeometry(0, h - EdgeWidth, w - CornerSize, EdgeWidth);
    m_corner->setGeometry(w - CornerSize, h - CornerSize, CornerSize, CornerSize);
    const bool shown = !(m_window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen));
    for (ResizeEdge* edge : {m_right, m_bottom, m_corner}) {
        edge->setVisible(shown);
        edge->raise(); // above controls added after this object
    }
}

bool ResizeEdges::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window) {
        switch (event->type()) {
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::WindowStateChange:
            layOut();
            break;
        default:
            break;
        }
    }
    // Never consumed, so the window still handles its own resize and state events.
    return false;
}

ResizeEdge::ResizeEdge(QWidget* window, Qt::Edges edges, QSize smallest)
    : QWidget(window), m_edges(edges), m_smallest(smallest)
{
    // Nothing drawn: the window's border and controls show through.
    setAttribute(Qt::WA_NoSystemBackground);
    if (edges == (Qt::RightEdge | Qt::BottomEdge))
        setCursor(Qt::SizeFDiagCursor);
    else if (edges == Qt::RightEdge)
        setCursor(Qt::SizeHorCursor);
    else
        setCursor(Qt::SizeVerCursor);
}

void ResizeEdge::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    event->accept();
    QWidget* window = this->window();
    if (QWindow* handle = window->windowHandle(); handle && handle->startSystemResize(m_edges))
        return; // the window system follows the mouse
    // Set only when the system declined; otherwise the move and release handlers ignore their
    // events.
    m_following = true;
    m_pressGlobal = event->globalPosition().toPoint();
    m_pressSize = window->size();
}

void ResizeEdge::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_following) {
        event->ignore();
        return;
    }
    event->accept();
    // Global positions are needed because the strip moves with the edge it drags. Working from the
    // press size, not the current one, keeps the edge in step with the mouse after a limit was
    // hit.
    const QPoint moved = event->globalPosition().toPoint() - m_pressGlobal;
    QSize size = m_pressSize;
    if (m_edges & Qt::RightEdge)
        size.rwidth() += moved.x();
    if (m_edges & Qt::BottomEdge)
        size.rheight() += moved.y();
    QWidget* window = this->window();
    QSize smallest = m_smallest;
    // A designed size of 1000 by 800 on a screen with 728 free rows gives a limit of 1000 by 728.
    // The window's own minimum size still applies afterwards.
    if (const QScreen* screen = window->screen())
        smallest = smallest.boundedTo(screen->availableGeometry().size());
    window->resize(size.expandedTo(smallest).expandedTo(window->minimumSize()));
}

void ResizeEdge::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_following) {
        event->ignore();
        return;
    }
    event->accept();
    m_following = false;
}

} // namespace norvessa
