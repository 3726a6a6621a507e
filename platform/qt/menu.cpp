// Menus built from the window manager's items: the menu bar's popups and
// popup menus fill themselves each time they open.
#include "platform/qt/qt_private.h"

#include "platform/qt/text.h"

#include "win32/user.h"

#include <QAction>
#include <QMenu>

namespace platform::qt {

void FillMenu(QMenu* menu, const MenuItems& items, const std::function<MenuItems(void*)>& provide,
              const std::function<void(unsigned)>& choose)
{
    // Popups made by an earlier fill are children of the menu; clear() keeps them.
    for (QMenu* old : menu->findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly))
        old->deleteLater();
    menu->clear();
    for (const MenuItem& item : items) {
        if (item.flags & MF_SEPARATOR) {
            menu->addSeparator();
            continue;
        }
        const QString text = ToQString(item.text);
        if (item.submenu != nullptr) {
            QMenu* popup = menu->addMenu(text);
            void* tag = item.submenu;
            QObject::connect(popup, &QMenu::aboutToShow, popup, [popup, tag, provide, choose] {
                FillMenu(popup, provide(tag), provide, choose);
            });
            popup->setEnabled((item.flags & (MF_GRAYED | MF_DISABLED)) == 0);
            continue;
        }
        QAction* action = menu->addAction(text);
        action->setEnabled((item.flags & (MF_GRAYED | MF_DISABLED)) == 0);
        if (item.flags & MF_CHECKED) {
            action->setCheckable(true);
            action->setChecked(true);
        }
        const unsigned id = item.id;
        QObject::connect(action, &QAction::triggered, menu, [choose, id] { choose(id); });
    }
}

} // namespace platform::qt
