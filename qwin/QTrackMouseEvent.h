// Hover and leave tracking for a control, asked for once per stay of the
// mouse over it.
#pragma once

#include <win32.h>

namespace quarn::qwin {

class QTrackMouseEvent {
public:
    // Tracking was requested and the platform accepted it.
    bool tracking = false;
    TRACKMOUSEEVENT track = {};
};

}  // namespace quarn::qwin
