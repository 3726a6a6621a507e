#include "qwin/QControl.h"

namespace quarn::qwin {

namespace {

// How long the mouse rests before a control hears of hovering.
constexpr DWORD kHoverTimeMs = 10;

}  // namespace

const wchar_t* QControl::ClassName()
{
    return L"CTRL";
}

bool QControl::PreCreateWindow(CREATESTRUCTW& cs)
{
    QWindow::PreCreateWindow(cs);
    cs.style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
    return true;
}

bool QControl::OnMouseMove(UINT keys, POINT& pt)
{
    if (!tracking) {
        track.cbSize = sizeof(TRACKMOUSEEVENT);
        track.dwFlags = TME_HOVER | TME_LEAVE;
        track.hwndTrack = handle;
        track.dwHoverTime = kHoverTimeMs;
        tracking = TrackMouseEvent(&track) == TRUE;
    }
    return true;
}

bool QControl::OnMouseLeave()
{
    InvalidateRect(handle, nullptr, TRUE);
    tracking = false;
    return true;
}

}  // namespace quarn::qwin
