// The property surface the rest of the program uses, named as the classic
// control named it (SizeCW, FillWithColor, MousePointer, TextAlign, ...), and
// its methods GetRgb and TxtFix.

#include "my_button.h"

#include <QApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QPalette>

namespace norvessa {

namespace {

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

} // namespace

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

} // namespace norvessa
