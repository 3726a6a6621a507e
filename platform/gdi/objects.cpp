// The drawing objects' handle table, the stock objects, and the calls that
// work on any object: SelectObject, DeleteObject, GetObjectW.
#include "platform/gdi/gdi_private.h"

#include "win32/kernel.h"

#include <cstring>
#include <mutex>
#include <unordered_map>

namespace platform::gdi {

namespace {

// Maps opaque handles to reference-counted drawing objects and carries out the calls that take a
// handle of any type. Each such call looks the handle up, then branches on the type stored in the
// object. A lookup hands out a shared pointer, so an object removed by one thread stays alive for
// another still using it. Contexts store handles for pens, brushes and fonts, but a selected
// bitmap also lends the context its surface and remembers which context holds it. Stock objects
// are built on first request and stay in the table.
struct Table {
    std::mutex lock;
    std::unordered_map<uintptr_t, std::shared_ptr<Object>> objects;
    // Handles count up and are never reused, so a stale one finds nothing;
    // they stay clear of the COLOR_ values that stand for brushes.
    uintptr_t next = 0x10000;
};

Table& Objects()
{
    // Allocated once and never deleted, so handles still resolve while other static objects are
    // being destroyed at exit.
    static Table* table = new Table;
    return *table;
}

std::shared_ptr<Object> MakeStock(int index)
{
    auto pen = [](UINT style, COLORREF color) {
        auto object = std::make_shared<Pen>();
        // A pen's width is the x of this point; y is not used for it.
        object->log = LOGPEN{style, POINT{1, 0}, color};
        return object;
    };
    auto brush = [](UINT style, COLORREF color) {
        auto object = std::make_shared<Brush>();
        object->log = LOGBRUSH{style, color, 0};
        return object;
    };
    auto font = [](const wchar_t* face, LONG height, LONG weight, BYTE pitch) {
        auto object = std::make_shared<Font>();
        // A negative height asks for the character height without internal leading, as LOGFONT
        // defines it.
        object->log.lfHeight = height;
        object->log.lfWeight = weight;
        object->log.lfCharSet = DEFAULT_CHARSET;
        object->log.lfPitchAndFamily = pitch;
        wcscpy_s(object->log.lfFaceName, face);
        return object;
    };
    std::shared_ptr<Object> object;
    switch (index) {
    case WHITE_BRUSH:
        object = brush(BS_SOLID, RGB(255, 255, 255));
        break;
    case LTGRAY_BRUSH:
        object = brush(BS_SOLID, RGB(192, 192, 192));
        break;
    case GRAY_BRUSH:
        object = brush(BS_SOLID, RGB(128, 128, 128));
        break;
    case DKGRAY_BRUSH:
        object = brush(BS_SOLID, RGB(64, 64, 64));
        break;
    case BLACK_BRUSH:
        object = brush(BS_SOLID, RGB(0, 0, 0));
        break;
    case NULL_BRUSH:
        object = brush(BS_NULL, 0);
        break;
    case WHITE_PEN:
        object = pen(PS_SOLID, RGB(255, 255, 255));
        break;
    case BLACK_PEN:
        object = pen(PS_SOLID, RGB(0, 0, 0));
        break;
    case NULL_PEN:
        object = pen(PS_NULL, 0);
        break;
    case OEM_FIXED_FONT:
    case ANSI_FIXED_FONT:
    case SYSTEM_FIXED_FONT:
        object = font(L"Courier", -13, FW_NORMAL, FIXED_PITCH | FF_MODERN);
        break;
    case ANSI_VAR_FONT:
        object = font(L"MS Sans Serif", -11, FW_NORMAL, VARIABLE_PITCH | FF_SWISS);
        break;
    case SYSTEM_FONT:
    case DEVICE_DEFAULT_FONT:
        object = font(L"System", -13, FW_BOLD, VARIABLE_PITCH | FF_SWISS);
        break;
    case DEFAULT_GUI_FONT:
        object = font(L"MS Shell Dlg", -11, FW_NORMAL, VARIABLE_PITCH | FF_SWISS);
        break;
    case DC_BRUSH: {
        auto b = brush(BS_SOLID, RGB(255, 255, 255));
        // The flag marks the colour as belonging to the context; the white stored here is what
        // GetObjectW reports.
        b->dcBrush = true;
        object = b;
        break;
    }
    case DC_PEN: {
        auto p = pen(PS_SOLID, RGB(0, 0, 0));
        p->dcPen = true;
        object = p;
        break;
    }
    default:
        return nullptr;
    }
    // DeleteObject answers TRUE for stock objects without freeing them, so the handle cached by
    // GetStockObject stays good.
    object->stock = true;
    return object;
}

} // namespace

HGDIOBJ AddObject(std::shared_ptr<Object> object)
{
    Table& table = Objects();
    std::lock_guard<std::mutex> guard(table.lock);
    const uintptr_t handle = table.next;
    // The first object gets 0x10000, the next 0x10004. Zero is never handed out, so looking up a
    // null handle finds nothing.
    table.next += 4;
    table.objects.emplace(handle, std::move(object));
    return reinterpret_cast<HGDIOBJ>(handle);
}

std::shared_ptr<Object> FindObject(HGDIOBJ handle)
{
    Table& table = Objects();
    std::lock_guard<std::mutex> guard(table.lock);
    auto found = table.objects.find(reinterpret_cast<uintptr_t>(handle));
    if (found == table.objects.end())
        return nullptr;
    return found->second;
}

std::shared_ptr<DC> FindDC(HDC hdc)
{
    std::shared_ptr<Object> object = FindObject(hdc);
    // Both context types are stored as the same class, which makes the cast below valid; a handle
    // of another type counts as not found.
    if (!object || (object->type != OBJ_DC && object->type != OBJ_MEMDC))
        return nullptr;
    return std::static_pointer_cast<DC>(object);
}

void RemoveObject(HGDIOBJ handle)
{
    // Declared before the guard, so it is destroyed after the lock is released. If this was the
    // last reference, the object's destructor runs outside the lock.
    std::shared_ptr<Object> removed;
    Table& table = Objects();
    std::lock_guard<std::mutex> guard(table.lock);
    auto found = table.objects.find(reinterpret_cast<uintptr_t>(handle));
    if (found != table.objects.end()) {
        removed = std::move(found->second);
        table.objects.erase(found);
    }
}

} // namespace platform::gdi

using namespace platform::gdi;

HGDIOBJ GetStockObject(int i)
{
    static auto* lock = new std::mutex;
    static HGDIOBJ handles[DC_PEN + 1] = {};
    if (i < 0 || i > DC_PEN)
        return nullptr;
    // This lock is held while AddObject takes the table's lock. The order is always this one, as
    // AddObject never calls back here.
    std::lock_guard<std::mutex> guard(*lock);
    if (handles[i] == nullptr) {
        std::shared_ptr<Object> object = MakeStock(i);
        if (!object) {
            // Reached for indexes inside the range that MakeStock does not build, such as
            // DEFAULT_PALETTE. The slot stays null, so each further call reports again.
            ReportUnsupported("stock object", static_cast<unsigned>(i));
            return nullptr;
        }
        handles[i] = AddObject(std::move(object));
    }
    return handles[i];
}

DWORD GetObjectType(HGDIOBJ h)
{
    std::shared_ptr<Object> object = FindObject(h);
    // Icons share the table but are not GDI objects to callers, so their private type is hidden
    // behind the invalid handle error.
    if (!object || object->type == OBJ_ICON_PRIVATE) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    return object->type;
}

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ h)
{
    std::shared_ptr<DC> dc = FindDC(hdc);
    std::shared_ptr<Object> object = FindObject(h);
    if (!dc || !object) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    HGDIOBJ previous = nullptr;
    switch (object->type) {
    case OBJ_PEN:
        previous = dc->state.pen;
        dc->state.pen = h;
        return previous;
    case OBJ_BRUSH:
        previous = dc->state.brush;
        dc->state.brush = h;
        return previous;
    case OBJ_FONT:
        previous = dc->state.font;
        dc->state.font = h;
        return previous;
    case OBJ_BITMAP: {
        auto bitmap = std::static_pointer_cast<Bitmap>(object);
        // Bitmaps go only into memory contexts, and into one at a time. Selecting the bitmap that
        // this context already holds is allowed.
        if (dc->type != OBJ_MEMDC || (bitmap->selectedInto != nullptr && bitmap->selectedInto != hdc))
            return nullptr;
        previous = dc->bitmap;
        // The old bitmap is released before the new one is claimed. When both are the same bitmap,
        // the reverse order would leave it marked as unselected while the context still draws on
        // it.
        if (auto old = Find<Bitmap>(previous, OBJ_BITMAP))
            old->selectedInto = nullptr;
        bitmap->selectedInto = hdc;
        dc->bitmap = h;
        // Sharing the surface makes drawing on the context write straight into the bitmap's
        // pixels, with nothing to copy back.
        dc->surface = bitmap->surface;
        return previous;
    }
    case OBJ_REGION:
        // For a region the answer is SelectClipRgn's result code cast to a handle, not a previous
        // object to select back later.
        return reinterpret_cast<HGDIOBJ>(static_cast<intptr_t>(SelectClipRgn(hdc, static_cast<HRGN>(h))));
    default:
        return nullptr;
    }
}

HGDIOBJ GetCurrentObject(HDC hdc, UINT type)
{
    std::shared_ptr<DC> dc = FindDC(hdc);
    if (!dc)
        return nullptr;
    switch (type) {
    case OBJ_PEN:
        return dc->state.pen;
    case OBJ_BRUSH:
        return dc->state.brush;
    case OBJ_FONT:
        return dc->state.font;
    case OBJ_BITMAP:
        return dc->bitmap;
    default:
        return nullptr;
    }
}

BOOL DeleteObject(HGDIOBJ ho)
{
    std::shared_ptr<Object> object = FindObject(ho);
    // Contexts and icons are refused here; an icon is freed through DestroyIcon.
    if (!object || object->type == OBJ_DC || object->type == OBJ_MEMDC || object->type == OBJ_ICON_PRIVATE) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (object->stock)
        return TRUE;
    if (object->type == OBJ_BITMAP && std::static_pointer_cast<Bitmap>(object)->selectedInto != nullptr) {
        // A bitmap selected into a context stays until it is selected out.
        if (FindDC(std::static_pointer_cast<Bitmap>(object)->selectedInto))
            return FALSE;
    }
    RemoveObject(ho);
    return TRUE;
}

int GetObjectW(HGDIOBJ h, int c, LPVOID pv)
{
    std::shared_ptr<Object> object = FindObject(h);
    if (!object) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    auto answer = [&](const void* data, int size) {
        // A null buffer asks for the size needed. Otherwise at most c bytes are copied, so a short
        // buffer gets the start of the structure, and a zero or negative c gets nothing.
        if (pv == nullptr)
            return size;
        const int copied = c < size ? c : size;
        if (copied <= 0)
            return 0;
        std::memcpy(pv, data, static_cast<size_t>(copied));
        return copied;
    };
    switch (object->type) {
    case OBJ_PEN:
        return answer(&std::static_pointer_cast<Pen>(object)->log, sizeof(LOGPEN));
    case OBJ_BRUSH:
        return answer(&std::static_pointer_cast<Brush>(object)->log, sizeof(LOGBRUSH));
    case OBJ_FONT:
        return answer(&std::static_pointer_cast<Font>(object)->log, sizeof(LOGFONTW));
    case OBJ_BITMAP: {
        auto bitmap = std::static_pointer_cast<Bitmap>(object);
        BITMAP info{};
        info.bmWidth = bitmap->surface->width;
        info.bmHeight = bitmap->surface->height;
        // Surface rows are 32-bit words without padding, so a width of 10 gives 40 bytes. bmBits
        // stays null from the zeroed structure.
        info.bmWidthBytes = bitmap->surface->width * 4;
        info.bmPlanes = 1;
        info.bmBitsPixel = static_cast<WORD>(bitmap->bitsPixel);
        return answer(&info, sizeof(BITMAP));
    }
    default:
        ReportUnsupported("GetObjectW object type", object->type);
        return 0;
    }
}
