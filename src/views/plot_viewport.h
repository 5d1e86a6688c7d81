#pragma once

// The plot area that the projection view and the vertical section view
// share: the sunken viewport PicScroll (6000 twips square at 120,360 at the
// window's designed size) clipping a square plot picture, the scroll bars
// VSImage and HSImage, and the zoom label "放大比例" with its combo Combo1 of
// four levels. Only a pick from the list counts as a change (the window
// connects Combo1's activated signal); typed text waits for the next
// activation or pick (a resize keeps the level in force).
// The wheel over the plot scrolls it like the bars do.
//
// When the window grows (maximised) the viewport grows with it, the bars
// keep to its edges and the zoom label and combo to the window's right edge
// (anchorControls). The picture sizes follow the viewport: the "100%" side
// keeps its proportion to the viewport's smaller side, so that it always
// fits it and the designed size gives the designed side, and every level is
// that side times its percentage, in whole pixels.

#include <QObject>
#include <QSize>
#include <QString>

#include <functional>

class QComboBox;
class QDialog;
class QFrame;
class QLabel;
class QScrollBar;
class QWidget;

namespace norvessa {

class EdgeAnchors;
class MyButton;
class PlotPicture;

// Zoom factor of a combo text: "100%" 1, "200%" 2, "300%" 3, "400%" 4, by
// exact comparison; any other text 1.
int zoomFactorFor(const QString& comboText);
// Side of the square plot picture at "100%" in the designed viewport, twips.
constexpr int BasePictureSideTwips = 5800;
// One scroll-bar unit moves the picture this far, twips.
constexpr int TwipsPerScrollUnit = 20;
// Side of the plot picture at a zoom factor in a viewport whose smaller inner
// side is `innerTwips`, where the designed viewport's is `designInnerTwips`,
// pixels: the "100%" side (BasePictureSideTwips scaled by their ratio) in
// whole pixels, times the factor.
int pictureSidePixels(int zoomFactor, int innerTwips, int designInnerTwips);

class PlotViewport : public QObject {
    Q_OBJECT
public:
    // Builds the controls on `window`; the picture comes with setPicture.
    explicit PlotViewport(QWidget* window);

    // Where the picture lives: the inner area of PicScroll, inside its border.
    QWidget* viewport() const { return m_viewport; }
    // Takes `picture` (a child of viewport()) as the plot, at its design
    // place 0,120 and 5000 twips square.
    void setPicture(PlotPicture* picture);
    // Keeps the viewport, its bars, the label and the combo in place as the
    // window grows or shrinks.
    void anchorControls(EdgeAnchors& anchors) const;

    // Lays out the picture for the combo's zoom level and sets the scroll
    // bars: each scrolls only when the picture is larger than the viewport
    // that way, and is hidden otherwise; at Max the far edges meet; a page
    // step is the whole picture.
    void applyZoom();

    QFrame* PicScroll = nullptr;
    QScrollBar* VSImage = nullptr;
    QScrollBar* HSImage = nullptr;
    QLabel* Label1 = nullptr;
    QComboBox* Combo1 = nullptr;

    bool hScrollOn = false; // the picture is wider than the viewport
    bool vScrollOn = false; // the picture is taller than the viewport

signals:
    // The viewport has a new size: the picture has been laid out for it at
    // the zoom level in force (and cleared); the window draws it again. The
    // bars come back to the same share of their range afterwards.
    void viewportResized();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void layOut();
    void followViewportSize();

    QWidget* m_viewport = nullptr;
    PlotPicture* m_picture = nullptr;
    int m_designInnerTwips = 0; // the smaller inner side at the designed size
    QSize m_laidOutFor;         // viewport size of the last layout
    int m_zoomFactor = 1;       // of the last applyZoom
};

// A plot window's members for the viewport's controls, by their names.
template <class PlotWindow> void takeViewportControls(PlotWindow& window, const PlotViewport& plot)
{
    window.PicScroll = plot.PicScroll;
    window.VSImage = plot.VSImage;
    window.HSImage = plot.HSImage;
    window.Label1 = plot.Label1;
    window.Combo1 = plot.Combo1;
}

// The command buttons of a plot window below its other controls: "打印"
// (MyButton5, red) calls `print`, "退出" (MyButton1, blue) closes `window`;
// both with the default skin. The viewport, its controls and the buttons
// keep to the window's edges as it grows; after a new viewport size the
// window's `resized` draws the plot again. Its right and bottom edges drag
// it bigger (ResizeEdges). Returns the window's anchors, for
// controls of its own that follow an edge.
EdgeAnchors* addPlotWindowButtons(QDialog* window, PlotViewport* plot, MyButton*& print,
                                  MyButton*& exit, const std::function<void()>& printReport,
                                  const std::function<void()>& resized);

} // namespace norvessa
