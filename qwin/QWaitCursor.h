// Shows the wait cursor for one scope (opening files, for example) and puts
// back the cursor that was there, or the arrow when there was none.
#pragma once

#include <win32.h>

namespace quarn::qwin {

class QWaitCursor {
public:
    QWaitCursor();
    QWaitCursor(const QWaitCursor&) = delete;
    QWaitCursor& operator=(const QWaitCursor&) = delete;
    virtual ~QWaitCursor();

    HCURSOR previous = nullptr;
};

}  // namespace quarn::qwin
