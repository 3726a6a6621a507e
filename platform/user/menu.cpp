// Menus: menu objects, loading from MENU resources (a MENUITEMTEMPLATEHEADER
// and items with MF_POPUP and MF_END, texts in UTF-16), the menu bar of a
// top-level window (a chosen item posts WM_COMMAND), and popup menus.
#include "platform/user/user_private.h"

#include "platform/qt/popup_menu.h"
#include "platform/user/test_hooks.h"

#include "win32/kernel.h"

#include <algorithm>
#include <mutex>
#include <unordered_map>

namespace platform::user {

namespace {

// An entry with a non-null submenu is a popup and then keeps id 0; the other entries carry their
// command in id. Code here tells the two apart by submenu, not by MF_POPUP in flags.
struct Item {
    UINT flags = 0;
    UINT_PTR id = 0;
    std::wstring text;
    HMENU submenu = nullptr;
};

struct Menu {
    bool popup = false;
    std::vector<Item> items;
};

// The state shared by all menu calls. The mutex is recursive because functions that hold it call
// others that take it again, such as DestroyMenu for its submenus. Handles are table keys, not
// pointers: they start at 0x40000 and grow by 4 (0x40000, 0x40004, ...), so a destroyed menu's
// handle is not given to a later menu and Find simply misses it.
struct Menus {
    std::recursive_mutex lock;
    std::unordered_map<HMENU, Menu> byHandle;
    uintptr_t next = 0x40000;
};

// The table is allocated once and never freed, so menu calls made while static objects are being
// destroyed at exit still find it intact.
Menus& Table()
{
    static Menus* menus = new Menus;
    return *menus;
}

// Takes no lock itself: the caller must hold Menus::lock for as long as it uses the pointer.
// Adding other menus leaves the pointer valid, since unordered_map does not move its elements, but
// erasing this handle ends it.
Menu* Find(HMENU handle)
{
    auto found = Table().byHandle.find(handle);
    return found == Table().byHandle.end() ? nullptr : &found->second;
}

HMENU NewMenu(bool popup)
{
    Menus& menus = Table();
    std::lock_guard<std::recursive_mutex> guard(menus.lock);
    const HMENU handle = reinterpret_cast<HMENU>(menus.next);
    menus.next += 4;
    // The index operator creates the empty entry here; from this point IsMenu accepts the handle.
    menus.byHandle[handle].popup = popup;
    return handle;
}

// The flags an Item stores. Bits that only steer a call, such as MF_BYPOSITION, are dropped, so
// they can't show up later in GetMenuState.
constexpr UINT kItemFlags = MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_POPUP | MF_MENUBARBREAK | MF_MENUBREAK |
                            MF_SEPARATOR | MF_HELP | MF_DEFAULT;

// Builds an item from the arguments shared by the append, insert and modify calls. With MF_POPUP
// the id argument is really a submenu handle, so it goes to submenu and id becomes 0.
Item MakeItem(UINT flags, UINT_PTR id, LPCWSTR text)
{
    if (flags & (MF_BITMAP | MF_OWNERDRAW))
        ReportUnsupported("menu item flags", flags & (MF_BITMAP | MF_OWNERDRAW));
    Item item;
    item.flags = flags & kItemFlags;
    if (flags & MF_POPUP) {
        item.submenu = reinterpret_cast<HMENU>(id);
        item.id = 0;
    } else {
        item.id = id;
    }
    // For bitmap and owner-drawn items the last argument is not a string and must not be read as
    // one; a separator has no text.
    if (!(flags & (MF_SEPARATOR | MF_BITMAP | MF_OWNERDRAW)))
        item.text = WideText(text);
    return item;
}

// Finds an item by position, or by command anywhere below the menu.
bool Locate(HMENU handle, UINT position, UINT flags, Menu*& owner, size_t& index)
{
    // The caller must hold the table lock and keep it while it uses owner and index. Both are set
    // only when the result is true.
    Menu* menu = Find(handle);
    if (menu == nullptr)
        return false;
    // A position counts only in the given menu; submenus are not searched.
    if (flags & MF_BYPOSITION) {
        if (position >= menu->items.size())
            return false;
        owner = menu;
        index = position;
        return true;
    }
    // A command is searched depth first in item order, so the first match wins when an id occurs
    // twice. If a bar's first item opens a popup holding commands 10 and 11, looking for 11 from
    // the bar gives that popup as owner and index 1, so callers must edit owner rather than the
    // menu they were passed.
    for (size_t i = 0; i < menu->items.size(); ++i) {
        Item& item = menu->items[i];
        // Popups and separators both may have id 0, so they are left out here; they can be reached
        // only by position.
        if (item.submenu == nullptr && item.id == position && !(item.flags & MF_SEPARATOR)) {
            owner = menu;
            index = i;
            return true;
        }
        // A submenu that has been destroyed meanwhile is not found by the nested call, which
        // returns false, and the search goes on with the next item.
        if (item.submenu != nullptr && Locate(item.submenu, position, flags, owner, index))
            return true;
    }
    return false;
}

// A little-endian reader over a resource that never reads past its end.
class Reader {
public:
    Reader(const BYTE* data, size_t size) : data(data), size(size) {}
    bool Word(WORD& value)
    {
        // Both bytes must be there: a single byte left at the end counts as the end and is not
        // consumed.
        if (at + 2 > size)
            return false;
        // The low byte comes first: bytes 0x34 0x12 give 0x1234. Building it from bytes also
        // avoids an unaligned 16-bit read.
        value = static_cast<WORD>(data[at] | (data[at + 1] << 8));
        at += 2;
        return true;
    }
    // Reads UTF-16 units up to and including the terminating zero. If the data ends first the
    // result is false, and text holds the part read so far.
    bool Text(std::wstring& text)
    {
        text.clear();
        for (;;) {
            WORD unit = 0;
            if (!Word(unit))
                return false;
            if (unit == 0)
                return true;
            text.push_back(static_cast<wchar_t>(unit));
        }
    }
    // This may move past the end; nothing is read here, and the next Word then fails its bounds
    // check.
    void Skip(size_t count) { at += count; }

private:
    const BYTE* data;
    size_t size;
    size_t at = 0;
};

// Reads the items of one level into menu until one carries MF_END, calling itself for each popup.
// It fails when the data ends early or nesting goes too deep. Items added before a failure stay in
// menu, and destroying that menu is left to the caller.
bool ParseLevel(Reader& reader, HMENU menu, int depth)
{
    // Bounds the recursion for damaged data. The top level is depth 0, so popups down to depth 16
    // are read and a deeper one fails the whole parse.
    if (depth > 16)
        return false;
    for (;;) {
        WORD flags = 0;
        if (!reader.Word(flags))
            return false;
        std::wstring text;
        // A popup item has no id word: its text follows the flags directly, then come its own
        // items. Reading an id here would shift everything after it.
        if (flags & MF_POPUP) {
            if (!reader.Text(text))
                return false;
            HMENU popup = CreatePopupMenu();
            // The popup is filled before it is attached. On failure it is therefore not yet in the
            // parent, and has to be destroyed here because destroying the parent would not reach
            // it.
            if (!ParseLevel(reader, popup, depth + 1)) {
                DestroyMenu(popup);
                return false;
            }
            AppendMenuW(menu, MF_POPUP | (flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_HELP)),
                        reinterpret_cast<UINT_PTR>(popup), text.c_str());
        } else {
            WORD id = 0;
            if (!reader.Word(id) || !reader.Text(text))
                return false;
            // MF_END only marks the last item of a level and must go before the separator test: a
            // closing separator has flags 0x0080, and only without that bit does kind become 0.
            const UINT kind = flags & ~MF_END;
            // MENUITEM SEPARATOR is stored as an item without flags, id or text.
            if (kind == 0 && id == 0 && text.empty())
                AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
            else
                AppendMenuW(menu, MF_STRING | (kind & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_HELP |
                                                       MF_MENUBARBREAK | MF_MENUBREAK | MF_SEPARATOR)),
                            id, text.c_str());
        }
        // These are the flags read at this level, so a popup marked MF_END ends its parent's list
        // only after its own items have been read by the nested call.
        if (flags & MF_END)
            return true;
    }
}

// Turns a template into a new menu that the caller owns, or returns null with
// ERROR_INVALID_PARAMETER. A menu that was only partly read is destroyed, along with the popups
// already attached to it.
HMENU Parse(const BYTE* data, size_t size)
{
    Reader reader(data, size);
    WORD version = 0;
    WORD offset = 0;
    if (!reader.Word(version) || !reader.Word(offset)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    if (version != 0) {
        ReportUnsupported("menu resource version", version);
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // The offset counts from the end of the two header words, so with offset 0 the items start at
    // byte 4 and with offset 4 at byte 8.
    reader.Skip(offset);
    HMENU menu = CreateMenu();
    if (!ParseLevel(reader, menu, 0)) {
        DestroyMenu(menu);
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return menu;
}

// Looks only at the parent's own items: a popup nested deeper gives -1, as does a parent that is
// no longer a menu. OnMenuOpening uses this to tell a submenu of the bar from a nested one.
int PositionIn(HMENU parent, HMENU child)
{
    Menus& menus = Table();
    std::lock_guard<std::recursive_mutex> guard(menus.lock);
    Menu* menu = Find(parent);
    if (menu == nullptr)
        return -1;
    for (size_t i = 0; i < menu->items.size(); ++i) {
        if (menu->items[i].submenu == child)
            return static_cast<int>(i);
    }
    return -1;
}

// The popup menu test hook and the menu waiting for PlatformChoosePopupMenu.
std::function<UINT(const PopupMenuCall&)> popupHook;
struct Waiting {
    bool open = false;
    UINT chosen = 0;
};
// Points to an object on the stack of the innermost TrackPopupMenu call that waits for a choice,
// and is null when none waits. That call puts the previous value back before it returns.
Waiting* waitingPopup = nullptr;

// Shows a real popup and blocks in a modal loop until it closes; the result is the chosen command,
// which TrackPopupMenu takes as no choice when it is 0.
UINT RunPopup(HMENU menu, UINT flags, int x, int y, HWND owner)
{
    const bool notify = !(flags & TPM_NONOTIFY);
    // Supplies the items of a menu by its tag, which is the HMENU. The owner gets WM_INITMENUPOPUP
    // first and the items are read afterwards, so changes its handler makes to the submenu are
    // included.
    auto provide = [menu, owner, notify](void* tag) -> qt::MenuItems {
        HMENU popup = static_cast<HMENU>(tag);
        // The top menu is skipped because TrackPopupMenu has already sent its message. The owner
        // is checked each time, since it can be destroyed while the popup is open.
        if (popup != menu && notify && IsWindow(owner))
            SendFromQt(owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), MAKELPARAM(0, FALSE));
        return MenuItemsOf(popup);
    };
    // Alignment is passed on as 0 for left or top, 1 for centre and 2 for right or bottom.
    // TPM_RIGHTALIGN with TPM_VCENTERALIGN gives 2 and 1; if right and centre are both set, right
    // wins.
    const int horizontal = (flags & TPM_RIGHTALIGN) ? 2 : (flags & TPM_CENTERALIGN) ? 1 : 0;
    const int vertical = (flags & TPM_BOTTOMALIGN) ? 2 : (flags & TPM_VCENTERALIGN) ? 1 : 0;
    std::unique_ptr<qt::PopupMenu> popup = qt::PopupMenu::Create(provide, menu);
    popup->Open(POINT{x, y}, horizontal, vertical);
    RunModalLoop([&] { return !popup->IsOpen(); });
    popup->Close();
    return popup->Chosen();
}

} // namespace

// Returns a copy made under the lock, so the caller can use it without holding the lock, and later
// edits to the menu don't alter it. An unknown handle gives an empty list.
qt::MenuItems MenuItemsOf(HMENU handle)
{
    qt::MenuItems items;
    Menus& menus = Table();
    std::lock_guard<std::recursive_mutex> guard(menus.lock);
    Menu* menu = Find(handle);
    if (menu == nullptr)
        return items;
    for (const Item& item : menu->items)
        items.push_back(qt::MenuItem{item.text, static_cast<unsigned>(item.id), item.flags, item.submenu});
    return items;
}

// Rebuilds the native bar from the window's current menu. Child windows and windows without a
// native part are left alone; no menu, or one that has been destroyed, removes the bar.
void RefreshMenuBar(Window& window)
{
    if (!window.native || IsChildWindow(window))
        return;
    if (window.menu == nullptr || !IsMenu(window.menu)) {
        window.native->SetMenuBar(nullptr);
        return;
    }
    const qt::MenuItems items = MenuItemsOf(window.menu);
    window.native->SetMenuBar(&items);
}

void DestroyWindowMenu(HMENU menu)
{
    DestroyMenu(menu);
}

// The command is posted, not sent, so its handler runs later from the message queue. Only the low
// 16 bits of the id fit: the high word is 0, which marks a menu as the source.
void Window::OnMenuCommand(unsigned commandId)
{
    PostMessageW(handle, WM_COMMAND, MAKEWPARAM(commandId, 0), 0);
}

// Notifies the window and only then reads the items, so a handler can still add, gray or check
// entries before they are shown.
qt::MenuItems Window::OnMenuOpening(void* submenu)
{
    HMENU popup = static_cast<HMENU>(submenu);
    const int position = PositionIn(menu, popup);
    // WM_INITMENU goes out only for a submenu directly on the bar. For a nested popup the position
    // is -1, so this message is skipped and WM_INITMENUPOPUP reports position 0.
    if (position >= 0)
        SendFromQt(handle, WM_INITMENU, reinterpret_cast<WPARAM>(menu), 0);
    SendFromQt(handle, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), MAKELPARAM(position < 0 ? 0 : position, FALSE));
    return MenuItemsOf(popup);
}

// While a hook is set TrackPopupMenu shows no popup; an empty function brings real popups back.
void PlatformSetPopupMenuHook(std::function<UINT(const PopupMenuCall&)> hook)
{
    popupHook = std::move(hook);
}

// Answers the innermost waiting popup. It returns false if none waits or it was already answered,
// so a choice is not overwritten. Command 0 closes it without a choice.
bool PlatformChoosePopupMenu(UINT command)
{
    if (waitingPopup == nullptr || !waitingPopup->open)
        return false;
    waitingPopup->chosen = command;
    waitingPopup->open = false;
    // Wakes the modal loop in TrackPopupMenu so that it tests its condition again; setting open
    // alone would not rouse a loop that is waiting for messages.
    WakeQueue();
    return true;
}

} // namespace platform::user

using namespace platform::user;

HMENU CreateMenu()
{
    return NewMenu(false);
}

HMENU CreatePopupMenu()
{
    return NewMenu(true);
}

// Destroys the menu and, recursively, the submenus it still holds. A popup that must outlive its
// parent has to be detached with RemoveMenu first.
BOOL DestroyMenu(HMENU hMenu)
{
    Menus& menus = Table();
    std::lock_guard<std::recursive_mutex> guard(menus.lock);
    Menu* menu = Find(hMenu);
    if (menu == nullptr) {
        SetLastError(ERROR_INVALID_MENU_HANDLE);
        return FALSE;
    }
    // The handles are copied out because the erase below frees the items and leaves menu dangling.
    // Erasing the parent first also means the nested calls no longer find it.
    std::vector<HMENU> submenus;
    for (const Item& item : menu->items) {
        if (item.submenu != nullptr)
            submenus.push_back(item.submenu);
    }
    menus.byHandle.erase(hMenu);
    for (HMENU submenu : submenus)
        DestroyMenu(submenu);
    return TRUE;
}

BOOL IsMenu(HMENU hMenu)
{
    Menus& menus = Table();
    std::lock_guard<std::recursive_mutex> guard(menus.lock);
    return Find(hMenu) != nullptr;
}

BOOL AppendMenuW(HMENU hMenu, UINT uFlags, UINT_PTR uIDNewItem, LPCWSTR lpNewItem)
{
    Menus& menus = Table();
    std::lock_guard<std::recursive_mutex> guard(menus.lock);
    Menu* menu = Find(hMenu);
    if (menu == nullptr) {
        SetLastError(ERROR_INVALID_MENU_HANDLE);
        return FALSE;
    }
    // The popup must already exist when it is attached. From then on it belongs to this menu and
    // is destroyed with it.
    if ((uFlags & MF_POPUP) && Find(reinterpret_cast<HMENU>(uIDNewItem)) == nullptr) {
        SetLastError(ERROR_INVALID_MENU_HANDLE);
        return FALSE;
    }
    menu->items.push_back(MakeItem(uFlags, uIDNewItem, lpNewItem));
    return TRUE;
}

BOOL InsertMenuW(HMENU hMenu, UINT uPosition, UINT uFlags, UINT_PTR uIDNewItem, LPCWSTR lpNewItem)
{
    Menus& menus = Table();
    std::lock_guard<std::recursive_mutex> guard(menus.lock);
    Menu* menu = Find(hMenu);
    if (menu == nullptr) {
        SetLastError(ERROR_INVALID_MENU_HANDLE);
        return FALSE;
    }
    Item item = MakeItem(uFlags, uIDNewItem, lpNewItem);
    if (uFlags & MF_BYPOSITION) {
        // A position past the end is clamped to an append: with 3 items, both 3 and 0xFFFFFFFF
        // insert at index 3.
        const size_t at = uPosition >= menu->items.size() ? menu->items.size() : uPosition;
        menu->items.insert(menu->items.begin() + static_cast<ptrdiff_t>(at), item);
        return TRUE;
    }
    Menu* owner = nullptr;
    size_t index = 0;
    // A command that is not found is no error here: the item goes to the end of hMenu itself.
    if (!Locate(hMenu, uPosition, uFlags, owner, index)) {
        menu->items.push_back(item);
        return TRUE;
    }
    // The new item lands before the one found, which may be in a submenu, hence owner and not
    // menu.
    owner->items.insert(owner->items.begin() + static_cast<ptrdiff_t>(index), item);
    return TRUE;
}

BOOL ModifyMenuW(HMENU hMnu, UINT uPosition, UINT uFlags, UINT_PTR uIDNewItem, LPCWSTR lpNewItem)
{
    Menus& menus = Table();
    std::lock_guard<std::recursive_mutex> guard(menus.lock);
    Menu* owner = nullptr;
    size_t index = 0;
    if (!Locate(hMnu, uPosition, uFlags, owner, index)) {
        SetLastError(ERROR_MENU_ITEM_NOT_FOUND);
        return FALSE;
    }
    // The whole item is replaced, not merged: a check mark or gray state is lost unless uFlags
    // contains it again.
    owner->items[index] = MakeItem(uFlags, uIDNewItem, lpNewItem);
    return TRUE;
}

// Detaches the item but leaves its submenu alive, so the caller becomes responsible for that
// popup. DeleteMenu destroys it instead.
BOOL RemoveMenu(HMENU hMenu, UINT uPosition, UINT uFlags)
{
    Menus& menus = Table();
    std::lock_guard<std::recursive_mutex> guard(menus.lock);
    Menu* owner = nullptr;
    size_t index = 0;
    if (!Locate(hMenu, uPosition, uFlags, owner, index)) {
        SetLastError(ERROR_MENU_ITEM_NOT_FOUND);
        return FALSE;
    }
    owner->items.erase(owner->items.begin() + static_cast<ptrdiff_t>(index));
    return TRUE;
}

BOOL DeleteMenu(HMENU hMenu, UINT uPosition, UINT uFlags)
{
    Menus& menus = Table();
    std::lock_guard<std::recursive_mutex> guard(menus.lock);
    Menu* owner = nullptr;
    size_t index = 0;
    if (!Locate(hMenu, uPosition, uFlags, owner, index)) {
        SetLastError(ERROR_MENU_ITEM_NOT_FOUND);
        return FALSE;
    }
    // The handle has to be read before the erase, which destroys the item. It is non-null only for
    // a lookup by position, because a search by command passes over popups.
    const HMENU submenu = owner->items[index].submenu;
    owner->items.erase(owner->items.begin() + static_cast<ptrdiff_t>(index));
    if (submenu != nullptr)
        DestroyMenu(submenu);
    return TRUE;
}

int GetMenuItemCount(HMENU hMenu)
{
    Menus& menus = Table();
    std::lock_guard<std::recursive_mutex> guard(menus.lock);
    Menu* menu = Find(hMenu);
    if (menu == nullptr) {
        SetLastError(ERROR_INVALID_MENU_HANDLE);
        return -1;
    }
    return static_cast<int>(menu->items.size());
}

UINT GetMenuItemID(HMENU hMenu, int nPos)
{
    Menus& menus = Table();
    std::lock_guard<std::recursive_mutex> guard(menus.lock);
    Menu* menu = Find(hMenu);
    if (menu == nullptr || nPos < 0 || static_cast<size_t>(nPos) >= menu->items.size())
        return 0xFFFFFFFF;
    const Item& item = menu->items[static_cast<size_t>(nPos)];
    // A popup has no command, so it gives the same 0xFFFFFFFF as a bad position.
    return item.submenu != nullptr ? 0xFFFFFFFF : static_cast<UINT>(item.id);
}

HMENU GetSubMenu(HMENU hMenu, int nPos)
{
    Menus& menus = Table();
    std::lock_guard<std::recursive_mutex> guard(menus.lock);
    Menu* menu = Find(hMenu);
    if (menu == nullptr || nPos < 0 || static_cast<size_t>(nPos) >= menu->items.size())
        return nullptr;
    return menu->items[static_cast<size_t>(nPos)].submenu;
}

int GetMenuStringW(HMENU hMenu, UINT uIDItem, LPWSTR lpString, int cchMax, UINT flags)
{
    Menus& menus = Table();
    std::lock_guard<std::recursive_mutex> guard(menus.lock);
    Menu* owner = nullptr;
    size_t index = 0;
    if (!Locate(hMenu, uIDItem, flags, owner, index))
        return 0;
    const std::wstring& text = owner->items[index].text;
    // Without a buffer the full length is returned, not counting the terminator, so a caller can
    // size its buffer as the result plus one.
    if (lpString == nullptr || cchMax <= 0)
        return static_cast<int>(text.size());
    // One place is kept for the terminator: "Open" with cchMax 3 copies "Op" and returns 2, while
    // cchMax 1 writes only the terminator and returns 0.
    const size_t copied = std::min(text.size(), static_cast<size_t>(cchMax - 1));
    std::copy(text.begin(), text.begin() + static_cast<ptrdiff_t>(copied), lpString);
    lpString[copied] = 0;
    return static_cast<int>(copied);
}

UINT GetMenuState(HMENU hMenu, UINT uId, UINT uFlags)
{
    Menus& menus = Table();
    std::lock_guard<std::recursive_mutex> guard(menus.lock);
    Menu* owner = nullptr;
    size_t index = 0;
    if (!Locate(hMenu, uId, uFlags, owner, index))
        return 0xFFFFFFFF;
    const Item& item = owner->items[index];
    UINT state = item.flags & ~MF_POPUP;
    if (item.submenu != nullptr) {
        Menu* submenu = Find(item.submenu);
        // For a popup the item count takes the place of the flags above the low byte. A grayed
        // popup with 3 items gives 0x0300 | MF_POPUP (0x10) | MF_GRAYED (0x01) = 0x0311; a submenu
        // that has been destroyed counts as 0 items.
        state = (state & 0xFF) | MF_POPUP | (static_cast<UINT>(submenu ? submenu->items.size() : 0) << 8);
    }
    return state;
}

// uEnable carries both the lookup mode and the new state. The result is the previous gray and
// disabled bits, where 0 means it was enabled, or -1 if there is no such item.
BOOL EnableMenuItem(HMENU hMenu, UINT uIDEnableItem, UINT uEnable)
{
    Menus& menus = Table();
    std::lock_guard<std::recursive_mutex> guard(menus.lock);
    Menu* owner = nullptr;
    size_t index = 0;
    if (!Locate(hMenu, uIDEnableItem, uEnable, owner, index))
        return -1;
    Item& item = owner->items[index];
    const UINT previous = item.flags & (MF_GRAYED | MF_DISABLED);
    // Both bits are cleared first because MF_ENABLED is 0 and could not switch anything off by
    // being combined in.
    item.flags = (item.flags & ~(MF_GRAYED | MF_DISABLED)) | (uEnable & (MF_GRAYED | MF_DISABLED));
    return static_cast<BOOL>(previous);
}

DWORD CheckMenuItem(HMENU hMenu, UINT uIDCheckItem, UINT uCheck)
{
    Menus& menus = Table();
    std::lock_guard<std::recursive_mutex> guard(menus.lock);
    Menu* owner = nullptr;
    size_t index = 0;
    if (!Locate(hMenu, uIDCheckItem, uCheck, owner, index))
        return 0xFFFFFFFF;
    Item& item = owner->items[index];
    // The old state is either 0 or MF_CHECKED, so it can't be confused with the 0xFFFFFFFF of a
    // missing item.
    const DWORD previous = item.flags & MF_CHECKED;
    item.flags = (item.flags & ~MF_CHECKED) | (uCheck & MF_CHECKED);
    return previous;
}

HMENU LoadMenuIndirectW(const void* lpMenuTemplate)
{
    if (lpMenuTemplate == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // Without a size the template is trusted to end with its MF_END items.
    return Parse(static_cast<const BYTE*>(lpMenuTemplate), static_cast<size_t>(1) << 24);
}

HMENU LoadMenuW(HINSTANCE hInstance, LPCWSTR lpMenuName)
{
    HRSRC found = FindResourceW(hInstance, lpMenuName, RT_MENU);
    if (found == nullptr)
        return nullptr;
    HGLOBAL loaded = LoadResource(hInstance, found);
    const void* data = LockResource(loaded);
    if (data == nullptr)
        return nullptr;
    // The resource's real size limits the Reader, so a truncated menu fails to parse and is not
    // read past its end.
    return Parse(static_cast<const BYTE*>(data), SizeofResource(hInstance, found));
}

HMENU GetMenu(HWND hWnd)
{
    WindowPtr window = WindowOf(hWnd);
    if (!window || IsChildWindow(*window))
        return nullptr;
    return window->menu;
}

// A null hMenu removes the bar. The former menu is not destroyed and stays with the caller.
BOOL SetMenu(HWND hWnd, HMENU hMenu)
{
    WindowPtr window = WindowOf(hWnd);
    if (!window)
        return FALSE;
    if (IsChildWindow(*window) || (hMenu != nullptr && !IsMenu(hMenu))) {
        SetLastError(hMenu != nullptr && !IsMenu(hMenu) ? ERROR_INVALID_MENU_HANDLE : ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // Must come before the refresh, which reads the menu from the window.
    window->menu = hMenu;
    RefreshMenuBar(*window);
    // Position, size, stacking and activation stay as they are; the call is made for
    // SWP_FRAMECHANGED, so that the frame is worked out again now that a bar may have come or
    // gone.
    SetWindowPos(hWnd, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    return TRUE;
}

// The item functions above don't touch the native bar, so a program calls this after editing the
// menu of a window to make the change visible.
BOOL DrawMenuBar(HWND hWnd)
{
    WindowPtr window = WindowOf(hWnd);
    if (!window || IsChildWindow(*window))
        return FALSE;
    RefreshMenuBar(*window);
    SetWindowPos(hWnd, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    return TRUE;
}

HMENU GetSystemMenu(HWND hWnd, BOOL bRevert)
{
    // The window manager owns the system menu here.
    ReportUnsupported("GetSystemMenu", 0);
    return nullptr;
}

BOOL TrackPopupMenuEx(HMENU hMenu, UINT uFlags, int x, int y, HWND hwnd, LPTPMPARAMS lptpm)
{
    return TrackPopupMenu(hMenu, uFlags, x, y, 0, hwnd, nullptr);
}

// Blocks until the popup is answered. The owner gets WM_ENTERMENULOOP and WM_INITMENUPOPUP before
// and WM_EXITMENULOOP after, all sent directly, and last a posted WM_COMMAND. TPM_NONOTIFY
// suppresses all of these.
BOOL TrackPopupMenu(HMENU hMenu, UINT uFlags, int x, int y, int nReserved, HWND hWnd, const RECT* prcRect)
{
    if (!IsMenu(hMenu)) {
        SetLastError(ERROR_INVALID_MENU_HANDLE);
        return FALSE;
    }
    if (!IsWindow(hWnd)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    const UINT known = TPM_RIGHTBUTTON | TPM_CENTERALIGN | TPM_RIGHTALIGN | TPM_VCENTERALIGN | TPM_BOTTOMALIGN |
                       TPM_NONOTIFY | TPM_RETURNCMD | TPM_NOANIMATION | TPM_HORPOSANIMATION |
                       TPM_HORNEGANIMATION | TPM_VERPOSANIMATION | TPM_VERNEGANIMATION;
    if (uFlags & ~known)
        ReportUnsupported("TrackPopupMenu flags", uFlags & ~known);
    const bool notify = !(uFlags & TPM_NONOTIFY);
    if (notify) {
        Send(hWnd, WM_ENTERMENULOOP, TRUE, 0);
        // Sent before the items are read, so the handler can still fill or change the menu.
        Send(hWnd, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hMenu), MAKELPARAM(0, FALSE));
    }
    UINT chosen = 0;
    if (popupHook) {
        chosen = popupHook(PopupMenuCall{hMenu, uFlags, POINT{x, y}, hWnd});
        if (chosen == kPopupMenuStaysOpen) {
            Waiting waiting;
            waiting.open = true;
            // Popups can nest, because messages handled in the modal loop may open another one.
            // The outer waiter is saved and restored, so the inner one is answered first.
            Waiting* outer = waitingPopup;
            waitingPopup = &waiting;
            RunModalLoop([&] { return !waiting.open; });
            waitingPopup = outer;
            // If the loop ended without an answer, open is still true and the result counts as no
            // choice.
            chosen = waiting.open ? 0 : waiting.chosen;
        }
    } else {
        chosen = RunPopup(hMenu, uFlags, x, y, hWnd);
    }
    // Handlers that ran during the loop may have destroyed the window, so it is checked again here
    // and before the post.
    if (notify && IsWindow(hWnd))
        Send(hWnd, WM_EXITMENULOOP, TRUE, 0);
    // With TPM_RETURNCMD the command is the return value and no WM_COMMAND is posted, so it is not
    // handled twice.
    if (uFlags & TPM_RETURNCMD)
        return static_cast<BOOL>(chosen);
    if (chosen != 0 && notify && IsWindow(hWnd))
        PostMessageW(hWnd, WM_COMMAND, MAKEWPARAM(chosen, 0), 0);
    return chosen != 0;
}
