// The base of the waitable objects: one operating-system handle.
#pragma once

#include <win32.h>

namespace quarn::qthread {

class QSyncObject {
public:
    QSyncObject();
    QSyncObject(const QSyncObject&) = delete;
    QSyncObject& operator=(const QSyncObject&) = delete;
    // Closes the handle.
    virtual ~QSyncObject();

    virtual bool Lock() = 0;
    virtual bool Unlock() = 0;
    // True exactly when the handle became signalled within the time.
    virtual bool Wait(DWORD milliseconds);

    // May be null.
    HANDLE handle;
};

} // namespace quarn::qthread
