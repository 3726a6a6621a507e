// Files dropped on the main window: which of them the IDE opens.
#pragma once

#include "core/QObArray.h"
#include "core/QString.h"

#include <win32.h>

namespace vantrel {

// True when the extension (with its dot, any case) is one the IDE opens
// as text; a dropped solution is opened as text too, not loaded.
bool IsOpenableExtension(const wchar_t* extension);
// Appends the openable paths of the drop, in order, skipping the others
// silently, and finishes the drop.
void TakeDroppedFiles(HDROP drop, quarn::core::QObArray<quarn::core::QString>& paths);
// Appends every path of the drop, in order, and finishes the drop.
void TakeAllDroppedFiles(HDROP drop, quarn::core::QObArray<quarn::core::QString>& paths);

}  // namespace vantrel
