// The program's style: a menu bar whose menus fit and a group box shown in it
// load no image-format plugin, and every picture it draws (the overflow
// button's icon in both layout directions, made when first shown; the group
// box frame, also after the pixmap cache was emptied) is pixel for pixel what
// Fusion itself draws.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLibraryInfo>
#include <QMenuBar>
#include <QPixmapCache>
#include <QStyleFactory>
#include <QTest>
#include <QToolButton>

#include "../support/image_plugins.h"
#include "widgets/program_style.h"

using namespace norvessa;
using norvessa::test::imagePluginLoaded;
using norvessa::test::imagePluginsInstalled;

namespace {

// A menu bar above a group box in the application's style; with `overflow` the
// bar is too narrow for its menus, so that its overflow button shows.
struct Sample {
    explicit Sample(Qt::LayoutDirection direction = Qt::LeftToRight, bool overflow = true)
    {
        window.setLayoutDirection(direction);
        window.resize(160, 140);
        auto* bar = new QMenuBar(&window);
        for (const char* title : {"[历史记录]", "垂直投影", "帮助", "第四个菜单", "第五个菜单"}) {
            bar->addMenu(QString::fromUtf8(title));
            if (!overflow)
                break;
        }
        bar->setGeometry(0, 0, 160, 24);
        auto* box = new QGroupBox(QStringLiteral("重要数据"), &window);
        box->setGeometry(8, 40, 140, 90);
        window.show();
        extension = bar->findChild<QToolButton*>();
    }
    QImage picture()
    {
        QCoreApplication::processEvents();
        return window.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    }

    QWidget window;
    QToolButton* extension = nullptr;
};

} // namespace

class TestProgramStyle final : public QObject {
    Q_OBJECT

private slots:
    void drawsWithoutImagePluginsAsFusionDoes();
};

void TestProgramStyle::drawsWithoutImagePluginsAsFusionDoes()
{
    // The menu bar takes its overflow icon from the application's style when
    // it is made, so the styles are the application's.
    QApplication::setStyle(new ProgramStyle(QStringLiteral("Fusion")));
    {
        Sample fitting(Qt::LeftToRight, false);
        fitting.picture();
        QVERIFY(fitting.extension && !fitting.extension->isVisible());
        if (imagePluginsInstalled())
            QVERIFY(!imagePluginLoaded());
    }

    QImage ours[2];
    bool extensionShown = false;
    {
        Sample ltr;
        ours[0] = ltr.picture();
        extensionShown = ltr.extension && ltr.extension->isVisible();
    }
    {
        Sample rtl(Qt::RightToLeft);
        ours[1] = rtl.picture();
    }
    QVERIFY2(extensionShown, "the menu bar's overflow button should show");

    // The cache dropping the frame's picture changes nothing either.
    QPixmapCache::clear();
    QImage again;
    {
        Sample ltr;
        again = ltr.picture();
    }

    // Fusion's own pictures, read its way (this loads the plugins).
    QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"));
    QVERIFY(fusion);
    QApplication::setStyle(fusion);
    Sample ltr;
    Sample rtl(Qt::RightToLeft);
    const QImage theirs[2] = {ltr.picture(), rtl.picture()};
    QCOMPARE(ours[0], theirs[0]);
    QCOMPARE(ours[1], theirs[1]);
    QCOMPARE(again, theirs[0]);
}

QTEST_MAIN(TestProgramStyle)
#include "tst_program_style.moc"
