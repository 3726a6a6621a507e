/*
 * The constructor saves the current folder before it switches, and the destructor switches back,
 * so nested switches must end in reverse order.
 */
#include "tools/FolderSwitch.h"

using quarn::core::QString;

namespace tools {

FolderSwitch::FolderSwitch(const QString& folder)
{
    wchar_t buffer[1024] = {};
    const DWORD needed = GetCurrentDirectoryW(1024, buffer);
    if (needed < 1024) {
        // If the call failed, needed is 0 and the zeroed buffer makes previous empty, so the
        // destructor restores nothing.
        previous = buffer;
    } else {
        // A deeper folder than the usual room still comes back.
        wchar_t* text = previous.GetBuffer(static_cast<int>(needed));
        if (GetCurrentDirectoryW(needed + 1, text) == 0)
            previous = L"";
        else
            previous = QString(static_cast<const wchar_t*>(text));
    }
    SetCurrentDirectoryW(folder);
}

FolderSwitch::~FolderSwitch()
{
    if (previous.GetLength() > 0)
        SetCurrentDirectoryW(previous);
}

} // namespace tools
