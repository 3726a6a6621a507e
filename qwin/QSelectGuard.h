// Selects an object into a context for one scope and selects back what it
// replaced, on every way out.
#pragma once

#include <win32.h>

namespace quarn::qwin {

class QSelectGuard {
public:
    QSelectGuard(HDC context, HGDIOBJ object) : dc(context), previous(SelectObject(context, object)) {}
    QSelectGuard(const QSelectGuard&) = delete;
    QSelectGuard& operator=(const QSelectGuard&) = delete;
    ~QSelectGuard() { SelectObject(dc, previous); }

    HDC dc;
    HGDIOBJ previous;
};

}  // namespace quarn::qwin
