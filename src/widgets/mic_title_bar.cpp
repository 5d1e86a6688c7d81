#include "mic_title_bar.h"

#include <algorithm>

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QWindow>

#include "assets.h"

namespace norvessa {

namespace {

QPixmap asset(const char* name)
{
    return assetPixmap(QLatin1String(name));
}

const QColor BorderColor(132, 132, 132); // &H848484

} // namespace

// ---- TitleBarPiece ----------------------------------------------------------

TitleBarPiece::TitleBarPiece(QWidget* parent) : QWidget(parent) {}

void TitleBarPiece::setPicture(const QPixmap& picture)
{
    m_picture = picture;
    update();
}

void TitleBarPiece::setIcon(const QIcon& icon)
{
    m_icon = icon;
    update();
}

void TitleBarPiece::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (!m_picture.isNull()) {
        p.drawPixmap(rect(), m_picture);
    } else if (!m_icon.isNull()) {
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawPixmap(rect(), m_icon.pixmap(size(), devicePixelRatioF()));
    }
}

// ---- TitleBarButton ----------------------------------------------------------

TitleBarButton::TitleBarButton(const QPixmap& normal, const QPixmap& lit,
                               const QPixmap& unavailable, QWidget* parent)
    : QAbstractButton(parent), m_normal(normal), m_litImage(lit), m_unavailable(unavailable)
{
    // Pointer-only, as the caption buttons of a window are.
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
    resize(15, 16);
}

void TitleBarButton::setLit(bool lit)
{
    if (m_lit == lit)
        return;
    m_lit = lit;
    update();
}

void TitleBarButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QPixmap& image = !isEnabled() ? m_unavailable : m_lit ? m_litImage : m_normal;
    p.drawPixmap(QPoint(0, 0), image);
}

void TitleBarButton::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() != Qt::NoButton)
        return; // moves with a button held change nothing
    const QPointF pos = event->position();
    setLit(pos.x() >= 0 && pos.x() <= 15 && pos.y() >= 0 && pos.y() <= 16);
}

// The pointer leaving with no button held restores the normal image.
void TitleBarButton::leaveEvent(QEvent*)
{
    if (QApplication::mouseButtons() == Qt::NoButton)
        setLit(false);
}

void TitleBarButton::mousePressEvent(QMouseEvent* event)
{
    m_pressed = event->button() == Qt::LeftButton;
}

void TitleBarButton::mouseReleaseEvent(QMouseEvent* event)
{
    const bool click = m_pressed && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    m_pressed = false;
    if (click)
        this->click();
}

// A double click is one click: the second press does not act again.
void TitleBarButton::mouseDoubleClickEvent(QMouseEvent*) {}

void TitleBarButton::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange) {
        m_lit = false;
        m_pressed = false;
        update();
    }
    QAbstractButton::changeEvent(event);
}

// ---- MicTitleBar ---------------------------------------------------------------

MicTitleBar::MicTitleBar(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("MicTitleBar1"));
    m_middle = asset("title_middle.png");
    m_tile = asset("background_tile.png");

    // Stacking from the bottom: the middle, the end caps over its ends, then
    // icon, caption and buttons.
    ImageM = new TitleBarPiece(this);
    ImageM->setObjectName(QStringLiteral("ImageM"));
    ImageM->setPicture(m_middle);
    ImageL = new TitleBarPiece(this);
    ImageL->setObjectName(QStringLiteral("ImageL"));
    ImageL->setPicture(asset("title_left.png"));
    ImageL->setGeometry(0, 0, 7, BarHeight);
    ImageR = new TitleBarPiece(this);
    ImageR->setObjectName(QStringLiteral("ImageR"));
    ImageR->setPicture(asset("title_right.png"));
    ImageIco = new TitleBarPiece(this);
    ImageIco->setObjectName(QStringLiteral("ImageIco"));
    ImageIco->setGeometry(8, 3, 17, 16);

    LabelC = new QLabel(this);
    LabelC->setObjectName(QStringLiteral("LabelC"));
    QFont captionFont(QStringLiteral("宋体"));
    captionFont.setPointSizeF(10.5);
    LabelC->setFont(captionFont);
    QPalette labelPalette = LabelC->palette();
    labelPalette.setColor(QPalette::WindowText, Qt::black);
    LabelC->setPalette(labelPalette);
    LabelC->setAutoFillBackground(false);
    LabelC->move(32, 4);

    // Each button's tool tip says what it does; assistive technology takes it
    // as the button's name.
    const QPixmap unavailable = asset("title_unavailable.png");
    PicMinU =
        new TitleBarButton(asset("title_min.png"), asset("title_min_lit.png"), unavailable, this);
    PicMinU->setObjectName(QStringLiteral("PicMinU"));
    PicMinU->setToolTip(QStringLiteral("最小化"));
    PicMinU->setAccessibleName(PicMinU->toolTip());
    PicMaxU =
        new TitleBarButton(asset("title_max.png"), asset("title_max_lit.png"), unavailable, this);
    PicMaxU->setObjectName(QStringLiteral("PicMaxU"));
    PicMaxU->setToolTip(QStringLiteral("最大化"));
    PicMaxU->setAccessibleName(PicMaxU->toolTip());
    PicCloseU = new TitleBarButton(asset("title_close.png"), asset("title_close_lit.png"),
                                   unavailable, this);
    PicCloseU->setObjectName(QStringLiteral("PicCloseU"));
    PicCloseU->setToolTip(QStringLiteral("关闭"));
    PicCloseU->setAccessibleName(PicCloseU->toolTip());

    connect(PicMinU, &TitleBarButton::clicked, this, &MicTitleBar::minimise);
    connect(PicMaxU, &TitleBarButton::clicked, this, &MicTitleBar::toggleMaximised);
    connect(PicCloseU, &TitleBarButton::clicked, this, [this] {
        if (QWidget* window = host())
            window->close();
    });

    // The bar's own strip and the pictures that show the bar move the window;
    // the icon (filtered to swallow its presses) and the buttons do not.
    for (QWidget* piece : {static_cast<QWidget*>(this), static_cast<QWidget*>(ImageL),
                           static_cast<QWidget*>(ImageM), static_cast<QWidget*>(ImageR),
                           static_cast<QWidget*>(LabelC), static_cast<QWidget*>(ImageIco)})
        piece->installEventFilter(this);

    if (QWidget* window = host()) {
        window->installEventFilter(this);
        readHost();
    }
    layOut();
}

QRegion MicTitleBar::windowShape(int w, int h)
{
    // Rectangles as left, top, right, bottom with right and bottom exclusive.
    auto box = [](int l, int t, int r, int b) { return QRect(QPoint(l, t), QPoint(r - 1, b - 1)); };
    QRegion shape(box(0, 4, w, h));
    shape += box(4, 0, w - 4, 10);
    shape += box(2, 1, w - 2, 10);
    shape += box(1, 2, w - 1, 10);
    return shape;
}

void MicTitleBar::layOut()
{
    if (m_inLayout)
        return;
    m_inLayout = true;
    QWidget* window = host();
    // The bar is 24 pixels high and as wide as its window.
    const int w = window ? window->width() : width();
    if (size() != QSize(w, BarHeight))
        resize(w, BarHeight);
    ImageM->setGeometry(0, 0, std::max(0, w - 14), BarHeight);
    ImageR->setGeometry(w - 7, 0, 7, BarHeight);
    PicCloseU->move(w - 20, 4);
    PicMaxU->move(w - 43, 4);
    PicMinU->move(w - 67, 4);
    if (window) {
        window->setMask(windowShape(window->width(), window->height()));
        window->update(); // tile and border
    }
    m_inLayout = false;
}

void MicTitleBar::readHost()
{
    QWidget* window = host();
    if (!window)
        return;
    const Qt::WindowFlags flags = window->windowFlags();
    PicMinU->setEnabled(flags.testFlag(Qt::WindowMinimizeButtonHint));
    PicMaxU->setEnabled(flags.testFlag(Qt::WindowMaximizeButtonHint));
    LabelC->setText(window->windowTitle());
    LabelC->adjustSize();
    ImageIco->setIcon(window->windowIcon());
}

void MicTitleBar::resizeEvent(QResizeEvent*)
{
    layOut();
}

void MicTitleBar::showEvent(QShowEvent*)
{
    readHost();
}

void MicTitleBar::paintEvent(QPaintEvent*)
{
    // The middle strip under every piece, so no gap shows between the middle
    // piece and the right end cap.
    QPainter p(this);
    p.drawPixmap(rect(), m_middle);
}

void MicTitleBar::paintHostBackground()
{
    QWidget* window = host();
    const int w = window->width();
    const int h = window->height();
    QPainter p(window);
    p.drawTiledPixmap(QRect(0, 0, w, h), m_tile);
    // One-pixel border in &H848484 along the left, bottom and right edges,
    // from row 21 down (the bar covers the rows above).
    if (h > 21) {
        p.fillRect(QRect(0, 21, 1, h - 21), BorderColor);
        p.fillRect(QRect(w - 1, 21, 1, h - 21), BorderColor);
    }
    p.fillRect(QRect(0, h - 1, w, 1), BorderColor);
}

bool MicTitleBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == host()) {
        switch (event->type()) {
        case QEvent::Paint:
            paintHostBackground();
            break; // the window's own painting follows
        case QEvent::Resize:
            layOut();
            break;
        case QEvent::WindowTitleChange:
        case QEvent::WindowIconChange:
            readHost();
            break;
        default:
            break;
        }
        return false;
    }
    return handleBarMouse(watched, event);
}

bool MicTitleBar::handleBarMouse(QObject* piece, QEvent* event)
{
    QWidget* window = host();
    if (!window)
        return false;
    if (piece == ImageIco) {
        // The icon takes the mouse and does nothing with it.
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            return true;
        default:
            return false;
        }
    }
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* me = static_cast<QMouseEvent*>(event);
        if (me->button() != Qt::LeftButton)
            return true; // other buttons do nothing
        m_dragArmed = true;
        m_dragging = false;
        m_pressGlobal = me->globalPosition().toPoint();
        m_windowStart = window->window()->pos();
        return true;
    }
    case QEvent::MouseMove: {
        auto* me = static_cast<QMouseEvent*>(event);
        if (!(me->buttons() & Qt::LeftButton) || !(m_dragArmed || m_dragging))
            return false;
        QWidget* top = window->window();
        const QPoint delta = me->globalPosition().toPoint() - m_pressGlobal;
        if (m_dragArmed && delta.manhattanLength() >= QApplication::startDragDistance()) {
            m_dragArmed = false;
            // The window system's own move loop where it has one; otherwise
            // (e.g. offscreen) the bar follows the pointer itself.
            QWindow* handle = top->windowHandle();
            m_dragging = !(handle && !top->isMaximized() && handle->startSystemMove());
        }
        if (m_dragging && !top->isMaximized())
            top->move(m_windowStart + delta);
        return true;
    }
    case QEvent::MouseButtonRelease:
        m_dragArmed = false;
        m_dragging = false;
        return true;
    case QEvent::MouseButtonDblClick:
        // Only the middle of the bar maximises, and only with a maximise button.
        if (piece == ImageM && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
            PicMaxU->isEnabled())
            toggleMaximised();
        return true;
    default:
        return false;
    }
}

namespace {

// A borderless window has no task-bar entry of its own, so once minimised it
// could only come back through the window it is modal over: that window is
// minimised with it, and restoring it restores this one too.
class RestoreWithOpener final : public QObject {
public:
    RestoreWithOpener(QWidget* opener, QWidget* window)
        : QObject(window), m_window(window), m_wasMaximised(window->isMaximized())
    {
        opener->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::WindowStateChange &&
            !static_cast<QWidget*>(watched)->isMinimized()) {
            watched->removeEventFilter(this);
            if (m_wasMaximised)
                m_window->showMaximized();
            else
                m_window->showNormal();
            deleteLater();
        }
        return false;
    }

private:
    QWidget* m_window;
    bool m_wasMaximised;
};

} // namespace

void MicTitleBar::minimise()
{
    if (QWidget* window = host()) {
        QWidget* opener = window->parentWidget() ? window->parentWidget()->window() : nullptr;
        if (opener && window->isModal()) {
            new RestoreWithOpener(opener, window);
            window->showMinimized();
            opener->showMinimized();
        } else {
            window->showMinimized();
        }
    }
    PicMinU->setLit(false);
}

void MicTitleBar::toggleMaximised()
{
    if (QWidget* window = host()) {
        if (window->isMaximized())
            window->showNormal();
        else
            window->showMaximized();
    }
    PicMaxU->setLit(false);
}

} // namespace norvessa
