#include "my_button.h"

#include <algorithm>
#include <cmath>

#include <QApplication>
#include <QBitmap>
#include <QCursor>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QTextLayout>

#include "assets.h"

namespace norvessa {

namespace {

constexpr QRgb SkinKey = 0xFFFF00FF; // magenta: transparent in the skin corners

// Mouse buttons and modifier keys as the button's events report them.
int buttonCode(Qt::MouseButtons buttons)
{
    int code = 0;
    if (buttons & Qt::LeftButton)
        code |= 1;
    if (buttons & Qt::RightButton)
        code |= 2;
    if (buttons & Qt::MiddleButton)
        code |= 4;
    return code;
}

int shiftCode(Qt::KeyboardModifiers modifiers)
{
    int code = 0;
    if (modifiers & Qt::ShiftModifier)
        code |= 1;
    if (modifiers & Qt::ControlModifier)
        code |= 2;
    if (modifiers & Qt::AltModifier)
        code |= 4;
    return code;
}

// Qt key to the classic virtual key code (letters upper case, digits, space 32,
// Enter 13, and the common editing and function keys); 0 for the rest.
int keyCode(int key)
{
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return key;
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return 112 + (key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Space:
        return 32;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return 9;
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Shift:
        return 16;
    case Qt::Key_Control:
        return 17;
    case Qt::Key_Alt:
        return 18;
    case Qt::Key_PageUp:
        return 33;
    case Qt::Key_PageDown:
        return 34;
    case Qt::Key_End:
        return 35;
    case Qt::Key_Home:
        return 36;
    case Qt::Key_Left:
        return 37;
    case Qt::Key_Up:
        return 38;
    case Qt::Key_Right:
        return 39;
    case Qt::Key_Down:
        return 40;
    case Qt::Key_Insert:
        return 45;
    case Qt::Key_Delete:
        return 46;
    default:
        return 0;
    }
}

Qt::CursorShape cursorShape(int pointer)
{
    switch (pointer) {
    case 2:
        return Qt::CrossCursor;
    case 3:
        return Qt::IBeamCursor;
    case 5:
    case 15:
        return Qt::SizeAllCursor;
    case 6:
        return Qt::SizeBDiagCursor;
    case 7:
        return Qt::SizeVerCursor;
    case 8:
        return Qt::SizeFDiagCursor;
    case 9:
        return Qt::SizeHorCursor;
    case 10:
        return Qt::UpArrowCursor;
    case 11:
        return Qt::WaitCursor;
    case 12:
        return Qt::ForbiddenCursor;
    case 13:
        return Qt::BusyCursor;
    case 14:
        return Qt::WhatsThisCursor;
    default:
        return Qt::ArrowCursor; // 1 arrow, 4 icon
    }
}

// The text as drawn: "&x" shows x (underlined, its position returned through
// mnemonicPos), "&&" shows one "&".
QString displayText(const QString& text, int* mnemonicPos)
{
    QString shown;
    shown.reserve(text.size());
    int pos = -1;
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('&') && i + 1 < text.size()) {
            ++i;
            if (text.at(i) != QLatin1Char('&'))
                pos = int(shown.size());
        } else if (text.at(i) == QLatin1Char('&')) {
            continue; // a trailing "&" is not shown
        }
        shown.append(text.at(i));
    }
    if (mnemonicPos)
        *mnemonicPos = pos;
    return shown;
}

// A rectangle from two corner points, right and bottom exclusive, put in order.
QRect orderedRect(int x1, int y1, int x2, int y2)
{
    return QRect(QPoint(std::min(x1, x2), std::min(y1, y2)),
                 QPoint(std::max(x1, x2) - 1, std::max(y1, y2) - 1));
}

} // namespace

// ---------------------------------------------------------------------------

SkinPictureBox::SkinPictureBox(QWidget* parent) : QLabel(parent) {}

void SkinPictureBox::setPicture(const QPixmap& picture)
{
    m_picture = picture;
    setPixmap(picture);
}

// ---------------------------------------------------------------------------

MyButton::MyButton(QWidget* parent) : QAbstractButton(parent)
{
    // Every click goes through QAbstractButton::click(), so Click is clicked.
    connect(this, &QAbstractButton::clicked, this, &MyButton::Click);
    // The plain widget's layout behaviour, not a push button's fixed height.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setFocusPolicy(Qt::StrongFocus);
    // Moves with no button held arrive only with tracking; the first move
    // inside "captures" the pointer (m_captured) and leaving releases it.
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

MyButton::~MyButton() = default;

void MyButton::setSizeCW(int value)
{
    m_sizeCW = value;
    update();
}

void MyButton::setSizeCH(int value)
{
    m_sizeCH = value;
    update();
}

void MyButton::setTextLine(int value)
{
    m_textLine = value;
    update();
}

bool MyButton::setSkinPicture(QWidget* box)
{
    if (box && !qobject_cast<QLabel*>(box)) {
        emit Error(ErrInvalidArgument, QStringLiteral("MyButton::SkinPicture"));
        return false;
    }
    takeSkin(box);
    m_skinPictureName = box ? box->objectName() : QString();
    return true;
}

void MyButton::takeSkin(QWidget* box)
{
    m_skinPicture = box;
    m_failedSkin = nullptr;
    update();
}

void MyButton::setText(const QString& text)
{
    // Stores the caption where Qt (and assistive technology) reads it; it also
    // sets Qt's own mnemonic as the shortcut, which the access key replaces.
    QAbstractButton::setText(text);
    // Assistive technology names the button by its caption as shown, without
    // any "&" marker (Qt would take out only the first).
    setAccessibleName(displayText(text, nullptr));
    // The access key is the character after the last "&" that is followed by
    // neither a blank nor another "&" (a leading "&" counts from position 1).
    m_accessKey.clear();
    for (int p = 0; p + 1 < text.size(); ++p) {
        if (text.at(p) != QLatin1Char('&'))
            continue;
        const QChar next = text.at(p + 1);
        if (next != QLatin1Char(' ') && next != QLatin1Char('&'))
            m_accessKey = QString(next);
    }
    setShortcut(m_accessKey.isEmpty()
                    ? QKeySequence()
                    : QKeySequence(QKeyCombination(
                          Qt::AltModifier, Qt::Key(m_accessKey.at(0).toUpper().unicode()))));
    update();
}

bool MyButton::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::WindowBlocked:
        // A modal window took over: the releases of keys and buttons held
        // now go to it. Its input is watched, so a press delivered late (a
        // press whose focus change opened the window) is known as stale.
        m_mouseDown = false;
        m_spaceDown = false;
        m_captured = false;
        ++m_modalsSeen;
        qApp->installEventFilter(this);
        break;
    case QEvent::WindowUnblocked:
        qApp->removeEventFilter(this);
        m_afterModal = true;
        showLiveState();
        break;
    default:
        break;
    }
    if (event->type() == QEvent::Shortcut) {
        // The access key only moves the focus; it does not click (a push
        // button would).
        setFocus(Qt::ShortcutFocusReason);
        return true;
    }
    return QAbstractButton::event(event);
}

bool MyButton::eventFilter(QObject* watched, QEvent* event)
{
    // Installed on the application only while the button's window is blocked:
    // the latest mouse release another window took. Mouse events share one
    // clock, so a press stamped before it was released there.
    if (event->type() == QEvent::MouseButtonRelease)
        m_modalInputTime =
            qMax(m_modalInputTime, quint64(static_cast<QMouseEvent*>(event)->timestamp()));
    return QAbstractButton::eventFilter(watched, event);
}

bool MyButton::pointerOver() const
{
    if (!isVisible() || !isEnabled())
        return false;
    return QApplication::widgetAt(QCursor::pos()) == this;
}

void MyButton::showLiveState()
{
    m_mouseDown = false;
    m_spaceDown = false;
    if (!isEnabled()) {
        drawButton(StateDisabled);
        return;
    }
    m_captured = pointerOver();
    if (m_captured && !m_disableHover)
        drawButton(StateHover);
    else
        drawButton(m_hasFocus ? StateFocused : StateNormal);
}

bool MyButton::isStale(const QMouseEvent* event) const
{
    return m_modalInputTime != 0 && event->timestamp() <= m_modalInputTime;
}

void MyButton::setSkinPictureName(const QString& name)
{
    m_skinPictureName = name;
    lookUpSkin(false);
}

void MyButton::lookUpSkin(bool fromShow)
{
    if (m_skinPictureName.isEmpty()) {
        m_skinPicture = nullptr;
        update();
        return;
    }
    QWidget* holder = window();
    if (holder == this)
        return; // not placed on a window yet
    QWidget* found = holder->findChild<QWidget*>(m_skinPictureName);
    // A missing or unsuitable box leaves the button as it is, silently.
    if (!found || !qobject_cast<QLabel*>(found))
        return;
    // A skin that failed to paint stays dropped; only an explicit assignment
    // by the holder brings it back.
    if (fromShow && found == m_failedSkin)
        return;
    if (found != m_skinPicture || !fromShow)
        takeSkin(found);
}

void MyButton::setFillWithColor(bool value)
{
    m_fillWithColor = value;
    update();
}

void MyButton::setTextColorEnabled(const QColor& color)
{
    m_textColorEnabled = color;
    update();
}

void MyButton::setTextColorDisabled(const QColor& color)
{
    m_textColorDisabled = color;
    update();
}

void MyButton::setTextColorDisabled2(const QColor& color)
{
    m_textColorDisabled2 = color;
    update();
}

void MyButton::setMousePointer(int value)
{
    m_mousePointer = value;
    applyCursor();
}

void MyButton::setMouseIcon(const QPixmap& icon)
{
    m_mouseIcon = icon;
    applyCursor();
}

void MyButton::applyCursor()
{
    if (m_mousePointer == 0)
        unsetCursor();
    else if (m_mousePointer == 99 && !m_mouseIcon.isNull())
        setCursor(QCursor(m_mouseIcon));
    else
        setCursor(cursorShape(m_mousePointer));
}

void MyButton::setDisableHover(bool value)
{
    m_disableHover = value;
}
void MyButton::setDisplaceText(int value)
{
    m_displaceText = value;
}
void MyButton::setDrawFocus(int value)
{
    m_drawFocus = value;
}

void MyButton::setPicture(const QPixmap& bitmap)
{
    m_picture = bitmap;
    m_pictureIcon = QIcon();
    update();
}

void MyButton::setPicture(const QIcon& icon)
{
    m_pictureIcon = icon;
    m_picture = QPixmap();
    update();
}

void MyButton::setPicturePos(int value)
{
    m_picturePos = value;
    update();
}

void MyButton::setPictureTColor(const QColor& color)
{
    m_pictureTColor = color;
    update();
}

void MyButton::setTextAlign(int value)
{
    m_textAlign = value;
    update();
}

void MyButton::setBackColor(const QColor& color)
{
    m_backColor = color;
    update();
}

QColor MyButton::BackColor() const
{
    // Unset means the system button-face colour, followed as the palette changes.
    return m_backColor.isValid() ? m_backColor : palette().color(QPalette::Button);
}

QColor MyButton::colorFromStored(quint32 color)
{
    if (color & 0x80000000u) {
        // System colour: the low byte is the colour index of the platform.
        const QPalette pal = QApplication::palette();
        switch (color & 0xFFu) {
        case 1:
            return pal.color(QPalette::Dark); // desktop
        case 2:
            return pal.color(QPalette::Highlight); // active caption
        case 3:
            return pal.color(QPalette::Mid); // inactive caption
        case 4:
            return pal.color(QPalette::Window); // menu
        case 5:
            return pal.color(QPalette::Base); // window
        case 6:
            return pal.color(QPalette::Shadow); // window frame
        case 7:
            return pal.color(QPalette::WindowText); // menu text
        case 8:
            return pal.color(QPalette::Text); // window text
        case 9:
            return pal.color(QPalette::HighlightedText); // caption text
        case 12:
            return pal.color(QPalette::Dark); // app workspace
        case 13:
            return pal.color(QPalette::Highlight); // highlight
        case 14:
            return pal.color(QPalette::HighlightedText); // highlight text
        case 15:
            return pal.color(QPalette::Button); // button face
        case 16:
            return pal.color(QPalette::Dark); // button shadow
        case 17:
            return pal.color(QPalette::Disabled, QPalette::Text); // grey text
        case 18:
            return pal.color(QPalette::ButtonText); // button text
        case 20:
            return pal.color(QPalette::Light); // button highlight
        case 21:
            return pal.color(QPalette::Shadow); // 3D dark shadow
        case 22:
            return pal.color(QPalette::Midlight); // 3D light
        case 23:
            return pal.color(QPalette::ToolTipText); // tooltip text
        case 24:
            return pal.color(QPalette::ToolTipBase); // tooltip background
        default:
            return pal.color(QPalette::Window);
        }
    }
    return QColor(int(color & 0xFFu), int((color >> 8) & 0xFFu), int((color >> 16) & 0xFFu));
}

void MyButton::GetRgb(quint32 color, qint16& r, qint16& g, qint16& b)
{
    const QColor c = colorFromStored(color);
    r = qint16(c.red());
    g = qint16(c.green());
    b = qint16(c.blue());
}

QString MyButton::TxtFix(const QString& strText, int maxWidth) const
{
    const QFontMetrics fm(font());
    QString result;
    QString rest = strText;
    for (qsizetype round = 0; round < strText.size() && !rest.isEmpty(); ++round) {
        // Largest n whose first n characters fit; prefix widths grow with n,
        // so the scan stops at the first prefix that is too wide.
        qsizetype n = 0;
        while (n < rest.size()) {
            qsizetype next = n + 1;
            if (rest.at(next - 1).isHighSurrogate() && next < rest.size())
                ++next; // never split a surrogate pair
            if (fm.horizontalAdvance(rest.left(next)) > maxWidth)
                break;
            n = next;
        }
        if (n == 0)
            break; // not even one character fits: every later round takes nothing too
        if (!result.isEmpty())
            result += QLatin1String("\r\n");
        result += rest.left(n);
        rest.remove(0, n);
    }
    return result;
}

void MyButton::Refresh()
{
    if (m_curState < StateNormal || m_curState > StateDisabled)
        m_curState = StateNormal;
    drawButton(isEnabled() ? m_curState : int(StateDisabled));
}

void MyButton::drawButton(int state)
{
    if (m_disableHover && state == StateHover)
        return; // curState keeps its value
    m_curState = state;
    update();
}

// ---- Painting --------------------------------------------------------------

void MyButton::paintEvent(QPaintEvent*)
{
    // A paint request runs Refresh: curState in range, state 5 when disabled.
    if (m_curState < StateNormal || m_curState > StateDisabled)
        m_curState = StateNormal;
    if (!isEnabled())
        m_curState = StateDisabled;
    int state = m_curState;
    if (m_disableHover && state == StateHover)
        state = StateNormal;
    // The press action of assistive technology holds the button down for a
    // moment before it clicks (QAbstractButton::animateClick): pressed look.
    if (isDown() && state != StateDisabled)
        state = StatePressed;

    QPainter p(this);
    p.fillRect(rect(), BackColor());
    if (m_skinPicture) {
        p.save();
        const bool painted = paintSkin(p, state);
        p.restore();
        if (painted) {
            paintContent(p, state);
            return;
        }
        // The skin cannot be drawn: drop it for good and draw plainly.
        m_failedSkin = m_skinPicture;
        m_skinPicture = nullptr;
        p.fillRect(rect(), BackColor());
    }
    // Without a skin: back colour and the text in the foreground colour only.
    drawTextRules(p, rect(), palette().color(QPalette::WindowText));
}

QPixmap MyButton::skinPixmap() const
{
    if (auto* box = qobject_cast<SkinPictureBox*>(m_skinPicture.data()))
        return box->picture();
    if (auto* label = qobject_cast<QLabel*>(m_skinPicture.data()))
        return label->pixmap();
    return {};
}

// Draws the skin frame of `state` stretched over the button: the middle and the
// edges tiled, then the four corners with magenta transparent. Returns false on
// a drawing error (no skin image, a source area of zero size or outside the
// skin, a fill pixel outside the skin).
bool MyButton::paintSkin(QPainter& p, int state)
{
    const QPixmap skin = skinPixmap();
    if (skin.isNull())
        return false;
    const QSize skinSize = skin.deviceIndependentSize().toSize();
    const QRect skinRect(QPoint(0, 0), skinSize);
    const int d = skinSize.height();
    const int fw = qRound(skinSize.width() / 5.0);
    const int f = fw * (state - 1);
    const int e = fw * state;
    const int cw = m_sizeCW;
    const int ch = m_sizeCH;
    const int w = width();
    const int h = height();

    // Tiles of the source area over the destination area, unclipped: the last
    // row and column may run past the destination; later steps cover that.
    auto tile = [&](QRect src, QRect dst) {
        if (src.width() <= 0 || src.height() <= 0 || !skinRect.contains(src))
            return false;
        const int cols = (dst.width() + src.width() - 1) / src.width();
        const int rows = (dst.height() + src.height() - 1) / src.height();
        if (cols > 0 && rows > 0)
            p.drawTiledPixmap(QRect(dst.topLeft(), QSize(cols * src.width(), rows * src.height())),
                              skin.copy(src));
        return true;
    };

    if (m_fillWithColor) {
        const QPoint probe(f + cw + 1, ch + 1);
        if (!skinRect.contains(probe))
            return false;
        const QColor c = skin.copy(QRect(probe, QSize(1, 1))).toImage().pixelColor(0, 0);
        p.fillRect(orderedRect(cw, ch, w - cw, h - ch), c);
    } else if (!tile(orderedRect(f + cw, ch, e - cw, d - ch),
                     orderedRect(cw, ch, w - cw, h - ch))) {
        return false;
    }

    if (cw > 0 && ch > 0) {
        if (!tile(orderedRect(f + cw, 0, e - cw, ch), orderedRect(cw, 0, w, ch)) // top
            ||
            !tile(orderedRect(f + cw, d - ch, e - cw, d), orderedRect(cw, h - ch, w, h)) // bottom
            || !tile(orderedRect(f, ch, f + cw, d - ch), orderedRect(0, 0, cw, h))       // left
            ||
            !tile(orderedRect(e - cw, ch, e, d - ch), orderedRect(w - cw, ch, w, h - ch))) // right
            return false;

        if (m_keyedSkin.isNull() || m_keyedSkinKey != skin.cacheKey()) {
            QImage keyed = skin.toImage().convertToFormat(QImage::Format_ARGB32);
            for (int y = 0; y < keyed.height(); ++y) {
                auto* line = reinterpret_cast<QRgb*>(keyed.scanLine(y));
                for (int x = 0; x < keyed.width(); ++x)
                    if ((line[x] | 0xFF000000u) == SkinKey)
                        line[x] = 0;
            }
            m_keyedSkin = QPixmap::fromImage(keyed);
            m_keyedSkin.setDevicePixelRatio(skin.devicePixelRatio());
            m_keyedSkinKey = skin.cacheKey();
        }
        // The corners' magenta pixels show the colour under the skin: the
        // edge strips were tiled across the corner areas, so those areas get
        // the back colour again before the corners go on.
        const struct {
            QPoint from, to;
        } corners[] = {
            {{f, 0}, {0, 0}},
            {{f, d - ch}, {0, h - ch}},
            {{e - cw, 0}, {w - cw, 0}},
            {{e - cw, d - ch}, {w - cw, h - ch}},
        };
        for (const auto& corner : corners) {
            if (!skinRect.contains(QRect(corner.from, QSize(cw, ch))))
                return false;
            p.fillRect(QRect(corner.to, QSize(cw, ch)), BackColor());
        }
        for (const auto& corner : corners) {
            const QRect src(corner.from, QSize(cw, ch));
            p.drawPixmap(QRect(corner.to, src.size()), m_keyedSkin, src);
        }
    }
    return true;
}

void MyButton::paintContent(QPainter& p, int state)
{
    const int w = width();
    const int h = height();
    const int shift = state == StatePressed ? m_displaceText : 0;
    // Content rectangle (3, 3)-(w - 6, h - 3), moved by DisplaceText when pressed.
    QRect content(QPoint(3 + shift, 3 + shift), QPoint(w - 6 + shift - 1, h - 3 + shift - 1));

    const bool disabled = state == StateDisabled;
    auto drawText = [&](const QRect& r) {
        if (!disabled) {
            drawTextRules(p, r, m_textColorEnabled);
            return;
        }
        // Engraved look: the shadow one pixel right and down, then the text;
        // equal colours draw once.
        if (m_textColorDisabled2 != m_textColorDisabled)
            drawTextRules(p, r.translated(1, 1), m_textColorDisabled2);
        drawTextRules(p, r, m_textColorDisabled);
    };

    const QSize pic = pictureSize();
    if (pic.isEmpty()) {
        drawText(content);
    } else {
        const int picTop = (h - pic.height()) / 2 + shift;
        const int gap = 3;
        const int lineHeight = qRound(QFontMetrics(font()).height() * 1.2);
        switch (m_picturePos) {
        case 1:   // above one line of text
        case 2: { // below it
            const int block = pic.height() + gap + lineHeight;
            const int top = content.top() + (content.height() - block) / 2;
            const int picX = content.left() + (content.width() - pic.width()) / 2;
            const bool above = m_picturePos == 1;
            const int picY = above ? top : top + lineHeight + gap;
            const int textY = above ? top + pic.height() + gap : top;
            drawText(QRect(content.left(), textY, content.width(), lineHeight));
            drawPictureAt(p, QPoint(picX, picY), disabled);
            break;
        }
        case 3: { // right of the text
            const int picX = content.right() + 1 - gap - pic.width();
            drawText(QRect(QPoint(content.left(), content.top()),
                           QPoint(picX - gap - 1, content.bottom())));
            drawPictureAt(p, QPoint(picX, picTop), disabled);
            break;
        }
        case 4: // alone in the centre
            drawPictureAt(p, QPoint((w - pic.width()) / 2 + shift, picTop), disabled);
            break;
        default: { // 0: left of the text
            const int picX = content.left() + gap;
            drawText(QRect(QPoint(picX + pic.width() + gap, content.top()), content.bottomRight()));
            drawPictureAt(p, QPoint(picX, picTop), disabled);
            break;
        }
        }
    }

    if (m_drawFocus > 0 && (state == StateFocused || state == StatePressed)) {
        // Dotted focus rectangle drawn by inverting, like the system's.
        p.save();
        p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        QPen pen(Qt::white, 0);
        pen.setDashPattern({1, 1});
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        // (DrawFocus, DrawFocus)-(w - DrawFocus, h - DrawFocus), right and bottom
        // exclusive; a pen outline covers one pixel past the rectangle's size.
        p.drawRect(
            QRect(m_drawFocus, m_drawFocus, w - 2 * m_drawFocus - 1, h - 2 * m_drawFocus - 1));
        p.restore();
    }
}

// Text rules: word wrap to the rectangle's width, TextAlign, end ellipsis,
// "&" mnemonics; centred vertically by the height of TxtFix's lines.
void MyButton::drawTextRules(QPainter& p, const QRect& rect, const QColor& color)
{
    const QString caption = text();
    if (caption.isEmpty())
        return;
    const QFontMetrics fm(font());
    int mnemonic = -1;
    const QString shown = displayText(caption, &mnemonic);
    const QString lines = TxtFix(shown, rect.width());
    const int lineCount = std::max<int>(1, int(lines.count(QLatin1String("\r\n"))) + 1);
    const int blockHeight = lineCount * fm.height();
    const int top = rect.top() + qRound((rect.height() - blockHeight) / 2.0);
    const QRect box(rect.left(), top, rect.width(), blockHeight);

    Qt::Alignment align = Qt::AlignLeft;
    if (m_textAlign == 1)
        align = Qt::AlignRight;
    else if (m_textAlign == 2)
        align = Qt::AlignHCenter;

    p.save();
    p.setFont(font());
    p.setPen(color);
    const int flags = int(align) | Qt::AlignTop | Qt::TextWordWrap | Qt::TextShowMnemonic;
    const QRect needed =
        p.boundingRect(QRect(box.left(), box.top(), box.width(), 1 << 20), flags, caption);
    if (needed.height() <= box.height() && needed.width() <= box.width()) {
        p.drawText(box, flags, caption);
        p.restore();
        return;
    }
    // It does not fit: wrap by hand and end the last visible line with "…".
    QTextLayout layout(shown, font(), p.device());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    QList<QPair<int, int>> spans;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(box.width());
        spans.append({line.textStart(), line.textLength()});
    }
    layout.endLayout();
    const int visible = std::max(1, box.height() / fm.height());
    p.setClipRect(box);
    for (int i = 0; i < std::min<int>(visible, int(spans.size())); ++i) {
        QString part = shown.mid(spans[i].first, spans[i].second);
        if (i == visible - 1 && (i + 1 < spans.size() || fm.horizontalAdvance(part) > box.width()))
            part = fm.elidedText(shown.mid(spans[i].first), Qt::ElideRight, box.width());
        else
            part = part.trimmed();
        p.drawText(QRect(box.left(), box.top() + i * fm.height(), box.width(), fm.height()),
                   int(align) | Qt::AlignTop | Qt::TextSingleLine, part);
    }
    p.restore();
}

QSize MyButton::pictureSize() const
{
    if (!m_picture.isNull())
        return m_picture.deviceIndependentSize().toSize();
    if (!m_pictureIcon.isNull()) {
        const QList<QSize> sizes = m_pictureIcon.availableSizes();
        return sizes.isEmpty() ? QSize(16, 16) : sizes.first();
    }
    return {};
}

void MyButton::drawPictureAt(QPainter& p, const QPoint& topLeft, bool embossed)
{
    const QSize size = pictureSize();
    const QRect target(topLeft, size);
    QPixmap shown;
    if (!m_picture.isNull()) {
        shown = m_picture;
        shown.setMask(m_picture.createMaskFromColor(m_pictureTColor, Qt::MaskInColor));
    } else {
        shown = m_pictureIcon.pixmap(size, devicePixelRatioF());
    }
    if (!embossed) {
        p.drawPixmap(target, shown);
        return;
    }
    // Embossed: a one-colour silhouette in the 3D highlight colour one pixel
    // right and down, then in the shadow colour in place.
    QImage alpha = shown.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    auto silhouette = [&](const QColor& c) {
        QImage s = alpha;
        QPainter sp(&s);
        sp.setCompositionMode(QPainter::CompositionMode_SourceIn);
        sp.fillRect(s.rect(), c);
        sp.end();
        return QPixmap::fromImage(s);
    };
    p.drawPixmap(target.translated(1, 1), silhouette(palette().color(QPalette::Light)));
    p.drawPixmap(target, silhouette(palette().color(QPalette::Dark)));
}

// ---- Events ----------------------------------------------------------------

void MyButton::resizeEvent(QResizeEvent*)
{
    Refresh();
}

void MyButton::showEvent(QShowEvent*)
{
    lookUpSkin(true);
}

void MyButton::hideEvent(QHideEvent*)
{
    // A hidden button sees no release: forget half-done presses.
    m_mouseDown = false;
    m_spaceDown = false;
    m_captured = false;
}

void MyButton::changeEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::EnabledChange:
        if (isEnabled()) {
            drawButton(StateNormal);
        } else {
            m_mouseDown = false;
            m_spaceDown = false;
            m_captured = false;
            drawButton(StateDisabled);
        }
        break;
    case QEvent::FontChange:
    case QEvent::PaletteChange:
        update();
        break;
    default:
        break;
    }
    QAbstractButton::changeEvent(event);
}

void MyButton::focusInEvent(QFocusEvent*)
{
    m_hasFocus = true;
    if (m_mouseDown)
        return;
    // The focus coming back when a modal window closes: the pointer may be
    // over the button, and the button shows that.
    if (m_afterModal && !m_disableHover && pointerOver())
        drawButton(StateHover);
    else
        drawButton(StateFocused);
}

void MyButton::focusOutEvent(QFocusEvent*)
{
    m_hasFocus = false;
    // The space bar's release goes elsewhere now; a kept flag would block
    // every later mouse move.
    m_spaceDown = false;
    drawButton(StateNormal);
}

void MyButton::keyPressEvent(QKeyEvent* event)
{
    m_afterModal = false;
    QPointer<MyButton> self(this);
    int code = keyCode(event->key());
    int shift = shiftCode(event->modifiers());
    emit KeyDown(code, shift);
    if (!self)
        return;
    if (code == 32) {
        m_spaceDown = true;
        drawButton(StatePressed);
    } else {
        m_spaceDown = false;
        drawButton(StateFocused);
    }
    const QString typed = event->text();
    if (!typed.isEmpty()) {
        int ascii = typed.at(0).unicode(); // Enter types CR (13)
        emit KeyPress(ascii);
        if (!self)
            return;
        if (ascii == 13) {
            m_captured = false;
            const int modals = m_modalsSeen;
            click();
            if (!self)
                return;
            if (m_modalsSeen != modals)
                showLiveState();
        }
    }
    // Keys the button uses are taken; the rest go on to the window (Escape
    // closes a dialog).
    const int key = event->key();
    event->setAccepted(key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter);
}

void MyButton::keyReleaseEvent(QKeyEvent* event)
{
    // A held key repeats presses only; its one release comes at the end.
    if (event->isAutoRepeat()) {
        event->ignore();
        return;
    }
    QPointer<MyButton> self(this);
    int code = keyCode(event->key());
    int shift = shiftCode(event->modifiers());
    emit KeyUp(code, shift);
    if (!self)
        return;
    if (code == 32 && m_spaceDown && m_curState == StatePressed) {
        m_spaceDown = false;
        drawButton(StateNormal);
        m_captured = false;
        const int modals = m_modalsSeen;
        click();
        if (!self)
            return;
        if (m_modalsSeen != modals)
            showLiveState();
        else
            drawButton(StateFocused);
    }
    event->setAccepted(event->key() == Qt::Key_Space);
}

bool MyButton::inside(float x, float y) const
{
    return x >= 0 && x <= width() && y >= 0 && y <= height();
}

void MyButton::mousePressEvent(QMouseEvent* event)
{
    m_afterModal = false;
    const bool stale = isStale(event);
    // A stale press comes at once after the modal window; later input needs
    // no comparing (nor can a clock that wrapped around mistake it).
    m_modalInputTime = 0;
    if (stale) {
        // Pressed before a modal window opened (the focus change of this very
        // press opened it); the release went to that window.
        showLiveState();
        return;
    }
    QPointer<MyButton> self(this);
    int button = buttonCode(event->button());
    int shift = shiftCode(event->modifiers());
    float x = float(event->position().x());
    float y = float(event->position().y());
    emit MouseDown(button, shift, x, y);
    if (!self)
        return;
    if (button == 1)
        m_mouseDown = true;
    handleMouseMove(button, shift, x, y);
}

void MyButton::mouseMoveEvent(QMouseEvent* event)
{
    handleMouseMove(buttonCode(event->buttons()), shiftCode(event->modifiers()),
                    float(event->position().x()), float(event->position().y()));
}

void MyButton::handleMouseMove(int button, int shift, float x, float y)
{
    m_afterModal = false;
    m_modalInputTime = 0;
    if (m_spaceDown)
        return; // the space bar owns the button until it is released
    QPointer<MyButton> self(this);
    emit MouseMove(button, shift, x, y);
    if (!self)
        return;
    m_captured = true;
    const bool in = inside(x, y);
    if (in && m_mouseDown) {
        if (m_curState != StatePressed)
            drawButton(StatePressed);
    } else if (in) {
        if (m_curState != StateHover) {
            emit MouseHover();
            if (!self)
                return;
            drawButton(StateHover);
        }
    } else if (m_mouseDown) {
        emit MouseHover();
        if (!self)
            return;
        drawButton(StateHover);
    } else {
        leaveHover();
    }
}

// The first move outside with no button held: MouseOut and release.
void MyButton::leaveHover()
{
    m_captured = false;
    QPointer<MyButton> self(this);
    emit MouseOut();
    if (!self)
        return;
    drawButton(m_hasFocus ? StateFocused : StateNormal);
}

// Moves outside the button reach it only while a mouse button is held, so the
// pointer leaving with no button held is the first move outside.
void MyButton::leaveEvent(QEvent*)
{
    if (m_captured && !m_mouseDown && !m_spaceDown)
        leaveHover();
}

void MyButton::mouseReleaseEvent(QMouseEvent* event)
{
    QPointer<MyButton> self(this);
    m_mouseDown = false;
    drawButton(StateNormal);
    int button = buttonCode(event->button());
    int shift = shiftCode(event->modifiers());
    float x = float(event->position().x());
    float y = float(event->position().y());
    emit MouseUp(button, shift, x, y);
    if (!self || button != 1)
        return;
    if (inside(x, y)) {
        const int modals = m_modalsSeen;
        click();
        if (!self)
            return;
        if (m_modalsSeen != modals) {
            showLiveState();
            return;
        }
    }
    drawButton(StateFocused);
}

void MyButton::mouseDoubleClickEvent(QMouseEvent* event)
{
    const bool stale = isStale(event);
    m_modalInputTime = 0;
    if (stale) {
        showLiveState();
        return;
    }
    // Only the look; the release that follows raises the second Click.
    drawButton(StatePressed);
}

// ---------------------------------------------------------------------------

MyButton* makeCommandButton(QWidget* parent, const QString& objectName, const QString& text,
                            const QRect& geometry, const QColor& textColor)
{
    auto* button = new MyButton(parent);
    button->setObjectName(objectName);
    button->setText(text);
    button->setGeometry(geometry);
    button->setTextColorEnabled(textColor);
    button->setTextColorDisabled(textColor);
    button->setTextColorDisabled2(textColor);
    button->setFont(QFont(QStringLiteral("宋体"), 9));
    button->setSkinPictureName(QStringLiteral("MyButtonDefSkin"));
    return button;
}

QLabel* createDefaultSkinPicture(QWidget* window, const QRect& geometry)
{
    auto* skin = new SkinPictureBox(window);
    skin->setObjectName(QStringLiteral("MyButtonDefSkin"));
    skin->setPicture(assetPixmap(QStringLiteral("button_skin.png")));
    skin->setGeometry(geometry);
    skin->hide();
    return skin;
}

} // namespace norvessa
