#pragma once

// The survey box of the main window: a plain-text box whose keyboard filter
// lets through only what a survey line is made of, and which asks for the
// caret indicators to be refreshed around every key and click.

#include <QPlainTextEdit>
#include <QString>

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

// Text of a plain-text box with its line breaks as CR LF, and back.
QString toCrLf(const QString& plainText);
QString fromCrLf(const QString& crLfText);

class SurveyTextEdit final : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit SurveyTextEdit(QWidget* parent = nullptr);

    // The caret position counted with CR LF breaks (each break two characters).
    int caretPositionCrLf() const;

signals:
    // Emitted on each key press before the key is handled, after each key
    // release and after each mouse click.
    void caretQueried();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

} // namespace norvessa
