// The start page's Recent list comes with its address: the recent
// solutions' paths after a "#", each in UTF-8 with every byte but letters,
// digits and "-._~/" written as %XX, joined by "&". The page's script
// reads them from there and shows each solution's name, its path as the
// tooltip, linked to "app:Recent(N)".
#pragma once

#include "core/QString.h"
#include "shell/RecentList.h"

namespace vantrel {

// Empty for an empty list.
quarn::core::QString RecentFragment(const RecentList& solutions);

// The entry number of an "app:" link's text "Recent(N)" (N from 0 to 9);
// -1 for any other text.
int RecentLinkIndex(const wchar_t* link);

} // namespace vantrel
