/*
 * Finds a recent submenu by the command ids in it and rebuilds it from a list. FindRecentMenu
 * looks two levels down, at the submenus of the bar's top menus, and FillRecentMenu then empties
 * the one it is given and appends afresh. Entry i gets the command firstId + i, so a command's
 * offset from firstId is its index in the list.
 */
#include "shell/RecentMenus.h"

namespace vantrel {

using quarn::core::QString;

namespace {

bool Holds(HMENU menu, UINT placeholderId, UINT firstId)
{
    const int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        const UINT id = GetMenuItemID(menu, i);
        // Both tests are needed: a filled menu no longer has the placeholder, and an empty list
        // leaves only that.
        if (id == placeholderId || (id >= firstId && id < firstId + RecentList::kMaxEntries))
            return true;
    }
    return false;
}

// The entry's text: its number as the access key ("1&0" for the tenth),
// then the path; an ampersand in the path is shown as one.
QString EntryText(int index, const QString& path)
{
    QString number;
    if (index < 9)
        number.Format(L"&%d ", index + 1);
    else
        number.Format(L"%d&%d ", (index + 1) / 10, (index + 1) % 10);
    QString shown = path;
    shown.Replace(L"&", L"&&");
    return number + shown;
}

} // namespace

HMENU FindRecentMenu(HMENU menuBar, UINT placeholderId, UINT firstId)
{
    const int count = GetMenuItemCount(menuBar);
    for (int i = 0; i < count; ++i) {
        HMENU top = GetSubMenu(menuBar, i);
        if (top == nullptr)
            continue;
        const int items = GetMenuItemCount(top);
        for (int j = 0; j < items; ++j) {
            HMENU sub = GetSubMenu(top, j);
            if (sub != nullptr && Holds(sub, placeholderId, firstId))
                return sub;
        }
    }
    return nullptr;
}

void FillRecentMenu(HMENU menu, const RecentList& list, UINT firstId, UINT placeholderId,
                    const wchar_t* placeholderText)
{
    if (menu == nullptr)
        return;
    // The items below move up after each deletion, so position 0 is deleted until none is left.
    while (GetMenuItemCount(menu) > 0)
        DeleteMenu(menu, 0, MF_BYPOSITION);
    if (list.GetCount() == 0) {
        AppendMenuW(menu, MF_STRING, placeholderId, placeholderText);
        return;
    }
    for (int i = 0; i < list.GetCount(); ++i)
        AppendMenuW(menu, MF_STRING, firstId + static_cast<UINT>(i), EntryText(i, list.At(i)));
}

} // namespace vantrel
