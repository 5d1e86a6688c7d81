// Where the button's skin comes from: the hidden picture box, found by name
// on the button's window or assigned, and the default skin strip.

#include "my_button.h"

#include "assets.h"

namespace norvessa {

SkinPictureBox::SkinPictureBox(QWidget* parent) : QLabel(parent) {}

void SkinPictureBox::setPicture(const QPixmap& picture)
{
    m_picture = picture;
    setPixmap(picture);
}

bool MyButton::setSkinPicture(QWidget* box)
{
    if (box && !qobject_cast<QLabel*>(box)) {
        emit Error(ErrInvalidArgument, QStringLiteral("MyButton::SkinPicture"));
        return false;
    }
    takeSkin(box);
    m_skinPictureName = box ? box->objectName() : QString();
    return true;
}

void MyButton::takeSkin(QWidget* box)
{
    m_skinPicture = box;
    m_failedSkin = nullptr;
    update();
}

void MyButton::setSkinPictureName(const QString& name)
{
    m_skinPictureName = name;
    lookUpSkin(false);
}

void MyButton::lookUpSkin(bool fromShow)
{
    if (m_skinPictureName.isEmpty()) {
        m_skinPicture = nullptr;
        update();
        return;
    }
    QWidget* holder = window();
    if (holder == this)
        return; // not placed on a window yet
    QWidget* found = holder->findChild<QWidget*>(m_skinPictureName);
    // A missing or unsuitable box leaves the button as it is, silently.
    if (!found || !qobject_cast<QLabel*>(found))
        return;
    // A skin that failed to paint stays dropped; only an explicit assignment
    // by the holder brings it back.
    if (fromShow && found == m_failedSkin)
        return;
    if (found != m_skinPicture || !fromShow)
        takeSkin(found);
}

QPixmap MyButton::skinPixmap() const
{
    if (auto* box = qobject_cast<SkinPictureBox*>(m_skinPicture.data()))
        return box->picture();
    if (auto* label = qobject_cast<QLabel*>(m_skinPicture.data()))
        return label->pixmap();
    return {};
}

QLabel* createDefaultSkinPicture(QWidget* window, const QRect& geometry)
{
    auto* skin = new SkinPictureBox(window);
    skin->setObjectName(QStringLiteral("MyButtonDefSkin"));
    skin->setPicture(assetPixmap(QStringLiteral("button_skin.png")));
    skin->setGeometry(geometry);
    skin->hide();
    return skin;
}

} // namespace norvessa
