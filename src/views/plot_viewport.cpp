// The scrolled, zoomed plot area of the two plot views.
#include "plot_viewport.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QScopeGuard>
#include <QScrollBar>
#include <QWheelEvent>

#include "views/plot_picture.h"
#include "widgets/edge_anchors.h"
#include "widgets/my_button.h"
#include "widgets/resize_edges.h"
#include "widgets/twips.h"

namespace norvessa {

namespace {

const QStringList ZoomEntries = {QStringLiteral("100%"), QStringLiteral("200%"),
                                 QStringLiteral("300%"), QStringLiteral("400%")};
constexpr int ZoomFactors[] = {1, 2, 3, 4};

// Scroll range for a picture of `pictureTwips` in a viewport of `innerTwips`:
// at Max the far edges meet; a page step is the whole picture. A bar with
// nothing to scroll (the picture no larger than the viewport, or by less
// than one scroll unit) is disabled and hidden. Returns whether it scrolls.
bool setUpScrollBar(QScrollBar* bar, int pictureTwips, int innerTwips)
{
    const int maximum = static_cast<int>(
        std::lround(static_cast<double>(pictureTwips - innerTwips) / TwipsPerScrollUnit));
    if (pictureTwips <= innerTwips || maximum <= 0) {
        bar->setEnabled(false);
        bar->hide();
        return false;
    }
    bar->setEnabled(true);
    bar->show();
    bar->setMinimum(0);
    bar->setMaximum(maximum);
    bar->setSingleStep(20);
    bar->setPageStep(
        static_cast<int>(std::lround(static_cast<double>(pictureTwips) / TwipsPerScrollUnit)));
    bar->setValue(bar->minimum());
    return true;
}

} // namespace

int pictureSidePixels(int zoomFactor, int innerTwips, int designInnerTwips)
{
    int baseTwips = BasePictureSideTwips;
    if (designInnerTwips > 0 && innerTwips != designInnerTwips)
        baseTwips = static_cast<int>(
            std::lround(static_cast<double>(baseTwips) * innerTwips / designInnerTwips));
    return zoomFactor * twipsToPixels(baseTwips);
}

int zoomFactorFor(const QString& comboText)
{
    // Text such as "200" without its percent sign is not found, so indexOf returns -1 and the
    // factor falls back to 1.
    const auto index = ZoomEntries.indexOf(comboText);
    return index < 0 ? 1 : ZoomFactors[index];
}

PlotViewport::PlotViewport(QWidget* window) : QObject(window)
{
    // The sunken border is 2 pixels; the picture moves inside it, clipped by
    // the inner viewport widget.
    PicScroll = new QFrame(window);
    PicScroll->setObjectName(QStringLiteral("PicScroll"));
    PicScroll->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    PicScroll->setLineWidth(2);
    PicScroll->setGeometry(twipsRect(120, 360, 6000, 6000));
    m_viewport = new QWidget(PicScroll);
    m_viewport->setObjectName(QStringLiteral("PicScrollViewport"));
    m_viewport->setGeometry(PicScroll->contentsRect());
    m_viewport->installEventFilter(this);
    m_designInnerTwips = std::min(m_viewport->width(), m_viewport->height()) * TwipsPerPixel;
    PicScroll->installEventFilter(this);

    VSImage = new QScrollBar(Qt::Vertical, window);
    VSImage->setObjectName(QStringLiteral("VSImage"));
    VSImage->setGeometry(twipsRect(6120, 360, 255, 5985));
    HSImage = new QScrollBar(Qt::Horizontal, window);
    HSImage->setObjectName(QStringLiteral("HSImage"));
    HSImage->setGeometry(twipsRect(120, 6360, 5970, 255));
    // Nothing to scroll until a picture is laid out.
    VSImage->setEnabled(false);
    VSImage->hide();
    HSImage->setEnabled(false);
    HSImage->hide();
    connect(VSImage, &QScrollBar::valueChanged, this, [this](int value) {
        if (vScrollOn && m_picture)
            m_picture->move(m_picture->x(), twipsToPixels(-value * TwipsPerScrollUnit));
    });
    connect(HSImage, &QScrollBar::valueChanged, this, [this](int value) {
        if (hScrollOn && m_picture)
            m_picture->move(twipsToPixels(-value * TwipsPerScrollUnit), m_picture->y());
    });

    Label1 = new QLabel(QStringLiteral("放大比例"), window);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(twipsRect(6480, 600, 855, 255));
    Label1->setAutoFillBackground(true);

    // Typed text is never added to the list.
    Combo1 = new QComboBox(window);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setGeometry(twipsRect(6480, 840, 855, 300));
    Combo1->setEditable(true);
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    Combo1->setCompleter(nullptr);
    Combo1->addItems(ZoomEntries);
    Combo1->setCurrentIndex(0);
}

void PlotViewport::setPicture(PlotPicture* picture)
{
    m_picture = picture;
    picture->setGeometry(twipsRect(0, 120, 5000, 5000));
    // The picture covers the viewport and receives the wheel first there, so it needs the filter
    // as well.
    picture->installEventFilter(this);
}

void PlotViewport::anchorControls(EdgeAnchors& anchors) const
{
    anchors.add(PicScroll, EdgeAnchors::GrowWidth | EdgeAnchors::GrowHeight);
    anchors.add(VSImage, EdgeAnchors::FollowRight | EdgeAnchors::GrowHeight);
    anchors.add(HSImage, EdgeAnchors::FollowBottom | EdgeAnchors::GrowWidth);
    anchors.add(Label1, EdgeAnchors::FollowRight);
    anchors.add(Combo1, EdgeAnchors::FollowRight);
}

void PlotViewport::applyZoom()
{
    // The combo text is read only here; a resize reuses the stored factor.
    m_zoomFactor = zoomFactorFor(Combo1->currentText());
    layOut();
}

void PlotViewport::layOut()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restoreCursor = qScopeGuard([] { QApplication::restoreOverrideCursor(); });

    m_laidOutFor = m_viewport->size();
    const int innerWidth = m_viewport->width() * TwipsPerPixel;
    const int innerHeight = m_viewport->height() * TwipsPerPixel;
    const int sidePixels =
        pictureSidePixels(m_zoomFactor, std::min(innerWidth, innerHeight), m_designInnerTwips);
    const int side = sidePixels * TwipsPerPixel;
    // Off while the picture moves back to the top-left corner.
    hScrollOn = false;
    vScrollOn = false;

    if (m_picture) {
        m_picture->setGeometry(0, 0, sidePixels, sidePixels);
        m_picture->clearPicture();
    }
    vScrollOn = setUpScrollBar(VSImage, side, innerHeight);
    hScrollOn = setUpScrollBar(HSImage, side, innerWidth);
}

void PlotViewport::followViewportSize()
{
    m_viewport->setGeometry(PicScroll->contentsRect());
    // Nothing laid out yet (the window is being built or shown for the first
    // time: its activation lays out), or nothing changed.
    if (m_laidOutFor.isEmpty() || m_viewport->size() == m_laidOutFor)
        return;
    // A disabled bar counts as 0 because its value may be left from an earlier layout; the test of
    // the maximum prevents a division by zero.
    const auto share = [](const QScrollBar* bar) {
        return bar->isEnabled() && bar->maximum() > 0 ? double(bar->value()) / bar->maximum() : 0.0;
    };
    // The shares must be taken before layOut, which sends the enabled bars back to their minimum.
    // A bar at 30 of 75 has the share 0.4 and returns to 60 if the new maximum is 150.
    const double vShare = share(VSImage);
    const double hShare = share(HSImage);
    // The zoom level in force stays: text typed into the combo still waits
    // for the next activation or pick.
    layOut();
    emit viewportResized();
    for (auto [bar, on, part] :
         {std::tuple(VSImage, vScrollOn, vShare), std::tuple(HSImage, hScrollOn, hShare)})
        if (on)
            bar->setValue(static_cast<int>(std::lround(part * bar->maximum())));
}

bool PlotViewport::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == PicScroll) {
        if (e->type() == QEvent::Resize)
            followViewportSize();
        // The frame still gets its own resize event; the filter only reacts to it.
        return QObject::eventFilter(watched, e);
    }
    // The wheel over the plot scrolls it like the bars do (Shift or a
    // sideways wheel: horizontally).
    if ((watched == m_viewport || (m_picture && watched == m_picture)) &&
        e->type() == QEvent::Wheel) {
        const auto* wheel = static_cast<QWheelEvent*>(e);
        const bool sideways =
            wheel->angleDelta().x() != 0 || wheel->modifiers().testFlag(Qt::ShiftModifier);
        QScrollBar* bar = sideways ? HSImage : VSImage;
        // The bar handles the forwarded event itself, with its own steps and limits.
        if (bar->isEnabled())
            QCoreApplication::sendEvent(bar, e);
        // The event is consumed even when the bar is disabled. Passed on, a wheel event over the
        // picture could travel up to the viewport and be handled here a second time.
        return true;
    }
    return QObject::eventFilter(watched, e);
}

EdgeAnchors* addPlotWindowButtons(QDialog* window, PlotViewport* plot, MyButton*& print,
                                  MyButton*& exit, const std::function<void()>& printReport,
                                  const std::function<void()>& resized)
{
    print = makeCommandButton(window, QStringLiteral("MyButton5"), QStringLiteral("打印"),
                              twipsRect(6480, 5520, 825, 420), QColor(255, 0, 0));
    exit = makeCommandButton(window, QStringLiteral("MyButton1"), QStringLiteral("退出"),
                             twipsRect(6480, 6120, 855, 375), QColor(0, 0, 255));
    createDefaultSkinPicture(window, twipsRect(0, 0, 2250, 315));
    QObject::connect(print, &MyButton::Click, window, printReport);
    QObject::connect(exit, &MyButton::Click, window, &QDialog::close);

    // Maximised, the viewport takes the room; the buttons keep to the
    // bottom-right corner and the plot is laid out and drawn for the new size.
    auto* anchors = new EdgeAnchors(window);
    plot->anchorControls(*anchors);
    anchors->add(print, EdgeAnchors::FollowRight | EdgeAnchors::FollowBottom);
    anchors->add(exit, EdgeAnchors::FollowRight | EdgeAnchors::FollowBottom);
    QObject::connect(plot, &PlotViewport::viewportResized, window, resized);
    // Its right and bottom edges drag it bigger, as a framed window's would.
    new ResizeEdges(window);
    return anchors;
}

} // namespace norvessa
