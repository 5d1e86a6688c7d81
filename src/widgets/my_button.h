#pragma once

// MyButton: the skinned command button of every window.
//
// A self-drawn button. Its look comes from a skin strip of five equal frames
// (normal, focused, hover, pressed, disabled) held by a hidden picture box on
// the same window, found by name ("MyButtonDefSkin"). Each frame is stretched
// over the button by keeping its corners (SizeCW x SizeCH, magenta FF00FF
// transparent) and tiling its edges and middle. The button tracks mouse and
// keyboard itself and raises Click plus eight further events.
//
// It is a QAbstractButton, painted and driven by its own rules, so that Qt
// sees a push button: assistive technology gets the push-button role, the
// caption as the name and a press action (which clicks, as a real click
// does), and Click is QAbstractButton::clicked. The access key is the
// button's shortcut; using it only moves the focus to the button.
//
// Error mapping: the control never throws. Assigning something that is not a
// picture box to SkinPicture returns false, emits Error(5,
// "MyButton::SkinPicture") (5 = invalid argument) and keeps the skin. A
// painting failure (e.g. a zero-size source area in a tiling step) drops the
// skin for good; the button goes on drawing without it.
//
// Its code lies in one file per job:
//   my_button.cpp            construction, the caption and access key, makeCommandButton
//   my_button_properties.cpp the classic-named properties, GetRgb, TxtFix, the pointer
//   my_button_skin.cpp       the skin picture box: found by name, assigned, the default
//   my_button_states.cpp     the five states: mouse, keyboard, focus, modal windows
//   my_button_painting.cpp   painting a state: skin frame, caption, picture, focus

#include <QAbstractButton>
#include <QColor>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QWidget>

class QMouseEvent;
class QPainter;

namespace norvessa {

// The hidden picture box holding a skin strip. A QLabel so that any window
// can treat it as a plain label; it is never shown.
class SkinPictureBox : public QLabel {
    Q_OBJECT
public:
    explicit SkinPictureBox(QWidget* parent = nullptr);
    QPixmap picture() const { return m_picture; }
    void setPicture(const QPixmap& picture);

private:
    QPixmap m_picture;
};

class MyButton : public QAbstractButton {
    Q_OBJECT
public:
    // Visual states; each is also the frame number (1-based) in the skin strip.
    enum ButtonState {
        StateNormal = 1,
        StateFocused = 2,
        StateHover = 3,
        StatePressed = 4,
        StateDisabled = 5
    };

    // Error number raised for an invalid argument.
    static constexpr int ErrInvalidArgument = 5;

    explicit MyButton(QWidget* parent = nullptr);
    ~MyButton() override;

    // The state last asked for, 1 to 5; 0 before the first paint.
    int curState() const { return m_curState; }
    bool isMouseDown() const { return m_mouseDown; }
    bool isSpaceDown() const { return m_spaceDown; }

    // --- Properties (defaults as a newly placed button gets them) ---
    int SizeCW() const { return m_sizeCW; } // corner width, px (12)
    void setSizeCW(int value);
    int SizeCH() const { return m_sizeCH; } // corner height, px (11)
    void setSizeCH(int value);
    int TextLine() const { return m_textLine; } // kept, does not affect drawing (1)
    void setTextLine(int value);

    // The skin picture box: a SkinPictureBox or any other QLabel (its pixmap),
    // or nullptr for none. Sets SkinPictureName to the box's name. Returns false
    // (and emits Error) for anything else; the skin is then unchanged.
    QWidget* SkinPicture() const { return m_skinPicture; }
    bool setSkinPicture(QWidget* box);

    // The caption; "&" marks the access key. Set it here (not through
    // QAbstractButton) so that the access key follows the rule below.
    void setText(const QString& text);
    QString accessKey() const { return m_accessKey; } // empty when none

    QString skinPictureName() const { return m_skinPictureName; }
    void setSkinPictureName(const QString& name);

    bool FillWithColor() const { return m_fillWithColor; }
    void setFillWithColor(bool value);

    QColor textColorEnabled() const { return m_textColorEnabled; }
    void setTextColorEnabled(const QColor& color);
    QColor textColorDisabled() const { return m_textColorDisabled; }
    void setTextColorDisabled(const QColor& color);
    QColor textColorDisabled2() const { return m_textColorDisabled2; }
    void setTextColorDisabled2(const QColor& color);

    // Pointer shape by the classic numbering: 0 default, 1 arrow, 2 cross,
    // 3 I-beam, 4 icon, 5 size, 6 size NE-SW, 7 size N-S, 8 size NW-SE,
    // 9 size W-E, 10 up arrow, 11 hourglass, 12 no drop, 13 arrow and
    // hourglass, 14 arrow and question, 15 size all, 99 MouseIcon.
    int MousePointer() const { return m_mousePointer; }
    void setMousePointer(int value);
    QPixmap MouseIcon() const { return m_mouseIcon; }
    void setMouseIcon(const QPixmap& icon);

    bool DisableHover() const { return m_disableHover; }
    void setDisableHover(bool value);
    int DisplaceText() const { return m_displaceText; } // content shift in state 4, px
    void setDisplaceText(int value);
    int DrawFocus() const { return m_drawFocus; } // focus rectangle inset, px; 0 = none
    void setDrawFocus(int value);

    // Optional picture beside the text: a bitmap (PictureTColor transparent)
    // or an icon (drawn unchanged). Setting one clears the other.
    QPixmap Picture() const { return m_picture; }
    void setPicture(const QPixmap& bitmap);
    QIcon PictureIcon() const { return m_pictureIcon; }
    void setPicture(const QIcon& icon);
    // 0 left of the text, 1 above, 2 below, 3 right, 4 alone in the centre.
    int PicturePos() const { return m_picturePos; }
    void setPicturePos(int value);
    QColor PictureTColor() const { return m_pictureTColor; }
    void setPictureTColor(const QColor& color);

    int TextAlign() const { return m_textAlign; } // 0 left, 1 right, 2 centre, other left
    void setTextAlign(int value);

    QColor BackColor() const; // colour under the skin; the button face unless set
    void setBackColor(const QColor& color);

    // --- Methods ---

    // Splits a stored colour value &HBBGGRR into red (lowest byte), green and
    // blue. System colours (0x80000000 | index) are translated first.
    static void GetRgb(quint32 color, qint16& r, qint16& g, qint16& b);
    // A stored colour value &HBBGGRR (or a system colour) as a QColor.
    static QColor colorFromStored(quint32 color);

    // Text broken into lines (CR LF) no wider than maxWidth pixels in the
    // button's font; breaks at any character. A round where not even one
    // character fits takes nothing.
    QString TxtFix(const QString& strText, int maxWidth) const;

    // Repaints in curState (state 5 when disabled).
    void Refresh();

signals:
    // Every click: mouse, space bar, Enter, and the press action of
    // assistive technology. Emitted by QAbstractButton::clicked.
    void Click();
    void MouseHover();
    void MouseOut();
    // Button: 1 left, 2 right, 4 middle; Shift: 1 shift, 2 ctrl, 4 alt.
    // Arguments are references: a handler may change them before the button
    // looks at them (direct connections only).
    void MouseDown(int& button, int& shift, float& x, float& y);
    void MouseMove(int& button, int& shift, float& x, float& y);
    void MouseUp(int& button, int& shift, float& x, float& y);
    void KeyPress(int& keyAscii);
    void KeyDown(int& keyCode, int& shift);
    void KeyUp(int& keyCode, int& shift);
    // Run-time errors that the classic control raised (see the top of the file).
    void Error(int number, const QString& source);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    // The text as drawn: "&x" shows x (underlined, its position returned through
    // mnemonicPos), "&&" shows one "&".
    static QString displayText(const QString& text, int* mnemonicPos);
    void drawButton(int state);
    // After a modal window: the look of the pointer and focus as they are
    // now (hover when the pointer is over the button, else focused or
    // normal), with no press held.
    void showLiveState();
    bool pointerOver() const;
    // A mouse press from before the last release a modal window took.
    bool isStale(const QMouseEvent* event) const;
    void handleMouseMove(int button, int shift, float x, float y);
    void leaveHover();
    void capture();
    void releaseCapture();
    bool inside(float x, float y) const;
    void lookUpSkin(bool fromShow);
    void takeSkin(QWidget* box);
    QPixmap skinPixmap() const;
    bool paintSkin(QPainter& p, int state);
    void paintContent(QPainter& p, int state);
    void drawTextRules(QPainter& p, const QRect& rect, const QColor& color);
    void drawPictureAt(QPainter& p, const QPoint& topLeft, bool embossed);
    QSize pictureSize() const;
    void applyCursor();

    int m_curState = 0;
    bool m_hasFocus = false;
    bool m_mouseDown = false;
    bool m_spaceDown = false;
    bool m_captured = false;
    // Modal windows that blocked the button's window so far; a click that
    // changes the count opened one.
    int m_modalsSeen = 0;
    // Time stamp of the latest mouse release a modal window over this one took.
    quint64 m_modalInputTime = 0;
    // Set when a modal window closed, until the next input on the button.
    bool m_afterModal = false;

    int m_sizeCW = 12;
    int m_sizeCH = 11;
    int m_textLine = 1;
    QPointer<QWidget> m_skinPicture;
    QPointer<QWidget> m_failedSkin; // the box whose skin failed to paint
    QString m_accessKey;
    QString m_skinPictureName = QStringLiteral("MyButtonDefSkin");
    bool m_fillWithColor = false;
    QColor m_textColorEnabled = Qt::black;
    QColor m_textColorDisabled = Qt::black;
    QColor m_textColorDisabled2 = Qt::black;
    int m_mousePointer = 0;
    QPixmap m_mouseIcon;
    bool m_disableHover = false;
    int m_displaceText = 0;
    int m_drawFocus = 0;
    QPixmap m_picture;
    QIcon m_pictureIcon;
    int m_picturePos = 0;
    QColor m_pictureTColor = QColor(0xFF, 0x00, 0xFF);
    int m_textAlign = 2;
    QColor m_backColor;

    // The skin with its magenta pixels made transparent, for the corners;
    // rebuilt when the skin picture changes.
    QPixmap m_keyedSkin;
    qint64 m_keyedSkinKey = 0;
};

// A command button as the windows place them: object name, text, geometry in
// pixels, one text colour for every state, font "宋体" 9 pt, the default skin.
MyButton* makeCommandButton(QWidget* parent, const QString& objectName, const QString& text,
                            const QRect& geometry, const QColor& textColor);

// The hidden picture box "MyButtonDefSkin" that holds the button skin strip
// (":/assets/button_skin.png", 150 x 21); every window that carries buttons
// has one. The returned label is a SkinPictureBox.
QLabel* createDefaultSkinPicture(QWidget* window, const QRect& geometry);

} // namespace norvessa
