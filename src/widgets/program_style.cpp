#include "program_style.h"

#include <QDateTime>
#include <QFileInfo>
#include <QIconEngine>
#include <QImageReader>
#include <QPixmap>
#include <QPixmapCache>
#include <QPointer>
#include <QStyleOption>

#include <optional>

namespace norvessa {

namespace {

// An icon of the base style made the first time it is drawn or measured.
class DeferredStyleIcon final : public QIconEngine {
public:
    DeferredStyleIcon(QStyle* base, QStyle::StandardPixmap which,
                      std::optional<Qt::LayoutDirection> direction)
        : m_base(base), m_which(which), m_direction(direction)
    {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        made().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return made().pixmap(size, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return made().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return made().availableSizes(mode, state);
    }
    // Asked when the icon is handed to a button; the style's icon is there.
    bool isNull() override { return m_made && m_icon.isNull(); }
    QIconEngine* clone() const override { return new DeferredStyleIcon(*this); }

private:
    const QIcon& made()
    {
        if (!m_made) {
            m_made = true;
            if (m_base) {
                // Only the layout direction of the option chooses among the
                // pictures; without one the application's is used.
                QStyleOption option;
                if (m_direction)
                    option.direction = *m_direction;
                m_icon = m_base->standardIcon(m_which, m_direction ? &option : nullptr, nullptr);
            }
        }
        return m_icon;
    }

    QPointer<QStyle> m_base;
    QStyle::StandardPixmap m_which;
    std::optional<Qt::LayoutDirection> m_direction;
    bool m_made = false;
    QIcon m_icon;
};

// QPixmap::load()'s cache key for a file: its absolute path, modification
// time in seconds, size and the pixmap type, each in hexadecimal as Qt writes
// them (the value's bytes from the lowest, low digit first).
template <typename T> void appendHex(QString* key, T value)
{
    static const char digits[] = "0123456789abcdef";
    const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
    for (std::size_t i = 0; i < sizeof(T); ++i) {
        key->append(QLatin1Char(digits[bytes[i] & 0xF]));
        key->append(QLatin1Char(digits[bytes[i] >> 4]));
    }
}

void cachePngForPixmapLoad(const QString& file)
{
    const QFileInfo info(file);
    QString key = QStringLiteral("qt_pixmap") + info.absoluteFilePath();
    appendHex(&key, uint(info.lastModified().toSecsSinceEpoch()));
    appendHex(&key, quint64(info.size()));
    appendHex(&key, uint(0)); // QPlatformPixmap::PixmapType
    QPixmap cached;
    if (QPixmapCache::find(key, &cached))
        return;
    QImageReader reader(file, QByteArrayLiteral("png"));
    reader.setAutoDetectImageFormat(false);
    const QImage image = reader.read();
    if (!image.isNull())
        QPixmapCache::insert(key, QPixmap::fromImage(image));
}

} // namespace

ProgramStyle::ProgramStyle(const QString& base) : QProxyStyle(base) {}

QIcon ProgramStyle::standardIcon(StandardPixmap icon, const QStyleOption* option,
                                 const QWidget* widget) const
{
    if (icon == SP_ToolBarHorizontalExtensionButton || icon == SP_ToolBarVerticalExtensionButton) {
        std::optional<Qt::LayoutDirection> direction;
        if (option)
            direction = option->direction;
        return QIcon(new DeferredStyleIcon(baseStyle(), icon, direction));
    }
    return QProxyStyle::standardIcon(icon, option, widget);
}

void ProgramStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                 QPainter* painter, const QWidget* widget) const
{
    // Checked at every frame: the cache may have dropped the picture since.
    if (element == PE_FrameGroupBox)
        cachePngForPixmapLoad(
            QStringLiteral(":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png"));
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

} // namespace norvessa
