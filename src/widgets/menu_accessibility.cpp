#include "menu_accessibility.h"

#include <QAccessible>
#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QMenu>

namespace norvessa {

namespace {

enum class Drop { ForeignOnly, All };

// The cached interfaces of the menu's items, dropped where they do not
// belong to `menu` (or, on Drop::All, wherever they belong).
void dropItemInterfaces(QMenu* menu, Drop which)
{
    const QList<QAction*> actions = menu->actions();
    for (QAction* action : actions) {
        // No factory makes interfaces for actions: this finds only what the
        // cache holds and creates nothing.
        QAccessibleInterface* item = QAccessible::queryAccessibleInterface(action);
        if (!item)
            continue;
        const QAccessibleInterface* owner = item->parent();
        const bool ours = owner && owner->object() == menu;
        if (which == Drop::All ? ours || !owner : !ours)
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(item));
    }
}

class MenuWatcher final : public QObject {
public:
    static constexpr const char* Name = "norvessaMenuWatcher";

    explicit MenuWatcher(QObject* parent) : QObject(parent) { setObjectName(QLatin1String(Name)); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::Show || type == QEvent::Hide) {
            if (auto* menu = qobject_cast<QMenu*>(watched))
                dropItemInterfaces(menu, type == QEvent::Show ? Drop::ForeignOnly : Drop::All);
        }
        return false;
    }
};

} // namespace

void keepMenuItemsAccessible(QCoreApplication* app)
{
    if (!app ||
        app->findChild<QObject*>(QLatin1String(MenuWatcher::Name), Qt::FindDirectChildrenOnly))
        return;
    app->installEventFilter(new MenuWatcher(app));
}

} // namespace norvessa
