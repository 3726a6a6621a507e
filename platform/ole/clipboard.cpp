// OleFlushClipboard: the clipboard's data is always rendered when it is set
// on this platform, so there is nothing left to flush.
#include "win32/ole.h"

#include "platform/ole/ole_private.h"

HRESULT OleFlushClipboard()
{
    // Windows refuses without OleInitialize on the calling thread.
    if (platform::ole::OleInitializeCount() == 0)
        return CO_E_NOTINITIALIZED;
    return S_OK;
}
