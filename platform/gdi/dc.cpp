// Device contexts: memory contexts, the contexts the window manager makes on
// window surfaces, their state (colours, modes, viewport origin, clipping)
// and the clipping every drawing call goes through.
#include "platform/gdi/gdi_private.h"

#include "win32/kernel.h"

#include <algorithm>
#include <utility>

namespace platform::gdi {

namespace {

// Edges that merely touch count as no overlap, and that result is normalised to all zeros. For
// {0,0,10,10} and {20,0,30,10} the raw result has left 20 and right 10, so {0,0,0,0} comes back
// instead of an inverted rectangle.
RECT Intersect(const RECT& a, const RECT& b)
{
    RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
    if (r.right <= r.left || r.bottom <= r.top)
        return RECT{0, 0, 0, 0};
    return r;
}

bool Empty(const RECT& r)
{
    return r.right <= r.left || r.bottom <= r.top;
}

// Both kinds of context start here. Colours, modes, viewport and clip flag take the initial values
// of DCState; the three handles need the stock object table, so they are set afterwards.
void Defaults(DCState& state)
{
    state = DCState{};
    state.pen = GetStockObject(BLACK_PEN);
    state.brush = GetStockObject(WHITE_BRUSH);
    state.font = GetStockObject(SYSTEM_FONT);
}

// The 1 x 1 picture a new memory context holds until a bitmap is selected.
HGDIOBJ DefaultBitmap()
{
    // Built on first use and then shared: each new memory context refers to this same bitmap and
    // therefore to the same one-pixel surface.
    static HGDIOBJ handle = [] {
        auto bitmap = std::make_shared<Bitmap>();
        bitmap->stock = true;
        bitmap->surface->Resize(1, 1, RGB(0, 0, 0));
        bitmap->bitsPixel = 1;
        return AddObject(bitmap);
    }();
    return handle;
}

} // namespace

// Keeps the overlapping top-left part of the old picture and gives the rest the fill colour.
// Negative sizes become 0. An unchanged size returns early, so calling this is not a way to clear
// a surface.
void Surface::Resize(int newWidth, int newHeight, COLORREF fill)
{
    newWidth = std::max(0, newWidth);
    newHeight = std::max(0, newHeight);
    if (newWidth == width && newHeight == height)
        return;
    std::vector<uint32_t> fresh(static_cast<size_t>(newWidth) * static_cast<size_t>(newHeight), ToPixel(fill));
    const int keepWidth = std::min(width, newWidth);
    const int keepHeight = std::min(height, newHeight);
    // Old and new rows have different lengths, so the picture has to move row by row. Going from
    // width 4 to 6, row 1 starts at index 4 in the old buffer and at 6 in the new one.
    for (int y = 0; y < keepHeight; ++y) {
        std::copy(pixels.begin() + static_cast<ptrdiff_t>(y) * width,
                  pixels.begin() + static_cast<ptrdiff_t>(y) * width + keepWidth,
                  fresh.begin() + static_cast<ptrdiff_t>(y) * newWidth);
    }
    pixels.swap(fresh);
    width = newWidth;
    height = newHeight;
}

// The view borrows the pixel buffer, with the width doubling as the row stride. A Resize to
// another size replaces that buffer, so a view must not be kept across one.
qt::PixelView Surface::View()
{
    return qt::PixelView{pixels.empty() ? nullptr : pixels.data(), width, height, width};
}

// Works in device coordinates. The surface bounds come first, so the result lies inside the pixel
// buffer, and the drawing functions below rely on that for their indexing. baseClip is held
// outside DCState, so neither RestoreDC nor SelectClipRgn with a null region can widen drawing
// beyond it.
RECT ClipBox(const DC& dc)
{
    RECT box{0, 0, dc.surface->width, dc.surface->height};
    if (dc.hasBaseClip)
        box = Intersect(box, dc.baseClip);
    if (dc.state.hasClip)
        box = Intersect(box, dc.state.clip);
    return box;
}

void MarkDirty(DC& dc, const RECT& area)
{
    if (Empty(area))
        return;
    // An empty dirty area means nothing has been drawn yet. Merging with it would stretch the
    // result to the origin: {0,0,0,0} joined with {5,5,10,10} would give {0,0,10,10}. Otherwise
    // the area grows to the bounding box of both.
    if (Empty(dc.dirty)) {
        dc.dirty = area;
        return;
    }
    dc.dirty.left = std::min(dc.dirty.left, area.left);
    dc.dirty.top = std::min(dc.dirty.top, area.top);
    dc.dirty.right = std::max(dc.dirty.right, area.right);
    dc.dirty.bottom = std::max(dc.dirty.bottom, area.bottom);
}

// Takes device coordinates, so callers add the viewport origin first. Clipping comes before the
// row loop because the loop itself does no bounds checks, and only the clipped part is marked
// dirty.
void FillDeviceRect(DC& dc, RECT area, COLORREF color)
{
    area = Intersect(area, ClipBox(dc));
    if (Empty(area))
        return;
    const uint32_t pixel = ToPixel(color);
    Surface& surface = *dc.surface;
    for (LONG y = area.top; y < area.bottom; ++y) {
        uint32_t* row = surface.pixels.data() + static_cast<ptrdiff_t>(y) * surface.width;
        std::fill(row + area.left, row + area.right, pixel);
    }
    MarkDirty(dc, area);
}

void SetDevicePixel(DC& dc, int x, int y, COLORREF color)
{
    // The right and bottom edges are exclusive, as in the fill above, so a point at x == box.right
    // is dropped.
    const RECT box = ClipBox(dc);
    if (x < box.left || x >= box.right || y < box.top || y >= box.bottom)
        return;
    dc.surface->pixels[static_cast<size_t>(y) * static_cast<size_t>(dc.surface->width) + static_cast<size_t>(x)] =
        ToPixel(color);
    MarkDirty(dc, RECT{x, y, x + 1, y + 1});
}

// Returns false, with color untouched, when there is nothing to paint: a null or unknown handle,
// or a BS_NULL brush.
bool BrushColor(const DC& dc, HBRUSH brush, COLORREF& color)
{
    const uintptr_t value = reinterpret_cast<uintptr_t>(brush);
    // Win32 lets a system colour index plus one stand in for a brush handle. COLOR_WINDOW + 1 is
    // 6, which gives SystemColor(5). This has to be tested before the object lookup, since such
    // values are not table handles.
    if (value > 0 && value <= COLOR_MENUBAR + 1) {
        color = SystemColor(static_cast<int>(value) - 1);
        return true;
    }
    std::shared_ptr<Brush> object = Find<Brush>(brush, OBJ_BRUSH);
    if (!object || object->log.lbStyle == BS_NULL)
        return false;
    // Other styles are reported and then painted as a solid fill with lbColor.
    if (object->log.lbStyle != BS_SOLID)
        ReportUnsupported("brush style", object->log.lbStyle);
    color = object->dcBrush ? dc.state.dcBrushColor : object->log.lbColor;
    return true;
}

// Uses a temporary context in its initial state, so the stock DC brush yields the default
// dcBrushColor, not a colour set on some real context.
bool SolidColorOf(HBRUSH brush, COLORREF& color)
{
    const DC none(OBJ_DC);
    return BrushColor(none, brush, color);
}

COLORREF PenColor(const DC& dc, const Pen& pen)
{
    return pen.dcPen ? dc.state.dcPenColor : pen.log.lopnColor;
}

// If the selected handle no longer names a pen, the stock black pen stands in.
std::shared_ptr<Pen> CurrentPen(const DC& dc)
{
    std::shared_ptr<Pen> pen = Find<Pen>(dc.state.pen, OBJ_PEN);
    if (!pen)
        pen = Find<Pen>(GetStockObject(BLACK_PEN), OBJ_PEN);
    return pen;
}

// The context shares ownership of the surface, while the clip rectangle is copied, so the caller's
// rectangle need not outlive the call. A null clip leaves only the surface bounds in force.
HDC CreateSurfaceDC(const std::shared_ptr<Surface>& surface, HWND window, const RECT* clip)
{
    auto dc = std::make_shared<DC>(OBJ_DC);
    dc->surface = surface;
    dc->window = window;
    if (clip != nullptr) {
        dc->baseClip = *clip;
        dc->hasBaseClip = true;
    }
    Defaults(dc->state);
    return static_cast<HDC>(AddObject(dc));
}

// Hands back the bounding box, in device coordinates, of what was marked dirty through this
// context. It must be read here because it goes away with the context. Unknown handles and memory
// contexts give an empty rectangle and are not removed.
RECT ReleaseSurfaceDC(HDC hdc)
{
    std::shared_ptr<DC> dc = FindDC(hdc);
    if (!dc || dc->type != OBJ_DC)
        return RECT{0, 0, 0, 0};
    const RECT dirty = dc->dirty;
    RemoveObject(hdc);
    return dirty;
}

HWND SurfaceDCWindow(HDC hdc)
{
    std::shared_ptr<DC> dc = FindDC(hdc);
    return dc ? dc->window : nullptr;
}

} // namespace platform::gdi

using namespace platform::gdi;

HDC CreateCompatibleDC(HDC hdc)
{
    // The argument is only validated; nothing is copied from it. Null is accepted.
    if (hdc != nullptr && !FindDC(hdc)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    auto dc = std::make_shared<DC>(OBJ_MEMDC);
    Defaults(dc->state);
    HDC handle = static_cast<HDC>(AddObject(dc));
    HGDIOBJ bitmap = DefaultBitmap();
    dc->bitmap = bitmap;
    dc->surface = Find<Bitmap>(bitmap, OBJ_BITMAP)->surface;
    return handle;
}

BOOL DeleteDC(HDC hdc)
{
    std::shared_ptr<DC> dc = FindDC(hdc);
    if (!dc) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (auto bitmap = Find<Bitmap>(dc->bitmap, OBJ_BITMAP)) {
        // Frees the bitmap for another context, but only if it is recorded as selected into this
        // one. The check matters for the shared default bitmap, which CreateCompatibleDC attaches
        // without setting selectedInto.
        if (bitmap->selectedInto == hdc)
            bitmap->selectedInto = nullptr;
    }
    RemoveObject(hdc);
    return TRUE;
}

// Only DCState is saved; the bitmap, surface, base clip and dirty area stay outside. The return
// value is the new depth, counted from 1, so 0 can mean failure.
int SaveDC(HDC hdc)
{
    std::shared_ptr<DC> dc = FindDC(hdc);
    if (!dc)
        return 0;
    dc->saved.push_back(dc->state);
    return static_cast<int>(dc->saved.size());
}

BOOL RestoreDC(HDC hdc, int nSavedDC)
{
    std::shared_ptr<DC> dc = FindDC(hdc);
    if (!dc)
        return FALSE;
    const int count = static_cast<int>(dc->saved.size());
    // Negative values count back from the newest save. With three saves, -1 gives level 3 and -2
    // gives level 2; 0 and anything beyond the stack are rejected.
    const int level = nSavedDC < 0 ? count + 1 + nSavedDC : nSavedDC;
    if (level < 1 || level > count)
        return FALSE;
    // The copy must precede the resize, which destroys the entry. Restoring level 2 of 3 copies
    // saved[1] and leaves one entry, so that level and all newer ones are gone.
    dc->state = dc->saved[static_cast<size_t>(level - 1)];
    dc->saved.resize(static_cast<size_t>(level - 1));
    return TRUE;
}

// The fixed answers do not need a valid context; the size queries return 0 without one. The sizes
// are those of the context's surface.
int GetDeviceCaps(HDC hdc, int index)
{
    std::shared_ptr<DC> dc = FindDC(hdc);
    switch (index) {
    case LOGPIXELSX:
    case LOGPIXELSY:
        return 96;
    case BITSPIXEL:
        return 32;
    case PLANES:
        return 1;
    case HORZRES:
        return dc ? dc->surface->width : 0;
    case VERTRES:
        return dc ? dc->surface->height : 0;
    case HORZSIZE:
        // 254 / 960 is 25.4 mm per inch over 96 pixels per inch in whole numbers. Multiplying
        // first keeps the precision: 1920 pixels give 508 mm.
        return dc ? dc->surface->width * 254 / 960 : 0;
    case VERTSIZE:
        return dc ? dc->surface->height * 254 / 960 : 0;
    default:
        ReportUnsupported("GetDeviceCaps index", static_cast<unsigned>(index));
        return 0;
    }
}

// Like the setters below, returns the previous value so a caller can put it back later.
COLORREF SetTextColor(HDC hdc, COLORREF color)
{
    std::shared_ptr<DC> dc = FindDC(hdc);
    if (!dc)
        return CLR_INVALID;
    return std::exchange(dc->state.textColor, color);
}

COLORREF GetTextColor(HDC hdc)
{
    std::shared_ptr<DC> dc = FindDC(hdc);
    return dc ? dc->state.textColor : CLR_INVALID;
}

COLORREF SetBkColor(HDC hdc, COLORREF color)
{
    std::shared_ptr<DC> dc = FindDC(hdc);
    if (!dc)
        return CLR_INVALID;
    return std::exchange(dc->state.bkColor, color);
}

COLORREF GetBkColor(HDC hdc)
{
    std::shared_ptr<DC> dc = FindDC(hdc);
    return dc ? dc->state.bkColor : CLR_INVALID;
}

int SetBkMode(HDC hdc, int mode)
{
    std::shared_ptr<DC> dc = FindDC(hdc);
    // Any other mode is refused and leaves the current one in place; 0 is free to signal failure
    // because it is neither of the two modes.
    if (!dc || (mode != TRANSPARENT && mode != OPAQUE))
        return 0;
    return std::exchange(dc->state.bkMode, mode);
}

int GetBkMode(HDC hdc)
{
    std::shared_ptr<DC> dc = FindDC(hdc);
    return dc ? dc->state.bkMode : 0;
}

UINT SetTextAlign(HDC hdc, UINT align)
{
    std::shared_ptr<DC> dc = FindDC(hdc);
    // All bits set is the failure value here, because 0 is a valid alignment (TA_LEFT).
    if (!dc)
        return 0xFFFFFFFF;
    return std::exchange(dc->state.textAlign, align);
}

UINT GetTextAlign(HDC hdc)
{
    std::shared_ptr<DC> dc = FindDC(hdc);
    return dc ? dc->state.textAlign : 0xFFFFFFFF;
}

COLORREF SetDCBrushColor(HDC hdc, COLORREF color)
{
    std::shared_ptr<DC> dc = FindDC(hdc);
    if (!dc)
        return CLR_INVALID;
    return std::exchange(dc->state.dcBrushColor, color);
}

COLORREF SetDCPenColor(HDC hdc, COLORREF color)
{
    std::shared_ptr<DC> dc = FindDC(hdc);
    if (!dc)
        return CLR_INVALID;
    return std::exchange(dc->state.dcPenColor, color);
}

BOOL SetViewportOrgEx(HDC hdc, int x, int y, LPPOINT lppt)
{
    std::shared_ptr<DC> dc = FindDC(hdc);
    if (!dc)
        return FALSE;
    // The old origin has to be written out before it is replaced.
    if (lppt != nullptr)
        *lppt = dc->state.viewport;
    dc->state.viewport = POINT{x, y};
    return TRUE;
}

BOOL GetViewportOrgEx(HDC hdc, LPPOINT lppoint)
{
    std::shared_ptr<DC> dc = FindDC(hdc);
    if (!dc || lppoint == nullptr)
        return FALSE;
    *lppoint = dc->state.viewport;
    return TRUE;
}

BOOL OffsetViewportOrgEx(HDC hdc, int x, int y, LPPOINT lppt)
{
    std::shared_ptr<DC> dc = FindDC(hdc);
    if (!dc)
        return FALSE;
    if (lppt != nullptr)
        *lppt = dc->state.viewport;
    dc->state.viewport.x += x;
    dc->state.viewport.y += y;
    return TRUE;
}

int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom)
{
    std::shared_ptr<DC> dc = FindDC(hdc);
    if (!dc)
        return ERROR;
    const POINT vp = dc->state.viewport;
    // The clip is stored in device coordinates, so moving the viewport later does not move it.
    // With the origin at (10,10), a rectangle 0,0,5,5 is kept as {10,10,15,15}.
    const RECT area{left + vp.x, top + vp.y, right + vp.x, bottom + vp.y};
    dc->state.clip = dc->state.hasClip ? Intersect(dc->state.clip, area) : area;
    // Stays set even when the intersection is empty; an empty clip blocks all drawing, whereas no
    // clip allows it.
    dc->state.hasClip = true;
    return Empty(dc->state.clip) ? NULLREGION : SIMPLEREGION;
}

int GetClipBox(HDC hdc, LPRECT lprect)
{
    std::shared_ptr<DC> dc = FindDC(hdc);
    if (!dc || lprect == nullptr)
        return ERROR;
    // Reports the effective box, including surface bounds and base clip, converted back to logical
    // coordinates by subtracting the origin.
    RECT box = ClipBox(*dc);
    const POINT vp = dc->state.viewport;
    *lprect = RECT{box.left - vp.x, box.top - vp.y, box.right - vp.x, box.bottom - vp.y};
    return Empty(box) ? NULLREGION : SIMPLEREGION;
}

// Replaces the current clip instead of narrowing it. The box is copied, so the region can be
// deleted afterwards, and it is taken as device coordinates without adding the viewport origin.
int SelectClipRgn(HDC hdc, HRGN hrgn)
{
    std::shared_ptr<DC> dc = FindDC(hdc);
    if (!dc)
        return ERROR;
    if (hrgn == nullptr) {
        dc->state.hasClip = false;
        return SIMPLEREGION;
    }
    std::shared_ptr<Region> region = Find<Region>(hrgn, OBJ_REGION);
    if (!region)
        return ERROR;
    dc->state.clip = region->box;
    dc->state.hasClip = true;
    return Empty(region->box) ? NULLREGION : SIMPLEREGION;
}

HRGN CreateRectRgn(int x1, int y1, int x2, int y2)
{
    auto region = std::make_shared<Region>();
    // The corners may come in any order: 10,10,0,0 becomes {0,0,10,10}. Without the sorting, Empty
    // would treat such a region as having no area.
    region->box = RECT{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
    return static_cast<HRGN>(AddObject(region));
}

HRGN CreateRectRgnIndirect(const RECT* lprect)
{
    if (lprect == nullptr)
        return nullptr;
    return CreateRectRgn(lprect->left, lprect->top, lprect->right, lprect->bottom);
}

int GetRgnBox(HRGN hrgn, LPRECT lprc)
{
    std::shared_ptr<Region> region = Find<Region>(hrgn, OBJ_REGION);
    if (!region || lprc == nullptr)
        return ERROR;
    *lprc = region->box;
    return Empty(region->box) ? NULLREGION : SIMPLEREGION;
}
