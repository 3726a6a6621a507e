// Icons and cursors as drawing objects: their pictures, the standard
// cursors, and drawing an icon on a context with its transparency.
#include "platform/gdi/gdi_private.h"

#include "win32/kernel.h"

#include <algorithm>
#include <mutex>

namespace platform::gdi {

// Keeps icons and cursors as one kind of record in the shared handle table and paints their
// pictures onto a context's surface. A handle is looked up on entry, and the record's shared flag
// decides whether destroying it frees anything. Standard cursors carry a shape number and no
// picture, so drawing one succeeds without touching a pixel. Painting goes from the choice of size
// through scaling and clipping to a blend per pixel, and ends by marking the touched area.
HICON CreateIconObject(qt::Picture picture, bool shared)
{
    auto icon = std::make_shared<Icon>();
    icon->picture = std::move(picture);
    icon->shared = shared;
    return static_cast<HICON>(AddObject(icon));
}

HCURSOR StandardCursor(int shape)
{
    static auto* lock = new std::mutex;
    // One slot per shape, filled on first request under the lock, so later calls for a shape get
    // the same handle back.
    static HCURSOR cursors[32] = {};
    if (shape < 0 || shape >= 32)
        return nullptr;
    std::lock_guard<std::mutex> guard(*lock);
    if (cursors[static_cast<size_t>(shape)] == nullptr) {
        auto cursor = std::make_shared<Icon>();
        cursor->cursorShape = shape;
        // DestroyIcon leaves shared icons in the table, which keeps the cached handle valid after
        // a caller destroys it.
        cursor->shared = true;
        cursor->stock = true;
        cursors[static_cast<size_t>(shape)] = static_cast<HCURSOR>(AddObject(cursor));
    }
    return cursors[static_cast<size_t>(shape)];
}

std::shared_ptr<Icon> FindIcon(HICON icon)
{
    return Find<Icon>(icon, OBJ_ICON_PRIVATE);
}

} // namespace platform::gdi

using namespace platform::gdi;
namespace qt = platform::qt;

BOOL DestroyIcon(HICON hIcon)
{
    std::shared_ptr<Icon> icon = FindIcon(hIcon);
    if (!icon) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (!icon->shared)
        RemoveObject(hIcon);
    return TRUE;
}

BOOL DestroyCursor(HCURSOR hCursor)
{
    return DestroyIcon(hCursor);
}

HICON CopyIcon(HICON hIcon)
{
    std::shared_ptr<Icon> icon = FindIcon(hIcon);
    if (!icon)
        return nullptr;
    auto copy = std::make_shared<Icon>(*icon);
    // Copied along from a standard cursor, these flags would keep DestroyIcon from freeing the
    // copy; cleared, the copy is the caller's to destroy.
    copy->shared = false;
    copy->stock = false;
    return static_cast<HICON>(AddObject(copy));
}

BOOL GetIconInfo(HICON hIcon, PICONINFO piconinfo)
{
    std::shared_ptr<Icon> icon = FindIcon(hIcon);
    if (!icon || piconinfo == nullptr)
        return FALSE;
    *piconinfo = ICONINFO{};
    piconinfo->fIcon = icon->cursorShape < 0;
    piconinfo->xHotspot = static_cast<DWORD>(icon->hotspot.x);
    piconinfo->yHotspot = static_cast<DWORD>(icon->hotspot.y);
    // The colour bitmap, opaque pixels only; the caller deletes it.
    auto bitmap = std::make_shared<Bitmap>();
    // Sizing comes first because the loop below writes by index. An icon without a picture yields
    // a 0 by 0 bitmap.
    bitmap->surface->Resize(icon->picture.width, icon->picture.height, RGB(0, 0, 0));
    for (size_t i = 0; i < icon->picture.pixels.size(); ++i)
        bitmap->surface->pixels[i] = 0xFF000000u | (icon->picture.pixels[i] & 0x00FFFFFF);
    piconinfo->hbmColor = static_cast<HBITMAP>(AddObject(bitmap));
    return TRUE;
}

HICON CreateIconIndirect(PICONINFO piconinfo)
{
    if (piconinfo == nullptr)
        return nullptr;
    std::shared_ptr<Bitmap> color = Find<Bitmap>(piconinfo->hbmColor, OBJ_BITMAP);
    if (!color)
        return nullptr;
    qt::Picture picture;
    picture.width = color->surface->width;
    picture.height = color->surface->height;
    // The icon takes a copy of the pixels, so later drawing on the bitmap does not change it.
    picture.pixels = color->surface->pixels;
    return CreateIconObject(std::move(picture), false);
}

BOOL DrawIconEx(HDC hdc, int xLeft, int yTop, HICON hIcon, int cxWidth, int cyWidth, UINT istepIfAniCur,
                HBRUSH hbrFlickerFreeDraw, UINT diFlags)
{
    std::shared_ptr<DC> dc = FindDC(hdc);
    std::shared_ptr<Icon> icon = FindIcon(hIcon);
    if (!dc || !icon)
        return FALSE;
    if (icon->picture.width <= 0 || icon->picture.height <= 0)
        return TRUE;
    int width = cxWidth > 0 ? cxWidth : icon->picture.width;
    int height = cyWidth > 0 ? cyWidth : icon->picture.height;
    // A zero size means 32 with DI_DEFAULTSIZE and the picture's own size without it: a 48 by 48
    // picture is then scaled to 32 by 32.
    if ((diFlags & DI_DEFAULTSIZE) && cxWidth == 0)
        width = 32;
    if ((diFlags & DI_DEFAULTSIZE) && cyWidth == 0)
        height = 32;
    const qt::Picture scaled = (width == icon->picture.width && height == icon->picture.height)
                                   ? icon->picture
                                   : qt::ScalePicture(icon->picture, width, height);
    const int x0 = xLeft + dc->state.viewport.x;
    const int y0 = yTop + dc->state.viewport.y;
    const RECT clip = ClipBox(*dc);
    COLORREF background = 0;
    // With a usable brush each pixel blends over its colour instead of the surface, so transparent
    // parts come out in the brush colour.
    const bool flickerFree = hbrFlickerFreeDraw != nullptr && BrushColor(*dc, hbrFlickerFreeDraw, background);
    Surface& surface = *dc->surface;
    for (int y = 0; y < scaled.height; ++y) {
        const int ty = y0 + y;
        if (ty < clip.top || ty >= clip.bottom)
            continue;
        for (int x = 0; x < scaled.width; ++x) {
            const int tx = x0 + x;
            if (tx < clip.left || tx >= clip.right)
                continue;
            const uint32_t src = scaled.pixels[static_cast<size_t>(y) * static_cast<size_t>(scaled.width) +
                                               static_cast<size_t>(x)];
            uint32_t& dst = surface.pixels[static_cast<size_t>(ty) * static_cast<size_t>(surface.width) +
                                           static_cast<size_t>(tx)];
            const uint32_t under = flickerFree ? ToPixel(background) : dst;
            // DI_IMAGE without DI_MASK ignores the transparency and paints each pixel opaque.
            const uint32_t alpha = (diFlags & DI_IMAGE) && !(diFlags & DI_MASK) ? 255 : src >> 24;
            auto mix = [&](int shift) {
                const uint32_t s = (src >> shift) & 0xFF;
                const uint32_t d = (under >> shift) & 0xFF;
                // Adding 127 rounds the division to nearest: s = 200 over d = 100 at alpha 128
                // gives 38427 / 255 = 150. Alpha 255 yields exactly s, alpha 0 exactly d.
                return ((s * alpha + d * (255 - alpha) + 127) / 255) << shift;
            };
            dst = 0xFF000000u | mix(16) | mix(8) | mix(0);
        }
    }
    MarkDirty(*dc, RECT{std::max<LONG>(x0, clip.left), std::max<LONG>(y0, clip.top),
                        std::min<LONG>(x0 + width, clip.right), std::min<LONG>(y0 + height, clip.bottom)});
    return TRUE;
}

BOOL DrawIcon(HDC hDC, int X, int Y, HICON hIcon)
{
    // DI_NORMAL holds both the image and the mask bit, so transparency counts; the zero sizes
    // select 32 by 32.
    return DrawIconEx(hDC, X, Y, hIcon, 0, 0, 0, nullptr, DI_NORMAL | DI_DEFAULTSIZE);
}
