// The five states and what moves the button between them: mouse, keyboard,
// focus, enabling, and modal windows opened by a click.

#include "my_button.h"

#include <QApplication>
#include <QCursor>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>

namespace norvessa {

namespace {

// Mouse buttons and modifier keys as the button's events report them.
int buttonCode(Qt::MouseButtons buttons)
{
    int code = 0;
    if (buttons & Qt::LeftButton)
        code |= 1;
    if (buttons & Qt::RightButton)
        code |= 2;
    if (buttons & Qt::MiddleButton)
        code |= 4;
    return code;
}

int shiftCode(Qt::KeyboardModifiers modifiers)
{
    int code = 0;
    if (modifiers & Qt::ShiftModifier)
        code |= 1;
    if (modifiers & Qt::ControlModifier)
        code |= 2;
    if (modifiers & Qt::AltModifier)
        code |= 4;
    return code;
}

// Qt key to the classic virtual key code (letters upper case, digits, space 32,
// Enter 13, and the common editing and function keys); 0 for the rest.
int keyCode(int key)
{
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return key;
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return 112 + (key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Space:
        return 32;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return 9;
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Shift:
        return 16;
    case Qt::Key_Control:
        return 17;
    case Qt::Key_Alt:
        return 18;
    case Qt::Key_PageUp:
        return 33;
    case Qt::Key_PageDown:
        return 34;
    case Qt::Key_End:
        return 35;
    case Qt::Key_Home:
        return 36;
    case Qt::Key_Left:
        return 37;
    case Qt::Key_Up:
        return 38;
    case Qt::Key_Right:
        return 39;
    case Qt::Key_Down:
        return 40;
    case Qt::Key_Insert:
        return 45;
    case Qt::Key_Delete:
        return 46;
    default:
        return 0;
    }
}

} // namespace

bool MyButton::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::WindowBlocked:
        // A modal window took over: the releases of keys and buttons held
        // now go to it. Its input is watched, so a press delivered late (a
        // press whose focus change opened the window) is known as stale.
        m_mouseDown = false;
        m_spaceDown = false;
        m_captured = false;
        ++m_modalsSeen;
        qApp->installEventFilter(this);
        break;
    case QEvent::WindowUnblocked:
        qApp->removeEventFilter(this);
        m_afterModal = true;
        showLiveState();
        break;
    default:
        break;
    }
    if (event->type() == QEvent::Shortcut) {
        // The access key only moves the focus; it does not click (a push
        // button would).
        setFocus(Qt::ShortcutFocusReason);
        return true;
    }
    return QAbstractButton::event(event);
}

bool MyButton::eventFilter(QObject* watched, QEvent* event)
{
    // Installed on the application only while the button's window is blocked:
    // the latest mouse release another window took. Mouse events share one
    // clock, so a press stamped before it was released there.
    if (event->type() == QEvent::MouseButtonRelease)
        m_modalInputTime =
            qMax(m_modalInputTime, quint64(static_cast<QMouseEvent*>(event)->timestamp()));
    return QAbstractButton::eventFilter(watched, event);
}

bool MyButton::pointerOver() const
{
    if (!isVisible() || !isEnabled())
        return false;
    return QApplication::widgetAt(QCursor::pos()) == this;
}

void MyButton::showLiveState()
{
    m_mouseDown = false;
    m_spaceDown = false;
    if (!isEnabled()) {
        drawButton(StateDisabled);
        return;
    }
    m_captured = pointerOver();
    if (m_captured && !m_disableHover)
        drawButton(StateHover);
    else
        drawButton(m_hasFocus ? StateFocused : StateNormal);
}

bool MyButton::isStale(const QMouseEvent* event) const
{
    return m_modalInputTime != 0 && event->timestamp() <= m_modalInputTime;
}

void MyButton::Refresh()
{
    if (m_curState < StateNormal || m_curState > StateDisabled)
        m_curState = StateNormal;
    drawButton(isEnabled() ? m_curState : int(StateDisabled));
}

void MyButton::drawButton(int state)
{
    if (m_disableHover && state == StateHover)
        return; // curState keeps its value
    m_curState = state;
    update();
}

void MyButton::resizeEvent(QResizeEvent*)
{
    Refresh();
}

void MyButton::showEvent(QShowEvent*)
{
    lookUpSkin(true);
}

void MyButton::hideEvent(QHideEvent*)
{
    // A hidden button sees no release: forget half-done presses.
    m_mouseDown = false;
    m_spaceDown = false;
    m_captured = false;
}

void MyButton::changeEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::EnabledChange:
        if (isEnabled()) {
            drawButton(StateNormal);
        } else {
            m_mouseDown = false;
            m_spaceDown = false;
            m_captured = false;
            drawButton(StateDisabled);
        }
        break;
    case QEvent::FontChange:
    case QEvent::PaletteChange:
        update();
        break;
    default:
        break;
    }
    QAbstractButton::changeEvent(event);
}

void MyButton::focusInEvent(QFocusEvent*)
{
    m_hasFocus = true;
    if (m_mouseDown)
        return;
    // The focus coming back when a modal window closes: the pointer may be
    // over the button, and the button shows that.
    if (m_afterModal && !m_disableHover && pointerOver())
        drawButton(StateHover);
    else
        drawButton(StateFocused);
}

void MyButton::focusOutEvent(QFocusEvent*)
{
    m_hasFocus = false;
    // The space bar's release goes elsewhere now; a kept flag would block
    // every later mouse move.
    m_spaceDown = false;
    drawButton(StateNormal);
}

void MyButton::keyPressEvent(QKeyEvent* event)
{
    m_afterModal = false;
    QPointer<MyButton> self(this);
    int code = keyCode(event->key());
    int shift = shiftCode(event->modifiers());
    emit KeyDown(code, shift);
    if (!self)
        return;
    if (code == 32) {
        m_spaceDown = true;
        drawButton(StatePressed);
    } else {
        m_spaceDown = false;
        drawButton(StateFocused);
    }
    const QString typed = event->text();
    if (!typed.isEmpty()) {
        int ascii = typed.at(0).unicode(); // Enter types CR (13)
        emit KeyPress(ascii);
        if (!self)
            return;
        if (ascii == 13) {
            m_captured = false;
            const int modals = m_modalsSeen;
            click();
            if (!self)
                return;
            if (m_modalsSeen != modals)
                showLiveState();
        }
    }
    // Keys the button uses are taken; the rest go on to the window (Escape
    // closes a dialog).
    const int key = event->key();
    event->setAccepted(key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter);
}

void MyButton::keyReleaseEvent(QKeyEvent* event)
{
    // A held key repeats presses only; its one release comes at the end.
    if (event->isAutoRepeat()) {
        event->ignore();
        return;
    }
    QPointer<MyButton> self(this);
    int code = keyCode(event->key());
    int shift = shiftCode(event->modifiers());
    emit KeyUp(code, shift);
    if (!self)
        return;
    if (code == 32 && m_spaceDown && m_curState == StatePressed) {
        m_spaceDown = false;
        drawButton(StateNormal);
        m_captured = false;
        const int modals = m_modalsSeen;
        click();
        if (!self)
            return;
        if (m_modalsSeen != modals)
            showLiveState();
        else
            drawButton(StateFocused);
    }
    event->setAccepted(event->key() == Qt::Key_Space);
}

bool MyButton::inside(float x, float y) const
{
    return x >= 0 && x <= width() && y >= 0 && y <= height();
}

void MyButton::mousePressEvent(QMouseEvent* event)
{
    m_afterModal = false;
    const bool stale = isStale(event);
    // A stale press comes at once after the modal window; later input needs
    // no comparing (nor can a clock that wrapped around mistake it).
    m_modalInputTime = 0;
    if (stale) {
        // Pressed before a modal window opened (the focus change of this very
        // press opened it); the release went to that window.
        showLiveState();
        return;
    }
    QPointer<MyButton> self(this);
    int button = buttonCode(event->button());
    int shift = shiftCode(event->modifiers());
    float x = float(event->position().x());
    float y = float(event->position().y());
    emit MouseDown(button, shift, x, y);
    if (!self)
        return;
    if (button == 1)
        m_mouseDown = true;
    handleMouseMove(button, shift, x, y);
}

void MyButton::mouseMoveEvent(QMouseEvent* event)
{
    handleMouseMove(buttonCode(event->buttons()), shiftCode(event->modifiers()),
                    float(event->position().x()), float(event->position().y()));
}

void MyButton::handleMouseMove(int button, int shift, float x, float y)
{
    m_afterModal = false;
    m_modalInputTime = 0;
    if (m_spaceDown)
        return; // the space bar owns the button until it is released
    QPointer<MyButton> self(this);
    emit MouseMove(button, shift, x, y);
    if (!self)
        return;
    m_captured = true;
    const bool in = inside(x, y);
    if (in && m_mouseDown) {
        if (m_curState != StatePressed)
            drawButton(StatePressed);
    } else if (in) {
        if (m_curState != StateHover) {
            emit MouseHover();
            if (!self)
                return;
            drawButton(StateHover);
        }
    } else if (m_mouseDown) {
        emit MouseHover();
        if (!self)
            return;
        drawButton(StateHover);
    } else {
        leaveHover();
    }
}

// The first move outside with no button held: MouseOut and release.
void MyButton::leaveHover()
{
    m_captured = false;
    QPointer<MyButton> self(this);
    emit MouseOut();
    if (!self)
        return;
    drawButton(m_hasFocus ? StateFocused : StateNormal);
}

// Moves outside the button reach it only while a mouse button is held, so the
// pointer leaving with no button held is the first move outside.
void MyButton::leaveEvent(QEvent*)
{
    if (m_captured && !m_mouseDown && !m_spaceDown)
        leaveHover();
}

void MyButton::mouseReleaseEvent(QMouseEvent* event)
{
    QPointer<MyButton> self(this);
    m_mouseDown = false;
    drawButton(StateNormal);
    int button = buttonCode(event->button());
    int shift = shiftCode(event->modifiers());
    float x = float(event->position().x());
    float y = float(event->position().y());
    emit MouseUp(button, shift, x, y);
    if (!self || button != 1)
        return;
    if (inside(x, y)) {
        const int modals = m_modalsSeen;
        click();
        if (!self)
            return;
        if (m_modalsSeen != modals) {
            showLiveState();
            return;
        }
    }
    drawButton(StateFocused);
}

void MyButton::mouseDoubleClickEvent(QMouseEvent* event)
{
    const bool stale = isStale(event);
    m_modalInputTime = 0;
    if (stale) {
        showLiveState();
        return;
    }
    // Only the look; the release that follows raises the second Click.
    drawButton(StatePressed);
}

} // namespace norvessa
