// A custom button or radio button of a task dialog.
#pragma once

#include "core/QString.h"

namespace quarn::qwin {

struct QTaskDialogButton {
    // Flags: the button is enabled, or shown as needing elevation.
    enum { Enabled = 1, Elevated = 2 };

    int id;
    quarn::core::QString text;
    int flags;
};

}  // namespace quarn::qwin
