// Menus as assistive technology sees them, through Qt's accessibility
// interfaces, on every opening: a context menu built afresh for each opening
// from actions that outlive it (the station list's "复制全部" and
// "导出 CSV…"), a menu kept for the whole run, and an action that a menu bar
// and a context menu share. Each time, every item is a valid menu item named
// by its action and belonging to the menu that shows it.

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <memory>

#include "widgets/menu_accessibility.h"

using namespace norvessa;

namespace {

// The items of `menu` as its accessible interface lists them: "name" for a
// valid item of this menu, "!name" for one that is not valid or belongs to
// another menu (or none).
QStringList accessibleItems(QWidget* menu)
{
    QStringList items;
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(menu);
    if (!iface)
        return {QStringLiteral("(no interface)")};
    for (int i = 0; i < iface->childCount(); ++i) {
        QAccessibleInterface* item = iface->child(i);
        if (!item) {
            items << QStringLiteral("(none)");
            continue;
        }
        const QAccessibleInterface* parent = item->parent();
        const bool good = item->isValid() && item->role() == QAccessible::MenuItem && parent &&
                          parent->object() == menu;
        items << (good ? QString() : QStringLiteral("!")) + item->text(QAccessible::Name);
    }
    return items;
}

// Pops `menu` up over `owner` and reads its items while it shows, as a
// screen reader does when the menu opens; then closes it.
QStringList itemsWhileShown(QMenu* menu, QWidget* owner)
{
    QStringList seen;
    QTimer::singleShot(0, menu, [menu, &seen] {
        seen = accessibleItems(menu);
        menu->close();
    });
    menu->exec(owner->mapToGlobal(QPoint(10, 10)));
    return seen;
}

const QStringList BothItems = {QStringLiteral("复制全部"), QStringLiteral("导出 CSV…")};

} // namespace

class MenuAccessibilityTest final : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        keepMenuItemsAccessible(qApp);
        keepMenuItemsAccessible(qApp); // a second call adds nothing
    }

    // A menu made for each opening (on the stack, as the station list makes
    // its context menu) from the window's own actions.
    void menuBuiltForEachOpening()
    {
        QWidget window;
        window.resize(200, 200);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* copyAll = new QAction(QStringLiteral("复制全部"), &window);
        auto* exportCsv = new QAction(QStringLiteral("导出 CSV…"), &window);
        for (int opening = 1; opening <= 3; ++opening) {
            QMenu menu(&window);
            menu.addAction(copyAll);
            menu.addAction(exportCsv);
            QCOMPARE(itemsWhileShown(&menu, &window), BothItems);
        }
    }

    // A menu kept for the whole run, opened again and again.
    void keptMenu()
    {
        QWidget window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QMenu menu(&window);
        menu.addAction(QStringLiteral("复制全部"));
        menu.addAction(QStringLiteral("导出 CSV…"));
        for (int opening = 1; opening <= 3; ++opening)
            QCOMPARE(itemsWhileShown(&menu, &window), BothItems);
    }

    // An action in a menu bar and in a context menu: each shows it as its
    // own item, before and after the context menu has come and gone.
    void actionInMenuBarAndContextMenu()
    {
        QWidget window;
        auto* bar = new QMenuBar(&window);
        bar->setNativeMenuBar(false);
        auto* shared = new QAction(QStringLiteral("复制全部"), &window);
        bar->addAction(shared);
        window.resize(300, 200);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(accessibleItems(bar), QStringList{QStringLiteral("复制全部")});
        for (int opening = 1; opening <= 2; ++opening) {
            auto menu = std::make_unique<QMenu>(&window);
            menu->addAction(shared);
            QCOMPARE(itemsWhileShown(menu.get(), &window), QStringList{QStringLiteral("复制全部")});
            menu.reset();
            QCOMPARE(accessibleItems(bar), QStringList{QStringLiteral("复制全部")});
        }
    }
};

QTEST_MAIN(MenuAccessibilityTest)
#include "tst_menu_accessibility.moc"
