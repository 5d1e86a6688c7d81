#pragma once

// ResizeEdges: lets the user drag a borderless window bigger (or back to its
// designed size) by its right edge, its bottom edge or its bottom-right
// corner, as a framed window is resized by its frame.
//
// Three thin transparent strips lie above the window's controls along those
// edges and show the resize cursors. A press on one asks the window system to
// resize the window (QWindow::startSystemResize); where it cannot (no window
// manager, the offscreen platform), the strip follows the mouse itself until
// the button is released. A drag makes the window no smaller than its size
// at construction, its designed size (or the screen, when that is smaller).
// While the window is maximised the strips are hidden.

#include <QPoint>
#include <QSize>
#include <QWidget>

namespace norvessa {

class ResizeEdge;

class ResizeEdges final : public QObject {
    Q_OBJECT
public:
    // `window` at its designed size.
    explicit ResizeEdges(QWidget* window);

    // Width of the right and bottom strips in pixels; the corner is square,
    // CornerSize on each side.
    static constexpr int EdgeWidth = 4;
    static constexpr int CornerSize = 12;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void layOut();

    QWidget* m_window;
    ResizeEdge* m_right;
    ResizeEdge* m_bottom;
    ResizeEdge* m_corner;
};

// One strip: which edges of the window it moves.
class ResizeEdge final : public QWidget {
    Q_OBJECT
public:
    ResizeEdge(QWidget* window, Qt::Edges edges, QSize smallest);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Qt::Edges m_edges;
    QSize m_smallest;
    bool m_following = false;
    QPoint m_pressGlobal;
    QSize m_pressSize;
};

} // namespace norvessa
