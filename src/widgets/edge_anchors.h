#pragma once

// EdgeAnchors: keeps a window's controls in their places when the window is
// larger (maximised) or smaller than its designed size. Each control is
// recorded at its designed geometry and given anchors: it moves with the
// right or bottom edge, or grows with the window's width or height, by the
// difference between the window's size and its designed size. At the
// designed size every control stands exactly where the design puts it.
// The window's resizes are followed through an event filter.

#include <QObject>
#include <QRect>
#include <QSize>

#include <vector>

class QWidget;

namespace norvessa {

class EdgeAnchors : public QObject {
    Q_OBJECT
public:
    enum Anchor {
        KeepLeftTop = 0,
        FollowRight = 1,  // moves with the right edge
        FollowBottom = 2, // moves with the bottom edge
        GrowWidth = 4,    // its right edge follows the window's
        GrowHeight = 8,   // its bottom edge follows the window's
    };

    // `window` at its designed size, before it is first shown.
    explicit EdgeAnchors(QWidget* window);

    // Records `control` at its current (designed) geometry.
    void add(QWidget* control, int anchors);

    // Places every control for the window's current size.
    void apply();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Entry {
        QWidget* control;
        QRect design;
        int anchors;
    };
    QWidget* m_window;
    QSize m_designSize;
    std::vector<Entry> m_entries;
};

} // namespace norvessa
