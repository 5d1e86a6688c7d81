#pragma once

// Menus that show their items to assistive technology on every opening.
//
// Qt keeps one accessibility interface per menu item in a cache keyed by the
// item's QAction, and the interface remembers the menu that first asked for
// it. When that menu is destroyed (a context menu built for one opening) and
// another menu shows the same actions, Qt hands the new menu the old
// interfaces: they no longer have a menu, are not valid, and AT-SPI shows the
// new menu without items. A menu is shown with fresh interfaces instead: when
// a menu shows, the cached interfaces of its actions that belong to another
// menu (or to none) are dropped, and when it hides, the ones it owns are, so
// the next menu to show an action gets an interface of its own.

class QCoreApplication;

namespace norvessa {

// Watches every menu of the application. Call once, after the application
// object is made; further calls do nothing.
void keepMenuItemsAccessible(QCoreApplication* app);

} // namespace norvessa
