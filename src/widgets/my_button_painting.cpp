// The painting of a state: the skin frame stretched over the button, then
// the caption and picture, the focus rectangle; plain without a skin.

#include "my_button.h"

#include <algorithm>

#include <QBitmap>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QTextLayout>

namespace norvessa {

namespace {

constexpr QRgb SkinKey = 0xFFFF00FF; // magenta: transparent in the skin corners

// A rectangle from two corner points, right and bottom exclusive, put in order.
QRect orderedRect(int x1, int y1, int x2, int y2)
{
    return QRect(QPoint(std::min(x1, x2), std::min(y1, y2)),
                 QPoint(std::max(x1, x2) - 1, std::max(y1, y2) - 1));
}

} // namespace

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

} // namespace norvessa
