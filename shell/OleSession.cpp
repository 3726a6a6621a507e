/*
 * Ties OLE start-up and shutdown to an object's lifetime: a constructor that throws runs no
 * destructor, so OleUninitialize pairs only with a start that succeeded.
 */
#include "shell/OleSession.h"

#include "core/QError.h"

#include <win32.h>

namespace vantrel {

OleSession::OleSession()
{
    if (FAILED(OleInitialize(nullptr)))
        throw quarn::core::QError(L"OleInitialize error");
}

OleSession::~OleSession()
{
    // The flush has to come while OLE still runs; it leaves the clipboard data available after the
    // program has gone.
    OleFlushClipboard();
    OleUninitialize();
}

} // namespace vantrel
