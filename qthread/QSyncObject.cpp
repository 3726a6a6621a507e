#include "qthread/QSyncObject.h"

namespace quarn::qthread {

QSyncObject::QSyncObject() : handle(nullptr) {}

QSyncObject::~QSyncObject()
{
    if (handle != nullptr) {
        CloseHandle(handle);
        handle = nullptr;
    }
}

bool QSyncObject::Wait(DWORD milliseconds)
{
    return WaitForSingleObject(handle, milliseconds) == WAIT_OBJECT_0;
}

} // namespace quarn::qthread
