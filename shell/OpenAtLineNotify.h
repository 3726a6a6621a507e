// The Output panel's request to the main window to open a file at a line.
#pragma once

#include <win32.h>

#include "core/QString.h"

namespace vantrel {

// The notification code of the request.
constexpr UINT NOTIFY_OPEN_AT_LINE = 20;
// A plain NMHDR: the last build's result (MyOutput::buildResult) changed.
constexpr UINT NOTIFY_BUILD_RESULT = 22;

struct OpenAtLineNotify {
    NMHDR header;
    // 1-based; 0 when the message gave none.
    int line;
    int column;
    quarn::core::QString path;
};

}  // namespace vantrel
