// Cursors: the standard shapes by IDC_ number, SetCursor applying the shape
// to the window under the pointer, and the pointer's position.
#include "platform/user/user_private.h"

#include "platform/qt/application.h"

#include "win32/kernel.h"

namespace platform::user {

namespace {

// Holds the current cursor and a show count, and turns the two into a shape on a native window.
// LoadCursorW maps a standard number through a table to a handle. SetCursor stores a handle and
// ShowCursor moves the count; both then call ApplyCursor, which picks the window with the capture,
// or else the one under the pointer. The position functions do not touch this state.
struct Standard {
    WORD id;
    qt::CursorShape shape;
};

const Standard standards[] = {
    {32512, qt::CursorShape::Arrow},    {32513, qt::CursorShape::IBeam},      {32514, qt::CursorShape::Wait},
    {32515, qt::CursorShape::Cross},    {32516, qt::CursorShape::UpArrow},    {32640, qt::CursorShape::SizeAll},
    {32641, qt::CursorShape::Arrow},    {32642, qt::CursorShape::SizeNWSE},   {32643, qt::CursorShape::SizeNESW},
    {32644, qt::CursorShape::SizeWE},   {32645, qt::CursorShape::SizeNS},     {32646, qt::CursorShape::SizeAll},
    {32648, qt::CursorShape::No},       {32649, qt::CursorShape::Hand},       {32650, qt::CursorShape::AppStarting},
    {32651, qt::CursorShape::Help},
};

HCURSOR current = nullptr;
// Tells a cursor that was not set yet from one set to null: GetCursor reports the first as the
// arrow and the second as null.
bool currentSet = false;
// The cursor is visible while this is zero or more. Two hides give -2, and a single show then
// gives -1, which is still hidden.
int shown = 0;

HCURSOR Arrow()
{
    return gdi::StandardCursor(static_cast<int>(qt::CursorShape::Arrow));
}

} // namespace

void ApplyCursor()
{
    HWND target = GetCapture();
    if (target == nullptr)
        target = PointerWindow();
    WindowPtr window = LookupWindow(target);
    // System controls show the cursors their widgets choose.
    if (!window || !window->native || !window->surface)
        return;
    // Blank remains for a negative count or a null cursor. A handle without a known shape falls
    // back to the arrow.
    qt::CursorShape shape = qt::CursorShape::Blank;
    if (shown >= 0 && current != nullptr) {
        shape = qt::CursorShape::Arrow;
        if (auto cursor = gdi::FindIcon(current); cursor && cursor->cursorShape >= 0)
            shape = static_cast<qt::CursorShape>(cursor->cursorShape);
    }
    window->native->SetCursorShape(shape);
}

} // namespace platform::user

using namespace platform::user;

HCURSOR LoadCursorW(HINSTANCE hInstance, LPCWSTR lpCursorName)
{
    if (IS_INTRESOURCE(lpCursorName)) {
        const WORD id = static_cast<WORD>(reinterpret_cast<ULONG_PTR>(lpCursorName));
        for (const Standard& entry : standards) {
            if (entry.id == id)
                return gdi::StandardCursor(static_cast<int>(entry.shape));
        }
    }
    // Cursor resources of the program: none are used.
    ReportUnsupported("LoadCursorW of a cursor resource", reinterpret_cast<ULONG_PTR>(lpCursorName) & 0xFFFF);
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
}

HCURSOR SetCursor(HCURSOR hCursor)
{
    // Taken before current is overwritten, so the caller can restore it later.
    const HCURSOR old = currentSet ? current : Arrow();
    current = hCursor;
    currentSet = true;
    ApplyCursor();
    return old;
}

HCURSOR GetCursor()
{
    return currentSet ? current : Arrow();
}

BOOL GetCursorPos(LPPOINT lpPoint)
{
    if (lpPoint == nullptr)
        return FALSE;
    *lpPoint = LastPointer();
    return TRUE;
}

BOOL SetCursorPos(int X, int Y)
{
    SetPointer(POINT{X, Y});
    // The stored position is updated in any case; moving the real pointer needs a running
    // application.
    if (qt::HasApplication())
        qt::SetCursorPos(POINT{X, Y});
    return TRUE;
}

int ShowCursor(BOOL bShow)
{
    shown += bShow ? 1 : -1;
    ApplyCursor();
    return shown;
}
