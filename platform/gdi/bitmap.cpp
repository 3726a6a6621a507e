// Bitmaps and block transfers between contexts.
#include "platform/gdi/gdi_private.h"

#include "win32/kernel.h"

#include <algorithm>

using namespace platform::gdi;
namespace qt = platform::qt;

namespace {

// Decides whether BitBlt must resolve hdcSrc at all. An unlisted code counts as needing a source,
// which agrees with the default branch of Combine, where the source pixel is the result.
bool NeedsSource(DWORD rop)
{
    switch (rop) {
    case BLACKNESS:
    case WHITENESS:
    case DSTINVERT:
    case PATCOPY:
    case PATINVERT:
        return false;
    default:
        return true;
    }
}

// Works on one 0xAARRGGBB pixel at a time. Inverting or XORing opaque pixels would turn the top
// byte to zero, so those cases mask it off and put 0xFF back: source 0xFF0000FF with destination
// 0xFFFF00FF under SRCINVERT gives 0xFFFF0000.
uint32_t Combine(DWORD rop, uint32_t source, uint32_t destination, uint32_t pattern)
{
    switch (rop) {
    case SRCCOPY:
        return source;
    case SRCPAINT:
        return source | destination;
    case SRCAND:
        return source & destination;
    case SRCINVERT:
        return 0xFF000000u | ((source ^ destination) & 0x00FFFFFF);
    case NOTSRCCOPY:
        return 0xFF000000u | (~source & 0x00FFFFFF);
    case DSTINVERT:
        return 0xFF000000u | (~destination & 0x00FFFFFF);
    case BLACKNESS:
        return 0xFF000000u;
    case WHITENESS:
        return 0xFFFFFFFFu;
    case PATCOPY:
        return pattern;
    case PATINVERT:
        return 0xFF000000u | ((pattern ^ destination) & 0x00FFFFFF);
    default:
        return source;
    }
}

// Used only to decide what gets reported. A new operation needs an entry here, a case in Combine
// and, if it reads no source, one in NeedsSource.
const DWORD supportedRops[] = {SRCCOPY, SRCPAINT, SRCAND, SRCINVERT, NOTSRCCOPY,
                               DSTINVERT, BLACKNESS, WHITENESS, PATCOPY, PATINVERT};

} // namespace

namespace platform::gdi {

HBITMAP CreateBitmapObject(const qt::Picture& picture)
{
    auto bitmap = std::make_shared<Bitmap>();
    bitmap->surface->Resize(picture.width, picture.height, RGB(0, 0, 0));
    // Stops at the shorter of the two arrays, so a picture with fewer pixels than width times
    // height leaves the rest as Resize set them. The picture's own alpha is replaced by 0xFF.
    for (size_t i = 0; i < picture.pixels.size() && i < bitmap->surface->pixels.size(); ++i)
        bitmap->surface->pixels[i] = 0xFF000000u | (picture.pixels[i] & 0x00FFFFFF);
    return static_cast<HBITMAP>(AddObject(bitmap));
}

} // namespace platform::gdi

HBITMAP CreateCompatibleBitmap(HDC hdc, int cx, int cy)
{
    if (!FindDC(hdc) || cx < 0 || cy < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto bitmap = std::make_shared<Bitmap>();
    // Every context here is 32-bit colour, so is every compatible bitmap.
    bitmap->surface->Resize(cx, cy, RGB(0, 0, 0));
    return static_cast<HBITMAP>(AddObject(bitmap));
}

// Only 32-bit data is read, as tightly packed words in row order, so lpBits must hold nWidth *
// nHeight of them. For other depths the bitmap is still created and keeps the requested depth in
// bitsPixel, but its pixels stay as Resize left them.
HBITMAP CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitCount, const void* lpBits)
{
    if (nWidth < 0 || nHeight < 0 || nPlanes != 1) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto bitmap = std::make_shared<Bitmap>();
    bitmap->bitsPixel = static_cast<int>(nBitCount);
    bitmap->surface->Resize(nWidth, nHeight, RGB(0, 0, 0));
    if (lpBits != nullptr) {
        if (nBitCount == 32) {
            const auto* words = static_cast<const uint32_t*>(lpBits);
            for (size_t i = 0; i < bitmap->surface->pixels.size(); ++i)
                bitmap->surface->pixels[i] = 0xFF000000u | (words[i] & 0x00FFFFFF);
        } else {
            ReportUnsupported("CreateBitmap bit count", nBitCount);
        }
    }
    return static_cast<HBITMAP>(AddObject(bitmap));
}

BOOL BitBlt(HDC hdc, int x, int y, int cx, int cy, HDC hdcSrc, int x1, int y1, DWORD rop)
{
    std::shared_ptr<DC> target = FindDC(hdc);
    if (!target)
        return FALSE;
    // Reporting does not end the call here; if it returns, the operation goes on as a plain source
    // copy.
    if (std::find(std::begin(supportedRops), std::end(supportedRops), rop) == std::end(supportedRops))
        ReportUnsupported("BitBlt raster operation", rop);
    std::shared_ptr<DC> source;
    if (NeedsSource(rop)) {
        source = FindDC(hdcSrc);
        if (!source)
            return FALSE;
    }
    // Opaque white stands in as the pattern when BrushColor yields no colour.
    uint32_t pattern = 0xFFFFFFFFu;
    COLORREF brush = 0;
    if (BrushColor(*target, static_cast<HBRUSH>(target->state.brush), brush))
        pattern = ToPixel(brush);

    // The clip box is compared with device coordinates, after the viewport offset is added. It is
    // also the sole bounds check on writes to the target, so it must lie within the surface.
    const RECT clip = ClipBox(*target);
    const int dx = x + target->state.viewport.x;
    const int dy = y + target->state.viewport.y;
    const int sx = source ? x1 + source->state.viewport.x : 0;
    const int sy = source ? y1 + source->state.viewport.y : 0;
    // A copy of the source first, so that a context may blit onto itself.
    std::vector<uint32_t> copy;
    int sw = 0;
    if (source) {
        copy = source->surface->pixels;
        sw = source->surface->width;
    }
    const int sh = source ? source->surface->height : 0;
    Surface& surface = *target->surface;
    RECT touched{0, 0, 0, 0};
    for (int row = 0; row < cy; ++row) {
        const int ty = dy + row;
        if (ty < clip.top || ty >= clip.bottom)
            continue;
        for (int col = 0; col < cx; ++col) {
            const int tx = dx + col;
            if (tx < clip.left || tx >= clip.right)
                continue;
            uint32_t from = 0;
            if (source) {
                const int fx = sx + col;
                const int fy = sy + row;
                // Pixels outside the source leave the destination untouched. With a source 10
                // wide, sx = 8 and cx = 4, columns 0 and 1 are copied and columns 2 and 3 skipped.
                if (fx < 0 || fy < 0 || fx >= sw || fy >= sh)
                    continue;
                from = copy[static_cast<size_t>(fy) * static_cast<size_t>(sw) + static_cast<size_t>(fx)];
            }
            uint32_t& to = surface.pixels[static_cast<size_t>(ty) * static_cast<size_t>(surface.width) +
                                          static_cast<size_t>(tx)];
            to = Combine(rop, from, to, pattern);
        }
    }
    // Right and bottom are exclusive. With dx = -5, cx = 20 and a clip from 0 to 10, the span
    // marked is 0 to 10. Pixels skipped for lack of a source still count as touched.
    touched = RECT{std::max<LONG>(dx, clip.left), std::max<LONG>(dy, clip.top), std::min<LONG>(dx + cx, clip.right),
                   std::min<LONG>(dy + cy, clip.bottom)};
    MarkDirty(*target, touched);
    return TRUE;
}

BOOL PatBlt(HDC hdc, int x, int y, int w, int h, DWORD rop)
{
    // A negative extent grows left or up from the origin. BitBlt's loops would draw nothing for
    // it, so it is flipped first: x = 10, w = -4 becomes x = 6, w = 4, covering columns 6 to 9.
    if (w < 0) {
        x += w;
        w = -w;
    }
    if (h < 0) {
        y += h;
        h = -h;
    }
    return BitBlt(hdc, x, y, w, h, nullptr, 0, 0, rop);
}
