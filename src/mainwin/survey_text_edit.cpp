#include "survey_text_edit.h"

#include <algorithm>

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "engine/survey_line_rules.h"
#include "engine/survey_text_normalise.h"
#include "widgets/program_dialogs.h"

namespace norvessa {

bool surveyKeyTextAllowed(const QString& text)
{
    static const QString allowed = QStringLiteral("0123456789.,");
    for (const QChar c : text) {
        const ushort code = c.unicode();
        if (code < 27 || code == 127 || code >= 128)
            continue;
        if (!allowed.contains(c))
            return false;
    }
    return true;
}

CaretLineColumn caretLineColumn(const QString& textCrLf, int caret)
{
    CaretLineColumn result;
    if (caret <= 0)
        return result;
    QStringView s = QStringView(textCrLf).left(caret);
    const QLatin1String crLf("\r\n");
    for (;;) {
        const qsizetype at = s.indexOf(crLf);
        if (at < 0) {
            result.column = static_cast<int>(s.size()) + 1;
            return result;
        }
        s = s.mid(at + 2);
        ++result.line;
    }
}

// QString::replace() moves the tail of the text for every chunk of matches,
// which grows faster than the text does; these copy each character once.
QString toCrLf(const QString& plainText)
{
    const qsizetype breaks = plainText.count(QLatin1Char('\n'));
    if (breaks == 0)
        return plainText;
    QString text(plainText.size() + breaks, Qt::Uninitialized);
    QChar* out = text.data();
    for (const QChar c : plainText) {
        if (c == QLatin1Char('\n'))
            *out++ = QLatin1Char('\r');
        *out++ = c;
    }
    return text;
}

std::string toCrLfUtf8(QString plainText)
{
    std::string text = plainText.toStdString();
    plainText = QString();
    // A LF byte in UTF-8 is a LF and nothing else, so a CR before each is the
    // text the UTF-16 with CR LF breaks encodes to.
    const auto breaks = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
    if (breaks == 0)
        return text;
    std::size_t src = text.size();
    text.resize(src + breaks);
    // From the end, so every byte is read before its place is written.
    std::size_t dst = text.size();
    while (src > 0) {
        const char c = text[--src];
        text[--dst] = c;
        if (c == '\n')
            text[--dst] = '\r';
    }
    return text;
}

QString fromCrLf(const QString& crLfText)
{
    QString text(crLfText.size(), Qt::Uninitialized);
    QChar* out = text.data();
    const qsizetype size = crLfText.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = crLfText.at(i);
        if (c == QLatin1Char('\r') && i + 1 < size && crLfText.at(i + 1) == QLatin1Char('\n'))
            continue; // the LF that follows stands for the pair
        *out++ = c;
    }
    text.truncate(out - text.constData());
    return text;
}

namespace {

// The typed text as the box takes it (format characters dropped, full-width
// signs as ASCII); `text` itself when it needs no change.
QString typedAsAscii(const QString& text)
{
    bool plain = true;
    for (const QChar c : text)
        plain = plain && c.unicode() < 128;
    if (plain)
        return text;
    return QString::fromStdString(typedSurveyText(text.toStdString()));
}

// The line of the box that an insertion at the cursor joins: the characters
// of the selection's first line before it, and of its last line after it
// (a block may hold line separators, each a line break of the survey text).
QString lineBeforeSelection(const QTextCursor& cursor)
{
    QTextCursor start(cursor);
    start.setPosition(cursor.selectionStart());
    const QString before = start.block().text().left(start.positionInBlock());
    return before.mid(before.lastIndexOf(QChar::LineSeparator) + 1);
}

QString lineAfterSelection(const QTextCursor& cursor)
{
    QTextCursor end(cursor);
    end.setPosition(cursor.selectionEnd());
    const QString after = end.block().text().mid(end.positionInBlock());
    const qsizetype separator = after.indexOf(QChar::LineSeparator);
    return separator < 0 ? after : after.left(separator);
}

} // namespace

SurveyTextEdit::SurveyTextEdit(QWidget* parent) : QPlainTextEdit(parent)
{
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab moves on to the next box, as in any form, instead of typing a tab.
    setTabChangesFocus(true);
    // The document reports contentsChange() before contentsChanged(), from
    // which textChanged() comes, so the indicators see the flag up to date.
    connect(document(), &QTextDocument::contentsChange, this, &SurveyTextEdit::noteChangedText);
}

int SurveyTextEdit::caretPositionCrLf() const
{
    // Every line break before the caret (block or line separator) is one
    // character in the document and two (CR LF) in the survey text.
    return textCursor().position() + caretLineAndColumn().line - 1;
}

CaretLineColumn SurveyTextEdit::caretLineAndColumn() const
{
    // The document cannot hold a CR (inserting one, alone or before an LF,
    // starts a new block), so the only CR LF pairs of the survey text are its
    // block breaks and line separators, and every other character counts one.
    const QTextCursor cursor = textCursor();
    const QTextBlock block = cursor.block();
    const QString before = block.text().left(cursor.positionInBlock());
    const qsizetype lastSeparator = before.lastIndexOf(QChar::LineSeparator);
    CaretLineColumn at;
    at.line = block.blockNumber() + 1 + lineSeparatorsInBlocksBefore(block);
    if (lastSeparator >= 0)
        at.line += static_cast<int>(before.count(QChar::LineSeparator));
    at.column = static_cast<int>(before.size() - (lastSeparator + 1)) + 1;
    return at;
}

int SurveyTextEdit::lineSeparatorsInBlocksBefore(const QTextBlock& block) const
{
    if (!m_mayHoldLineSeparators)
        return 0;
    int count = 0;
    for (QTextBlock b = document()->firstBlock(); b.isValid() && b != block; b = b.next())
        count += static_cast<int>(b.text().count(QChar::LineSeparator));
    return count;
}

void SurveyTextEdit::noteChangedText(int position, int /*removed*/, int added)
{
    const QTextDocument* doc = document();
    const int length = doc->characterCount() - 1; // without the closing separator
    // The reported range may reach past the end (the closing separator).
    const int end = qMin(position + qMax(added, 0), length);
    // An insertion of a text already looked at needs no search unless it may
    // have replaced the last separators (the reported range can be wider than
    // the insertion, so only a search of the document can tell).
    if (m_insertingSeparators == 1 || (m_insertingSeparators == 0 && !m_mayHoldLineSeparators)) {
        m_mayHoldLineSeparators = m_mayHoldLineSeparators || m_insertingSeparators == 1;
        return;
    }
    bool found = false;
    if (end - position == 1) {
        found = doc->characterAt(position) == QChar::LineSeparator;
    } else if (end > position) {
        QTextCursor range(const_cast<QTextDocument*>(doc));
        range.setPosition(position);
        range.setPosition(end, QTextCursor::KeepAnchor);
        found = range.selectedText().contains(QChar::LineSeparator);
    }
    if (position <= 0 && end >= length)
        m_mayHoldLineSeparators = found; // the whole text is new
    else if (found)
        m_mayHoldLineSeparators = true;
}

namespace {

// Sets the insertion note for the length of one insertion.
class InsertionNote {
public:
    InsertionNote(int& note, const QString& text) : m_note(note)
    {
        m_note = text.contains(QChar::LineSeparator) ? 1 : 0;
    }
    ~InsertionNote() { m_note = -1; }
    InsertionNote(const InsertionNote&) = delete;
    InsertionNote& operator=(const InsertionNote&) = delete;

private:
    int& m_note;
};

} // namespace

void SurveyTextEdit::setSurveyText(const QString& crLfText)
{
    const QString text = fromCrLf(crLfText);
    const InsertionNote note(m_insertingSeparators, text);
    setPlainText(text);
}

void SurveyTextEdit::keyPressEvent(QKeyEvent* event)
{
    emit caretQueried();
    // A key held with Ctrl is a shortcut (copy, paste, undo, select all) and
    // types nothing, whatever text the platform attaches to it.
    const bool shortcut = event->modifiers().testFlag(Qt::ControlModifier);
    if (!shortcut && !surveyKeyTextAllowed(event->text())) {
        event->accept(); // swallowed: the character is not part of a survey line
        return;
    }
    const QString typed = shortcut ? event->text() : typedAsAscii(event->text());
    if (typed != event->text()) {
        if (typed.isEmpty()) {
            event->accept(); // only invisible format characters: nothing to type
            return;
        }
        QKeyEvent ascii(event->type(), event->key(), event->modifiers(), event->nativeScanCode(),
                        event->nativeVirtualKey(), event->nativeModifiers(), typed,
                        event->isAutoRepeat(), event->count());
        QPlainTextEdit::keyPressEvent(&ascii);
        event->setAccepted(ascii.isAccepted());
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void SurveyTextEdit::keyReleaseEvent(QKeyEvent* event)
{
    QPlainTextEdit::keyReleaseEvent(event);
    emit caretQueried();
}

void SurveyTextEdit::mouseReleaseEvent(QMouseEvent* event)
{
    QPlainTextEdit::mouseReleaseEvent(event);
    emit caretQueried();
}

void SurveyTextEdit::inputMethodEvent(QInputMethodEvent* event)
{
    const QString committed = typedAsAscii(event->commitString());
    if (committed == event->commitString()) {
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    // The attributes belong to the preedit text, which stays as it is.
    QInputMethodEvent ascii(event->preeditString(), event->attributes());
    ascii.setCommitString(committed, event->replacementStart(), event->replacementLength());
    QPlainTextEdit::inputMethodEvent(&ascii);
    event->setAccepted(ascii.isAccepted());
}

bool SurveyTextEdit::canInsertFromMimeData(const QMimeData* source) const
{
    return source && source->hasText() && !source->text().isEmpty();
}

void SurveyTextEdit::insertFromMimeData(const QMimeData* source)
{
    if (!source || !source->hasText())
        return;
    const QString text = QString::fromStdString(pastedSurveyText(source->text().toStdString()));
    // The first pasted line continues the line at the caret and the last one
    // runs on into the rest of it: those are the lines the box would get.
    const QTextCursor cursor = textCursor();
    const QString joined = lineBeforeSelection(cursor) + text + lineAfterSelection(cursor);
    if (const std::size_t tooLong = firstOverlongLine(joined.toStdString())) {
        showProgramMessage(window(), QStringLiteral("粘贴的第%1行太长").arg(tooLong));
        return;
    }
    QMimeData survey;
    survey.setText(text);
    const InsertionNote note(m_insertingSeparators, text);
    QPlainTextEdit::insertFromMimeData(&survey);
}

} // namespace norvessa
