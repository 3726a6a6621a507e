// What GDI's files share, and what the window manager (platform/user) asks
// of GDI: drawing objects in one handle table, device contexts on pixel
// surfaces, the system colours, icons and cursors. Plain C++.
#pragma once

#include "platform/kernel/report_unsupported.h"
#include "platform/qt/raster.h"

#include "win32/user.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform::gdi {

using platform::ReportUnsupported;

namespace qt = platform::qt;

// ---- pixel surfaces ----
// 0xFFRRGGBB words, row after row: what a window's client area, a bitmap or
// a memory context holds.
struct Surface {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;

    // Keeps what fits of the old picture; new pixels get the colour.
    void Resize(int newWidth, int newHeight, COLORREF fill);
    qt::PixelView View();
};

inline uint32_t ToPixel(COLORREF color)
{
    return 0xFF000000u | (static_cast<uint32_t>(GetRValue(color)) << 16) |
           (static_cast<uint32_t>(GetGValue(color)) << 8) | GetBValue(color);
}
inline COLORREF ToColor(uint32_t pixel)
{
    return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
}

// ---- the handle table ----
enum : DWORD { OBJ_ICON_PRIVATE = 100 };

struct Object {
    explicit Object(DWORD type) : type(type) {}
    virtual ~Object() = default;
    DWORD type;
    bool stock = false; // stock objects and system colour brushes are never freed
};

struct Pen : Object {
    Pen() : Object(OBJ_PEN) {}
    LOGPEN log{};
    bool dcPen = false; // DC_PEN: the context's pen colour
};

struct Brush : Object {
    Brush() : Object(OBJ_BRUSH) {}
    LOGBRUSH log{};
    bool dcBrush = false; // DC_BRUSH: the context's brush colour
};

struct Font : Object {
    Font() : Object(OBJ_FONT) {}
    LOGFONTW log{};
    std::shared_ptr<qt::Font> resolved; // made on first use (needs Qt)
};

struct Bitmap : Object {
    Bitmap() : Object(OBJ_BITMAP) {}
    std::shared_ptr<Surface> surface = std::make_shared<Surface>();
    int bitsPixel = 32;
    HDC selectedInto = nullptr;
};

struct Region : Object {
    Region() : Object(OBJ_REGION) {}
    RECT box{};
};

struct Icon : Object {
    Icon() : Object(OBJ_ICON_PRIVATE) {}
    qt::Picture picture;
    int cursorShape = -1; // a standard cursor's qt::CursorShape, -1 for icons
    bool shared = false;  // LR_SHARED and standard icons: DestroyIcon leaves them
    POINT hotspot{};
};

struct DCState {
    HGDIOBJ pen = nullptr;
    HGDIOBJ brush = nullptr;
    HGDIOBJ font = nullptr;
    COLORREF textColor = RGB(0, 0, 0);
    COLORREF bkColor = RGB(255, 255, 255);
    COLORREF dcBrushColor = RGB(255, 255, 255);
    COLORREF dcPenColor = RGB(0, 0, 0);
    int bkMode = OPAQUE;
    UINT textAlign = TA_LEFT | TA_TOP;
    POINT viewport{};
    POINT position{};
    bool hasClip = false;
    RECT clip{}; // device coordinates
};

struct DC : Object {
    explicit DC(DWORD type) : Object(type) {}
    std::shared_ptr<Surface> surface = std::make_shared<Surface>();
    HGDIOBJ bitmap = nullptr; // memory contexts: the selected bitmap
    HWND window = nullptr;    // window contexts
    RECT baseClip{};          // device coordinates; a paint's update area
    bool hasBaseClip = false;
    DCState state;
    std::vector<DCState> saved;
    RECT dirty{}; // device coordinates touched since the context was made
};

HGDIOBJ AddObject(std::shared_ptr<Object> object);
std::shared_ptr<Object> FindObject(HGDIOBJ handle);
template <typename T> std::shared_ptr<T> Find(HGDIOBJ handle, DWORD type)
{
    std::shared_ptr<Object> object = FindObject(handle);
    if (!object || object->type != type)
        return nullptr;
    return std::static_pointer_cast<T>(object);
}
std::shared_ptr<DC> FindDC(HDC hdc);
void RemoveObject(HGDIOBJ handle);

// ---- drawing helpers (device coordinates in, clipping applied) ----
// The rectangle drawing may touch, in device coordinates; empty when none.
RECT ClipBox(const DC& dc);
void MarkDirty(DC& dc, const RECT& area);
void FillDeviceRect(DC& dc, RECT area, COLORREF color);
void SetDevicePixel(DC& dc, int x, int y, COLORREF color);
// The colour a brush paints with; false for a null brush.
bool BrushColor(const DC& dc, HBRUSH brush, COLORREF& color);
COLORREF PenColor(const DC& dc, const Pen& pen);
std::shared_ptr<Pen> CurrentPen(const DC& dc);
// The resolved font selected in the context (null before Qt runs).
std::shared_ptr<qt::Font> CurrentFont(const DC& dc);
std::shared_ptr<qt::Font> Resolve(Font& font);
// Draws text at a device point (top-left of its cell), clipped to the box.
void DrawDeviceText(DC& dc, int x, int top, const WCHAR* text, int count, const RECT& clip);

// ---- for the window manager ----
// A context that draws on a window's surface, clipped to the area (client
// coordinates; null: the whole surface).
HDC CreateSurfaceDC(const std::shared_ptr<Surface>& surface, HWND window, const RECT* clip);
// Frees it; the answer is the part touched, in client coordinates.
RECT ReleaseSurfaceDC(HDC hdc);
HWND SurfaceDCWindow(HDC hdc);
// The colour of a solid brush (a handle or a COLOR_ value + 1); false for
// a null or unknown brush.
bool SolidColorOf(HBRUSH brush, COLORREF& color);
COLORREF SystemColor(int index);
HBRUSH SystemColorBrush(int index);

HICON CreateIconObject(qt::Picture picture, bool shared);
// A bitmap holding the picture's colours (its transparency dropped).
HBITMAP CreateBitmapObject(const qt::Picture& picture);
HCURSOR StandardCursor(int shape);
std::shared_ptr<Icon> FindIcon(HICON icon);

// ---- the font faces of this platform ----
// The installed family that stands in for a Windows face name.
std::wstring SubstituteFace(const std::wstring& face, BYTE pitchAndFamily);

} // namespace platform::gdi
