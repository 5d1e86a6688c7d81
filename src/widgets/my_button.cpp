// Placeholder button; replaced by the skinned MyButton.
#include "my_button.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace norvessa {

MyButton::MyButton(QWidget* parent) : QWidget(parent) { setFocusPolicy(Qt::StrongFocus); }

void MyButton::setText(const QString& text)
{
    m_text = text;
    update();
}

void MyButton::setTextColorEnabled(const QColor& color) { m_textColorEnabled = color; }
void MyButton::setTextColorDisabled(const QColor& color) { m_textColorDisabled = color; }
void MyButton::setTextColorDisabled2(const QColor& color) { m_textColorDisabled2 = color; }
void MyButton::setSkinPictureName(const QString& name) { m_skinPictureName = name; }

void MyButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().button());
    p.setPen(m_textColorEnabled);
    p.drawText(rect(), Qt::AlignCenter, QString(m_text).remove(QLatin1Char('&')));
}

void MyButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit Click();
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
    button->setFont(QFont(QStringLiteral("宋体"), 9));
    button->setSkinPictureName(QStringLiteral("MyButtonDefSkin"));
    return button;
}

QLabel* createDefaultSkinPicture(QWidget* window, const QRect& geometry)
{
    auto* skin = new QLabel(window);
    skin->setObjectName(QStringLiteral("MyButtonDefSkin"));
    skin->setGeometry(geometry);
    skin->hide();
    return skin;
}

} // namespace norvessa
