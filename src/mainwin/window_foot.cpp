/*
 * Keeps a strip of text lines at the foot of the window and breaks each line to fit the width.
 * addLine creates a hidden label and watches its size; setLine stores the whole text on the label
 * as a property, and breakLine derives the displayed rows from that property. Because the whole
 * text is kept, each change of width can break it afresh. The strip itself is shown or hidden by
 * setLine, from the stored texts of its labels.
 */
#include "window_foot.h"

#include <QEvent>
#include <QLabel>
#include <QResizeEvent>
#include <QStringList>
#include <QVBoxLayout>

#include "widgets/fonts.h"

namespace norvessa {

namespace {

// Name of the label property holding the unbroken text. The label's own text may contain row
// breaks with separators dropped, so it cannot serve as the source for a new break.
const char WholeText[] = "wholeText";
const QString PartSeparator = QStringLiteral(" · ");
// The strip's own margins (2 on each side) and the lines' (4).
constexpr int LineMargins = 12;

} // namespace

WindowFoot::WindowFoot(QWidget* parent) : QStatusBar(parent)
{
    setObjectName(QStringLiteral("windowFoot"));
    setSizeGripEnabled(false);
    setFont(QFont(windowFontFamily(), 9));
    // The client area's white, the credits' blue.
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    pal.setColor(QPalette::WindowText, QColor(0, 0, 255));
    setPalette(pal);
    // Without this the white set in the palette might not be painted behind the lines.
    setAutoFillBackground(true);
    m_lines = new QWidget(this);
    m_layout = new QVBoxLayout(m_lines);
    // The left and right 4 are counted in LineMargins: 2 × (2 + 4) = 12. Changing them here means
    // changing it there.
    m_layout->setContentsMargins(4, 0, 4, 1); // LineMargins
    m_layout->setSpacing(1);
    addWidget(m_lines, 1);
    hide();
}

QLabel* WindowFoot::addLine(const QString& objectName)
{
    auto* line = new QLabel(m_lines);
    line->setObjectName(objectName);
    // The window's width decides the line's, never the other way round.
    line->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // Text is shown literally, so characters that look like markup are not interpreted.
    line->setTextFormat(Qt::PlainText);
    line->setTextInteractionFlags(Qt::TextSelectableByMouse);
    line->hide();
    // Routes the label's resize events to eventFilter, which breaks the text again.
    line->installEventFilter(this);
    m_layout->addWidget(line);
    return line;
}

void WindowFoot::setLine(QLabel* line, const QString& text)
{
    // Has to precede breakLine, which reads the text back from this property.
    line->setProperty(WholeText, text);
    line->setAccessibleName(text);
    breakLine(line);
    line->setVisible(!text.isEmpty());
    bool any = false;
    // Asks for stored text rather than visibility, since a label inside a hidden strip never
    // counts as visible and the strip would then stay hidden.
    for (const QLabel* l : m_lines->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
        any = any || !l->property(WholeText).toString().isEmpty();
    setVisible(any);
}

bool WindowFoot::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize) {
        auto* resized = static_cast<QResizeEvent*>(event);
        // Breaking into rows changes a label's height, which causes another resize; reacting to
        // width alone keeps that from repeating the work. The cast relies on addLine installing
        // this filter on labels only.
        if (resized->size().width() != resized->oldSize().width())
            breakLine(static_cast<QLabel*>(watched));
    }
    return QStatusBar::eventFilter(watched, event);
}

// Fills rows greedily, part by part. With 100 pixels of room, parts of 40 each and a separator of
// 10, "A · B" takes 90 and fits, while adding C would take 140, so the rows are "A · B" and "C".
void WindowFoot::breakLine(QLabel* line) const
{
    const QString text = line->property(WholeText).toString();
    // A strip not shown yet has not laid its lines out: their width will be
    // the window's less the strip's and the lines' margins.
    const int room = isHidden() ? window()->width() - LineMargins : line->contentsRect().width();
    // With no usable width yet, the text stays on one row until a resize brings a real one.
    if (room <= 0 || line->fontMetrics().horizontalAdvance(text) <= room) {
        line->setText(text);
        return;
    }
    QStringList rows;
    QString row;
    for (const QString& part : text.split(PartSeparator)) {
        const QString longer = row.isEmpty() ? part : row + PartSeparator + part;
        // The test for an empty row lets a single part wider than the room stand alone, uncut and
        // without a blank row before it.
        if (!row.isEmpty() && line->fontMetrics().horizontalAdvance(longer) > room) {
            rows << row;
            row = part;
        } else {
            row = longer;
        }
    }
    // The loop stores a row only when the next part overflows it, so the last one is still pending
    // here.
    rows << row;
    line->setText(rows.join(QLatin1Char('\n')));
}

} // namespace norvessa
