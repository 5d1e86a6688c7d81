#include "caret_indicator.h"

#include <QEvent>
#include <QPainter>
#include <QTextLayout>

namespace norvessa {

namespace {

// The ten digits and one more, so the last digit's advance is known too.
const QString DigitRun = QStringLiteral("01234567890");

} // namespace

CaretIndicator::CaretIndicator(const QString& caption, QWidget* parent)
    : QLabel(parent), m_caption(caption)
{}

void CaretIndicator::setNumber(int number)
{
    // Asked several times around each key, mostly for the number shown.
    if (!m_numberText.isEmpty() && number == m_number && text() == m_numberText)
        return;
    m_number = number;
    m_numberText = m_caption + QString::number(number);
    setText(m_numberText);
}

void CaretIndicator::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange ||
        event->type() == QEvent::LayoutDirectionChange)
        m_glyphsReady = false;
    QLabel::changeEvent(event);
}

// Lays out the caption and the digits as one line, the way QPainter::drawText
// lays out the label's text, and keeps the glyphs. Usable only when every
// digit comes from one font and stands right after the caption.
bool CaretIndicator::prepareGlyphs()
{
    if (m_glyphsReady)
        return m_glyphsUsable;
    m_glyphsReady = true;
    m_glyphsUsable = false;
    m_captionRuns.clear();

    const QString text = m_caption + DigitRun;
    QTextLayout layout(text, font());
    QTextOption option;
    option.setTextDirection(Qt::LeftToRight);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (!line.isValid())
        return false;
    line.setLineWidth(1e6);
    line.setPosition(QPointF(0, 0));
    layout.endLayout();
    if (layout.lineCount() != 1)
        return false;
    m_lineHeight = line.height();

    m_captionRuns = layout.glyphRuns(0, static_cast<int>(m_caption.size()));
    qreal digitX[11] = {};
    for (int i = 0; i < DigitRun.size(); ++i) {
        const QList<QGlyphRun> runs = layout.glyphRuns(static_cast<int>(m_caption.size()) + i, 1);
        if (runs.size() != 1 || runs.front().glyphIndexes().size() != 1)
            return false;
        const QGlyphRun& run = runs.front();
        if (i == 0) {
            m_digitFont = run.rawFont();
            m_firstDigit = run.positions().front();
        } else if (run.rawFont() != m_digitFont ||
                   run.positions().front().y() != m_firstDigit.y()) {
            return false;
        }
        digitX[i] = run.positions().front().x();
        if (i < 10)
            m_digitGlyphs[i] = run.glyphIndexes().front();
    }
    for (int i = 0; i < 10; ++i)
        m_digitAdvances[i] = digitX[i + 1] - digitX[i];
    m_glyphsUsable = true;
    return true;
}

// Draws the frame, the caption and the number as QLabel draws a plain box
// frame one pixel wide and left-aligned, vertically centred text.
bool CaretIndicator::paintFromGlyphs()
{
    if (frameStyle() != (QFrame::Box | QFrame::Plain) || lineWidth() != 1 || midLineWidth() != 0 ||
        margin() != 0 || indent() >= 0 || !isEnabled() ||
        alignment() != (Qt::AlignLeft | Qt::AlignVCenter) || layoutDirection() != Qt::LeftToRight ||
        !text().startsWith(m_caption))
        return false;
    const QStringView digits = QStringView(text()).mid(m_caption.size());
    if (digits.isEmpty() || digits.size() > 10)
        return false;
    for (const QChar c : digits)
        if (c < u'0' || c > u'9')
            return false;
    if (!prepareGlyphs())
        return false;

    QPainter painter(this);
    const QColor frameColor = palette().color(QPalette::WindowText);
    const QRect r = frameRect();
    painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), frameColor);
    painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), frameColor);
    painter.fillRect(QRect(r.left(), r.top() + 1, 1, r.height() - 2), frameColor);
    painter.fillRect(QRect(r.right(), r.top() + 1, 1, r.height() - 2), frameColor);

    // The text rectangle QLabel hands to the style: the contents less the
    // indent a framed label takes, half an "x".
    QRect textRect = contentsRect();
    textRect.setLeft(textRect.left() + fontMetrics().horizontalAdvance(u'x') / 2);
    const QPointF origin(textRect.x(), textRect.y() + (textRect.height() - m_lineHeight) / 2);

    painter.setPen(palette().color(foregroundRole()));
    for (const QGlyphRun& run : m_captionRuns)
        painter.drawGlyphRun(origin, run);

    QVector<quint32> glyphs;
    QVector<QPointF> positions;
    glyphs.reserve(digits.size());
    positions.reserve(digits.size());
    QPointF at = m_firstDigit;
    for (const QChar c : digits) {
        const int d = c.unicode() - u'0';
        glyphs.append(m_digitGlyphs[d]);
        positions.append(at);
        at.rx() += m_digitAdvances[d];
    }
    QGlyphRun number;
    number.setRawFont(m_digitFont);
    number.setGlyphIndexes(glyphs);
    number.setPositions(positions);
    painter.drawGlyphRun(origin, number);
    return true;
}

void CaretIndicator::paintEvent(QPaintEvent* event)
{
    if (!paintFromGlyphs())
        QLabel::paintEvent(event);
}

} // namespace norvessa
