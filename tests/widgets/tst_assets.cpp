// The program's bitmaps and icons: read by Qt's built-in PNG reader without
// loading any image-format plugin, one shared icon object per icon, the
// window sizes announced to the window system and the large program icon
// still there for whoever asks for it.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QLibraryInfo>
#include <QTest>

#include "../support/image_plugins.h"
#include "widgets/assets.h"

using namespace norvessa;
using norvessa::test::imagePluginLoaded;
using norvessa::test::imagePluginsInstalled;

namespace {

QImage rgb(const QImage& image)
{
    return image.convertToFormat(QImage::Format_ARGB32);
}

QList<QSize> squares(std::initializer_list<int> sizes)
{
    QList<QSize> list;
    for (int s : sizes)
        list.append(QSize(s, s));
    return list;
}

} // namespace

class TestAssets final : public QObject {
    Q_OBJECT

private slots:
    // These two run first and in this order: nothing before them may have
    // read an image the usual way.
    void everyAssetReadsWithoutImagePlugins();
    void pluginCheckSeesAnOrdinaryRead();
    void iconSizes_data();
    void iconSizes();
    void iconsAreSharedAndMatchTheirFiles();
    void missingAssetIsNull();
};

void TestAssets::everyAssetReadsWithoutImagePlugins()
{
    if (!imagePluginsInstalled())
        QSKIP("no image-format plugins installed: nothing could load them");
    QVERIFY(!imagePluginLoaded());
    const QStringList files = QDir(QStringLiteral(":/assets")).entryList(QDir::Files);
    QVERIFY(files.contains(QStringLiteral("button_skin.png")));
    for (const QString& file : files) {
        const QPixmap pixmap = assetPixmap(file);
        QVERIFY2(!pixmap.isNull(), qPrintable(file));
    }
    for (const QIcon& icon : {programIcon(), listWindowIcon(), viewWindowIcon(), helpWindowIcon()})
        for (int size : {16, 32, 48, 256})
            QVERIFY(!icon.pixmap(size, size).isNull());
    QCOMPARE(assetPixmap(QStringLiteral("button_skin.png")).size(), QSize(150, 21));
    QVERIFY(!imagePluginLoaded());
}

void TestAssets::iconSizes_data()
{
    QTest::addColumn<QIcon>("icon");
    QTest::addColumn<QList<QSize>>("announced");
    QTest::addColumn<int>("largest");
    // The program icon's 256 px image is for the desktop's own views, which
    // take it from the installed icon files; the window system gets the rest.
    QTest::newRow("program") << programIcon() << squares({16, 32, 48}) << 256;
    QTest::newRow("station list") << listWindowIcon() << squares({16, 32}) << 32;
    QTest::newRow("projection view") << viewWindowIcon() << squares({16, 32}) << 32;
    QTest::newRow("help") << helpWindowIcon() << squares({16, 32}) << 32;
}

void TestAssets::iconSizes()
{
    QFETCH(QIcon, icon);
    QFETCH(QList<QSize>, announced);
    QFETCH(int, largest);
    QVERIFY(!icon.isNull());
    QCOMPARE(icon.availableSizes(), announced);
    for (const QSize& size : announced)
        QCOMPARE(icon.pixmap(size).size(), size);
    // A request between sizes is served from the next larger image, scaled
    // down; one beyond every size gets the largest image.
    QCOMPARE(icon.pixmap(24, 24).size(), QSize(24, 24));
    QCOMPARE(icon.pixmap(512, 512).size(), QSize(largest, largest));
    QCOMPARE(icon.actualSize(QSize(512, 512)), QSize(largest, largest));
    // The other modes are made from the same images.
    const QImage normal = icon.pixmap(16, 16).toImage();
    const QImage disabled = icon.pixmap(QSize(16, 16), QIcon::Disabled).toImage();
    QCOMPARE(disabled.size(), QSize(16, 16));
    QVERIFY(rgb(disabled) != rgb(normal));
}

void TestAssets::iconsAreSharedAndMatchTheirFiles()
{
    QCOMPARE(programIcon().cacheKey(), programIcon().cacheKey());
    QCOMPARE(helpWindowIcon().cacheKey(), helpWindowIcon().cacheKey());
    QVERIFY(programIcon().cacheKey() != helpWindowIcon().cacheKey());

    const struct {
        QIcon icon;
        const char* file;
        int size;
    } cases[] = {
        {programIcon(), "norvessa_16.png", 16},
        {programIcon(), "norvessa_48.png", 48},
        {programIcon(), "norvessa_256.png", 256},
        {listWindowIcon(), "window_list_32.png", 32},
    };
    for (const auto& c : cases) {
        QImage file;
        QVERIFY(file.load(QStringLiteral(":/assets/") + QLatin1String(c.file), "PNG"));
        QCOMPARE(file.size(), QSize(c.size, c.size));
        QCOMPARE(rgb(c.icon.pixmap(c.size, c.size).toImage()), rgb(file));
    }
}

void TestAssets::missingAssetIsNull()
{
    QVERIFY(assetPixmap(QStringLiteral("no_such_file.png")).isNull());
}

// The check of the first case is able to fail: an image read with the format
// left to guess does load the plugins (right after the first case, which found
// none loaded).
void TestAssets::pluginCheckSeesAnOrdinaryRead()
{
    if (!imagePluginsInstalled())
        QSKIP("no image-format plugins installed");
    QVERIFY(!QImage(QStringLiteral(":/assets/background_tile.png")).isNull());
    QVERIFY(imagePluginLoaded());
}

QTEST_MAIN(TestAssets)
#include "tst_assets.moc"
