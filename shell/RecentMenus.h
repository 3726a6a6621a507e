// The File menu's Recent Files and Recent Projects submenus: one entry per
// path of their list ("&1 /home/me/a.cpp"), or the placeholder item when
// the list is empty.
#pragma once

#include "shell/RecentList.h"

#include <win32.h>

namespace vantrel {

// The submenu of the menu bar that holds the placeholder or an entry of
// that range; null when there is none.
HMENU FindRecentMenu(HMENU menuBar, UINT placeholderId, UINT firstId);

// Replaces the submenu's items with the list's paths, numbered from 1, with
// the commands firstId and on; with the placeholder when it is empty.
void FillRecentMenu(HMENU menu, const RecentList& list, UINT firstId, UINT placeholderId,
                    const wchar_t* placeholderText);

} // namespace vantrel
