#pragma once

// MicTitleBar: the title bar of the borderless windows.
//
// Placed at the top-left corner of a frameless window, it draws a light-grey
// bar with rounded top corners, the window's icon and caption and three round
// buttons (minimise, maximise, close) that light up under the mouse; pressing
// the bar moves the window. It also dresses its window: the window shape with
// rounded top corners (QWidget::setMask), the pinstripe tile over the window's
// background and a grey border along the left, bottom and right edges.
//
// What it reads from its window (the parent widget):
// - windowTitle() and windowIcon(), when shown and whenever they change;
// - Qt::WindowMinimizeButtonHint / Qt::WindowMaximizeButtonHint of
//   windowFlags(), each time the window is shown: a button whose hint is
//   missing shows the grey ring and does nothing;
// - its size: the bar, the shape and the border follow every resize.
// The tile and the border are painted by an event filter on the window at the
// start of each of its paint events, over the background fill and before the
// window's own paintEvent; the window's child widgets lie above them.
// The close button calls the window's close() (a QDialog in exec() rejects).

#include <QAbstractButton>
#include <QIcon>
#include <QPixmap>
#include <QPoint>
#include <QWidget>

class QLabel;

namespace norvessa {

// One picture of the bar (end caps, middle, icon), stretched to its size.
class TitleBarPiece : public QWidget {
    Q_OBJECT
public:
    explicit TitleBarPiece(QWidget* parent = nullptr);
    void setPicture(const QPixmap& picture);
    void setIcon(const QIcon& icon);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_picture;
    QIcon m_icon;
};

// One of the three round buttons (15 x 16): its normal image, the lit image
// while the mouse is over it, the grey ring while disabled (unavailable).
// A QAbstractButton that takes no keyboard focus, so that assistive
// technology sees a push button named by its tool tip with a press action;
// clicked() is its click.
class TitleBarButton : public QAbstractButton {
    Q_OBJECT
public:
    TitleBarButton(const QPixmap& normal, const QPixmap& lit, const QPixmap& unavailable,
                   QWidget* parent = nullptr);
    bool isLit() const { return m_lit; }
    void setLit(bool lit);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QPixmap m_normal;
    QPixmap m_litImage;
    QPixmap m_unavailable;
    bool m_lit = false;
    bool m_pressed = false;
};

class MicTitleBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int BarHeight = 24; // 360 twips

    // Placed at the top-left corner of a frameless window; it reads the
    // window's caption, icon and min/max buttons itself.
    explicit MicTitleBar(QWidget* parent);

    // The pieces, named as their objectName.
    TitleBarPiece* ImageL = nullptr;     // left end cap, 0,0; 7 x 24
    TitleBarPiece* ImageM = nullptr;     // middle, 0,0; (width - 14) x 24
    TitleBarPiece* ImageR = nullptr;     // right end cap, width - 7; 7 x 24
    TitleBarPiece* ImageIco = nullptr;   // the window's icon, 8,3; 17 x 16
    QLabel* LabelC = nullptr;            // the window's caption, 32,4
    TitleBarButton* PicMinU = nullptr;   // minimise, width - 67, 4
    TitleBarButton* PicMaxU = nullptr;   // maximise/restore, width - 43, 4
    TitleBarButton* PicCloseU = nullptr; // close, width - 20, 4

    // The window shape for a w x h window: rounded top corners (4 px cut off
    // each end of row 0, 2 off row 1, 1 off rows 2 and 3), square bottom.
    static QRegion windowShape(int w, int h);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QWidget* host() const { return parentWidget(); }
    void layOut();
    void readHost();
    void paintHostBackground();
    bool handleBarMouse(QObject* piece, QEvent* event);
    void minimise();
    void toggleMaximised();

    QPixmap m_middle;
    QPixmap m_tile; // Picture000: 48 x 50 pinstripes
    bool m_inLayout = false;

    // Moving the window: a press on the bar arms the drag; the first move past
    // the drag distance hands it to the window system, or, where that is not
    // possible, the bar moves the window itself.
    bool m_dragArmed = false;
    bool m_dragging = false;
    QPoint m_pressGlobal;
    QPoint m_windowStart;
};

} // namespace norvessa
