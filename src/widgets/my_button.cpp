// MyButton made: its construction, its caption and access key, and the
// command button as the windows place it.

#include "my_button.h"

#include "fonts.h"

#include <QKeySequence>

namespace norvessa {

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

QString MyButton::displayText(const QString& text, int* mnemonicPos)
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
    button->setFont(QFont(windowFontFamily(), 9));
    button->setSkinPictureName(QStringLiteral("MyButtonDefSkin"));
    return button;
}

} // namespace norvessa
