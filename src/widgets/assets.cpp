#include "assets.h"

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include <QCoreApplication>
#include <QHash>
#include <QIconEngine>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPixmapCache>

namespace norvessa {

namespace {

// An icon drawn in several square sizes, one PNG file each, decoded the first
// time a size is asked for. The sizes it reports as available are those up to
// `announcedMax`: a window hands every available size of its icon to the
// window system when it appears, and the large program icon is only for the
// desktop's own views, which take it from the installed icon files. A request
// larger than the announced sizes still gets the large image.
class AssetIconEngine final : public QIconEngine {
public:
    AssetIconEngine(QString stem, std::vector<int> sizes, int announcedMax)
        : m_stem(std::move(stem)), m_sizes(std::move(sizes)), m_announcedMax(announcedMax)
    {
        std::sort(m_sizes.begin(), m_sizes.end());
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal dpr = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        decodedFor(qRound(std::min(rect.width(), rect.height()) * dpr))
            .paint(painter, rect, Qt::AlignCenter, mode, state);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return decodedFor(std::min(size.width(), size.height())).pixmap(size, 1.0, mode, state);
    }

    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return decodedFor(std::min(size.width(), size.height())).actualSize(size, mode, state);
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> sizes;
        for (int s : m_sizes)
            if (s <= m_announcedMax)
                sizes.append(QSize(s, s));
        return sizes;
    }

    bool isNull() override { return m_sizes.empty(); }

    QIconEngine* clone() const override { return new AssetIconEngine(*this); }

private:
    // The decoded images, holding at least the one that best serves `extent`
    // pixels: the smallest size not below it, or else the largest size.
    const QIcon& decodedFor(int extent)
    {
        if (m_sizes.empty())
            return m_decoded;
        const auto best = std::lower_bound(m_sizes.begin(), m_sizes.end(), extent);
        const int size = best == m_sizes.end() ? m_sizes.back() : *best;
        if (m_tried.insert(size).second) {
            const QPixmap image = assetPixmap(QStringLiteral("%1_%2.png").arg(m_stem).arg(size));
            if (!image.isNull())
                m_decoded.addPixmap(image);
        }
        return m_decoded;
    }

    QString m_stem;
    std::vector<int> m_sizes;
    int m_announcedMax;
    std::set<int> m_tried;
    QIcon m_decoded;
};

// One icon object per asset for the whole run, so that the application and
// the windows share what it has decoded. Dropped when the application ends,
// while the pixmaps can still be freed properly.
QHash<QString, QIcon>& iconCache()
{
    static QHash<QString, QIcon> cache;
    return cache;
}

void dropIconCache()
{
    iconCache().clear();
}

QIcon assetIcon(const QString& stem, std::vector<int> sizes, int announcedMax)
{
    QHash<QString, QIcon>& cache = iconCache();
    const auto found = cache.constFind(stem);
    if (found != cache.constEnd())
        return *found;
    const QIcon icon(new AssetIconEngine(stem, std::move(sizes), announcedMax));
    if (QCoreApplication::instance()) {
        if (cache.isEmpty())
            qAddPostRoutine(dropIconCache);
        cache.insert(stem, icon);
    }
    return icon;
}

} // namespace

QPixmap assetPixmap(const QString& file)
{
    const QString key = QStringLiteral("norvessa-asset:") + file;
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap))
        return pixmap;
    QImageReader reader(QStringLiteral(":/assets/") + file, QByteArrayLiteral("png"));
    // Only the built-in reader of the named format; no plugin is consulted.
    reader.setAutoDetectImageFormat(false);
    const QImage image = reader.read();
    if (image.isNull())
        return pixmap;
    pixmap = QPixmap::fromImage(image);
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

QIcon programIcon()
{
    return assetIcon(QStringLiteral("norvessa"), {16, 32, 48, 256}, 48);
}
QIcon listWindowIcon()
{
    return assetIcon(QStringLiteral("window_list"), {16, 32}, 32);
}
QIcon viewWindowIcon()
{
    return assetIcon(QStringLiteral("window_view"), {16, 32}, 32);
}
QIcon helpWindowIcon()
{
    return assetIcon(QStringLiteral("window_help"), {16, 32}, 32);
}

} // namespace norvessa
