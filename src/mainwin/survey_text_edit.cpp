#include "survey_text_edit.h"

#include <QKeyEvent>
#include <QTextCursor>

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

QString toCrLf(const QString& plainText)
{
    QString text = plainText;
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return text;
}

QString fromCrLf(const QString& crLfText)
{
    QString text = crLfText;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return text;
}

SurveyTextEdit::SurveyTextEdit(QWidget* parent) : QPlainTextEdit(parent)
{
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab moves on to the next box, as in any form, instead of typing a tab.
    setTabChangesFocus(true);
}

int SurveyTextEdit::caretPositionCrLf() const
{
    const int position = textCursor().position();
    // Every line break before the caret (block or line separator) is one
    // character in the document and two (CR LF) in the survey text.
    const QString before = toPlainText().left(position);
    return position + static_cast<int>(before.count(QLatin1Char('\n')));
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

} // namespace norvessa
