// Files dropped on a window that takes drops (WS_EX_ACCEPTFILES) are posted
// to it as WM_DROPFILES with a drop record, which the window reads with
// DragQueryFileW and frees with DragFinish, as on Windows. Only records
// made here are read or freed; any other handle is refused.
#include "platform/shell/drop_files.h"

#include "platform/user/system_class.h"

#include <win32.h>

#include <mutex>
#include <set>
#include <string>
#include <vector>

struct HDROP__ {
    std::vector<std::wstring> paths;
    POINT point; // client coordinates of the window dropped on
};

namespace {

constexpr UINT kCountQuery = 0xFFFFFFFF;

std::mutex liveLock;
std::set<HDROP> live;

bool IsLive(HDROP drop)
{
    std::lock_guard<std::mutex> guard(liveLock);
    return live.count(drop) != 0;
}

void PostDrop(HWND window, const std::vector<std::wstring>& paths, POINT screen)
{
    HDROP drop = new HDROP__{paths, screen};
    ScreenToClient(window, &drop->point);
    {
        std::lock_guard<std::mutex> guard(liveLock);
        live.insert(drop);
    }
    if (!PostMessageW(window, WM_DROPFILES, reinterpret_cast<WPARAM>(drop), 0))
        DragFinish(drop);
}

} // namespace

namespace platform::shell {

void StartDropFiles()
{
    platform::user::SetDropFilesHandler(PostDrop);
}

} // namespace platform::shell

UINT DragQueryFileW(HDROP hDrop, UINT iFile, LPWSTR lpszFile, UINT cch)
{
    if (!IsLive(hDrop))
        return 0;
    if (iFile == kCountQuery)
        return static_cast<UINT>(hDrop->paths.size());
    if (iFile >= hDrop->paths.size())
        return 0;
    const std::wstring& path = hDrop->paths[iFile];
    if (lpszFile == nullptr)
        return static_cast<UINT>(path.size());
    if (cch == 0)
        return 0;
    const size_t copied = path.size() < cch - 1 ? path.size() : cch - 1;
    path.copy(lpszFile, copied);
    lpszFile[copied] = 0;
    return static_cast<UINT>(copied);
}

BOOL DragQueryPoint(HDROP hDrop, POINT* ppt)
{
    if (!IsLive(hDrop) || ppt == nullptr)
        return FALSE;
    *ppt = hDrop->point;
    return TRUE;
}

void DragFinish(HDROP hDrop)
{
    {
        std::lock_guard<std::mutex> guard(liveLock);
        if (live.erase(hDrop) == 0)
            return;
    }
    delete hDrop;
}
