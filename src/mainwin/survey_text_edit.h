#pragma once

// The survey box of the main window: a plain-text box whose keyboard filter
// lets through only what a survey line is made of, and which asks for the
// caret indicators to be refreshed around every key and click. Full-width
// digits, "，" and "．" typed or pasted arrive as their ASCII forms, invisible
// format characters are dropped, and rows pasted from a spreadsheet arrive as
// comma-separated lines (engine/survey_text_normalise.h), so the box shows
// exactly the text that is computed and saved. A paste that would make a line
// longer than the box can lay out is refused with "粘贴的第N行太长".
//
// The caret's line and column are read off the document's blocks, never off
// a copy of the whole text, so they stay cheap in a box of a million lines.

#include <QPlainTextEdit>
#include <QString>
#include <string>

class QInputMethodEvent;
class QMimeData;
class QTextBlock;

namespace norvessa {

// Whether a typed character text passes the survey box's filter: control
// characters (below code 27: Backspace, Enter, Tab, the clipboard shortcuts),
// Delete and every non-ASCII character (Chinese text, full-width signs) pass;
// printable ASCII passes only when it is one of "0123456789.,".
bool surveyKeyTextAllowed(const QString& text);

// Line and column of the caret as the indicators show them, counted on text
// whose line breaks are CR LF: `caret` characters of `textCrLf` stand before
// the caret; line is one more than the CR LF pairs among them, column one more
// than the characters after the last pair.
struct CaretLineColumn {
    int line = 1;
    int column = 1;
};
CaretLineColumn caretLineColumn(const QString& textCrLf, int caret);

// Text of a plain-text box with its line breaks as CR LF, and back; both in
// one pass over the text.
QString toCrLf(const QString& plainText);
QString fromCrLf(const QString& crLfText);

// toCrLf(plainText).toStdString(), the bytes the computation reads, without
// the second UTF-16 copy: the text is encoded once, its own UTF-16 is let go
// and the breaks are widened in the UTF-8.
std::string toCrLfUtf8(QString plainText);

class SurveyTextEdit final : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit SurveyTextEdit(QWidget* parent = nullptr);

    // The caret position counted with CR LF breaks (each break two characters).
    int caretPositionCrLf() const;

    // What caretLineColumn() gives for toCrLf(toPlainText()) and
    // caretPositionCrLf(), worked out from the caret's block: its number, the
    // line separators (Shift+Enter) before the caret and the characters
    // between the last break and the caret.
    CaretLineColumn caretLineAndColumn() const;

    // Replaces the whole text with a text whose line breaks are CR LF, as a
    // well file holds it.
    void setSurveyText(const QString& crLfText);

signals:
    // Emitted on each key press before the key is handled, after each key
    // release and after each mouse click.
    void caretQueried();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    // Pasting, dropping and the middle-button paste all come here: plain text
    // only, brought into survey form first; nothing is inserted when a line
    // of the box would then hold more than MaxSurveyLineChars characters.
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    void noteChangedText(int position, int removed, int added);
    int lineSeparatorsInBlocksBefore(const QTextBlock& block) const;

    // Whether a line separator (U+2028, Shift+Enter) may stand somewhere in
    // the box: only then are the blocks before the caret searched for them.
    bool m_mayHoldLineSeparators = false;
    // While the box inserts a text it has already looked at: whether that
    // text holds a line separator (1) or not (0), so a big paste or well file
    // is not searched a second time in the document; -1 otherwise.
    int m_insertingSeparators = -1;
};

} // namespace norvessa
