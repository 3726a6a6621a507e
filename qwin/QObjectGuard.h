// Owns a pen, brush, font or bitmap for one scope and deletes it at the end.
#pragma once

#include <win32.h>

namespace quarn::qwin {

class QObjectGuard {
public:
    explicit QObjectGuard(HGDIOBJ owned) : object(owned) {}
    QObjectGuard(const QObjectGuard&) = delete;
    QObjectGuard& operator=(const QObjectGuard&) = delete;
    ~QObjectGuard() { Delete(); }

    void Delete()
    {
        if (object != nullptr)
            DeleteObject(object);
        object = nullptr;
    }

    HGDIOBJ object;
};

}  // namespace quarn::qwin
