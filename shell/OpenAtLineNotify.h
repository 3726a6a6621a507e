// The Output panel's request to the main window to open a file at a line.
#pragma once

#include <win32.h>

#include "core/QString.h"

namespace vantrel {

// The notification code of the request.
constexpr UINT NOTIFY_OPEN_AT_LINE = 20;
// A plain NMHDR: the last build's result (MyOutput::buildResult) changed.
constexpr UINT NOTIFY_BUILD_RESULT = 22;

// Sent by the Output panel to its parent (no arguments): the last build's
// diagnostics (MyOutput::diagnostics) changed.
constexpr UINT MSG_DIAGNOSTICS_CHANGED = WM_APP + 920;

struct OpenAtLineNotify {
    NMHDR header;
    // 1-based; 0 when the message gave none.
    int line;
    int column;
    quarn::core::QString path;
    // The diagnostic of the last build the line reports (its id), whose
    // mark edits may have moved; 0 for none.
    int diagnostic;
};

}  // namespace vantrel
