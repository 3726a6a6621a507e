// Popup menus over QMenu, opened without a nested Qt loop.
#include "platform/qt/popup_menu.h"

#include "platform/qt/qt_private.h"

#include <QMenu>

namespace platform::qt {

namespace {

// Open() fills and shows the menu and returns at once; IsOpen() turns false when Qt hides it, and
// Chosen() then tells the command. The callbacks hold this object, which owns the menu they hang
// on.
class QtPopupMenu : public PopupMenu {
public:
    QtPopupMenu(std::function<MenuItems(void*)> provide, void* root) : provide(std::move(provide)), root(root)
    {
        QObject::connect(&menu, &QMenu::aboutToHide, &menu, [this] { open = false; });
    }

    void Open(POINT screen, int horizontal, int vertical) override
    {
        FillMenu(&menu, provide(root), provide, [this](unsigned id) { chosen = id; });
        // Measured after filling, since the size depends on the items.
        const QSize size = menu.sizeHint();
        QPoint at(screen.x, screen.y);
        // With a menu 200 wide and the point at x = 500, centre starts it at 400 and right at 300.
        if (horizontal == 1)
            at.rx() -= size.width() / 2;
        else if (horizontal == 2)
            at.rx() -= size.width();
        if (vertical == 1)
            at.ry() -= size.height() / 2;
        else if (vertical == 2)
            at.ry() -= size.height();
        open = true;
        menu.popup(at);
        // A menu that never appeared sends no hide signal, and a caller waiting on IsOpen() would
        // wait forever.
        if (!menu.isVisible())
            open = false;
    }

    bool IsOpen() const override { return open; }
    unsigned Chosen() const override { return chosen; }
    void Close() override
    {
        if (open)
            menu.hide();
        open = false;
    }

private:
    std::function<MenuItems(void*)> provide;
    void* root;
    QMenu menu;
    bool open = false;
    unsigned chosen = 0;
};

} // namespace

std::unique_ptr<PopupMenu> PopupMenu::Create(std::function<MenuItems(void*)> provide, void* root)
{
    return std::make_unique<QtPopupMenu>(std::move(provide), root);
}

} // namespace platform::qt
