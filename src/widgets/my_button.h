#pragma once

// MyButton: the skinned command button of every window.
// (Interface fixed for the windows; the full widget is built in this folder.)

#include <QColor>
#include <QString>
#include <QWidget>

class QLabel;

namespace norvessa {

class MyButton : public QWidget {
    Q_OBJECT
public:
    explicit MyButton(QWidget* parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString& text);
    void setTextColorEnabled(const QColor& color);
    void setTextColorDisabled(const QColor& color);
    void setTextColorDisabled2(const QColor& color);
    void setSkinPictureName(const QString& name);

signals:
    void Click();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QString m_text;
    QColor m_textColorEnabled = Qt::black;
    QColor m_textColorDisabled = Qt::black;
    QColor m_textColorDisabled2 = Qt::black;
    QString m_skinPictureName;
};

// A command button as the windows place them: object name, text, geometry in
// pixels, one text colour for every state, font "宋体" 9 pt, the default skin.
MyButton* makeCommandButton(QWidget* parent, const QString& objectName, const QString& text,
                            const QRect& geometry, const QColor& textColor);

// The hidden picture box "MyButtonDefSkin" that holds the button skin strip;
// every window that carries buttons has one.
QLabel* createDefaultSkinPicture(QWidget* window, const QRect& geometry);

} // namespace norvessa
