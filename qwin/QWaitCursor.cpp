/*
 * Keeps the cursor that SetCursor replaced, so the destructor can put it back.
 */
#include "qwin/QWaitCursor.h"

namespace quarn::qwin {

QWaitCursor::QWaitCursor() : previous(SetCursor(LoadCursorW(nullptr, IDC_WAIT))) {}

QWaitCursor::~QWaitCursor()
{
    SetCursor(previous != nullptr ? previous : LoadCursorW(nullptr, IDC_ARROW));
}

}  // namespace quarn::qwin
