// Image lists: pictures of one size, kept as icon objects so that GDI draws
// them (ImageList_Draw) and the controls show them (as Qt pixmaps). Handles
// are checked against the lists that exist, so a stale one does nothing.
#include "platform/comctl/comctl_private.h"

#include "platform/gdi/gdi_private.h"

#include <QImage>
#include <QPixmap>

#include <algorithm>
#include <mutex>
#include <set>
#include <vector>

// Keeps picture lists whose entries are private icon copies scaled to the list's size, so a
// caller's icon can be destroyed once it has been added. A handle is the address of the list and
// counts as valid only while the registry set holds it. The entry points that take a handle look
// it up there before touching the list. Creation puts the handle in and destruction takes it out.
// The controls reach the pictures through ImagePixmap and ImageSize.
struct _IMAGELIST {
    int cx = 0;
    int cy = 0;
    UINT flags = 0;
    std::vector<HICON> images; // owned copies at the list's size
};

namespace platform::comctl {

namespace {

// Guards the set of handles, not the contents of a list.
std::mutex& Lock()
{
    // Allocated once and never freed, so it still works for code that runs during static
    // destruction.
    static auto* lock = new std::mutex;
    return *lock;
}

std::set<HIMAGELIST>& Lists()
{
    static auto* lists = new std::set<HIMAGELIST>;
    return *lists;
}

bool Exists(HIMAGELIST list)
{
    std::lock_guard<std::mutex> guard(Lock());
    return list != nullptr && Lists().count(list) != 0;
}

// A copy of the icon's picture at the list's size.
HICON CopyAtSize(HIMAGELIST list, HICON icon)
{
    auto found = platform::gdi::FindIcon(icon);
    // An icon with a cursorShape of zero or more is refused like an unknown one, and
    // ImageList_ReplaceIcon then answers -1.
    if (!found || found->cursorShape >= 0)
        return nullptr;
    platform::qt::Picture picture = found->picture;
    if (picture.width != list->cx || picture.height != list->cy)
        picture = platform::qt::ScalePicture(picture, list->cx, list->cy);
    return platform::gdi::CreateIconObject(std::move(picture), false);
}

} // namespace

QPixmap ImagePixmap(HIMAGELIST list, int index)
{
    if (!Exists(list) || index < 0 || static_cast<size_t>(index) >= list->images.size())
        return QPixmap();
    auto icon = platform::gdi::FindIcon(list->images[static_cast<size_t>(index)]);
    if (!icon || icon->picture.width <= 0)
        return QPixmap();
    const auto& picture = icon->picture;
    // The QImage only borrows the icon's pixels, four bytes each; copy() gives the result memory
    // of its own, so it outlives the icon.
    const QImage image(reinterpret_cast<const uchar*>(picture.pixels.data()), picture.width, picture.height,
                       picture.width * 4, QImage::Format_ARGB32);
    return QPixmap::fromImage(image.copy());
}

QSize ImageSize(HIMAGELIST list)
{
    // A default QSize is empty, which ApplyView in the list view takes as the sign to use its
    // standard icon size.
    if (!Exists(list))
        return QSize();
    return QSize(list->cx, list->cy);
}

} // namespace platform::comctl

using namespace platform::comctl;

HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int cInitial, int cGrow)
{
    if (cx <= 0 || cy <= 0 || cx > 4096 || cy > 4096 || cInitial < 0 || cGrow < 0)
        return nullptr;
    // Bit 0 (ILC_MASK) is left out of the comparison: ILC_COLOR32 | ILC_MASK is 0x21 and gives
    // 0x20. An unlisted depth is reported, but the list is still made.
    const UINT depth = flags & 0xFE;
    if (depth != ILC_COLOR && depth != ILC_COLOR4 && depth != ILC_COLOR8 && depth != ILC_COLOR16 &&
        depth != ILC_COLOR24 && depth != ILC_COLOR32 && depth != ILC_COLORDDB)
        ReportUnsupported("image list colour depth", depth);
    auto* list = new _IMAGELIST;
    list->cx = cx;
    list->cy = cy;
    list->flags = flags;
    // Only capacity is reserved, so the image count starts at 0 whatever cInitial says.
    list->images.reserve(static_cast<size_t>(std::min(cInitial, 1024)));
    std::lock_guard<std::mutex> guard(Lock());
    Lists().insert(list);
    return list;
}

BOOL ImageList_Destroy(HIMAGELIST himl)
{
    {
        // Erasing under the lock lets one caller win: a second destroy of the same handle finds
        // nothing and returns FALSE.
        std::lock_guard<std::mutex> guard(Lock());
        if (himl == nullptr || Lists().erase(himl) == 0)
            return FALSE;
    }
    for (HICON icon : himl->images)
        DestroyIcon(icon);
    delete himl;
    return TRUE;
}

int ImageList_GetImageCount(HIMAGELIST himl)
{
    return Exists(himl) ? static_cast<int>(himl->images.size()) : 0;
}

// An index of -1 appends. Otherwise the slot must exist: with three images, 2 replaces the last
// and 3 fails.
int ImageList_ReplaceIcon(HIMAGELIST himl, int i, HICON hicon)
{
    if (!Exists(himl) || i < -1 || (i >= 0 && static_cast<size_t>(i) >= himl->images.size()))
        return -1;
    // The copy comes before the old image is destroyed, so a failure leaves the slot as it was.
    HICON copy = CopyAtSize(himl, hicon);
    if (copy == nullptr)
        return -1;
    if (i == -1) {
        himl->images.push_back(copy);
        return static_cast<int>(himl->images.size()) - 1;
    }
    DestroyIcon(himl->images[static_cast<size_t>(i)]);
    himl->images[static_cast<size_t>(i)] = copy;
    return i;
}

BOOL ImageList_Remove(HIMAGELIST himl, int i)
{
    if (!Exists(himl))
        return FALSE;
    if (i == -1) {
        for (HICON icon : himl->images)
            DestroyIcon(icon);
        himl->images.clear();
        return TRUE;
    }
    if (i < 0 || static_cast<size_t>(i) >= himl->images.size())
        return FALSE;
    DestroyIcon(himl->images[static_cast<size_t>(i)]);
    // Later images move down by one: after removing 1, the former image 2 answers to index 1.
    // Indexes stored elsewhere are not adjusted.
    himl->images.erase(himl->images.begin() + i);
    return TRUE;
}

BOOL ImageList_Draw(HIMAGELIST himl, int i, HDC hdcDst, int x, int y, UINT fStyle)
{
    if (!Exists(himl) || i < 0 || static_cast<size_t>(i) >= himl->images.size())
        return FALSE;
    if (fStyle & ~(ILD_NORMAL | ILD_TRANSPARENT))
        ReportUnsupported("ImageList_Draw style", fStyle);
    return DrawIconEx(hdcDst, x, y, himl->images[static_cast<size_t>(i)], himl->cx, himl->cy, 0, nullptr, DI_NORMAL);
}

BOOL ImageList_GetIconSize(HIMAGELIST himl, int* cx, int* cy)
{
    if (!Exists(himl) || cx == nullptr || cy == nullptr)
        return FALSE;
    *cx = himl->cx;
    *cy = himl->cy;
    return TRUE;
}

HICON ImageList_GetIcon(HIMAGELIST himl, int i, UINT flags)
{
    if (!Exists(himl) || i < 0 || static_cast<size_t>(i) >= himl->images.size())
        return nullptr;
    // The caller gets a copy to destroy; the list keeps its own.
    return CopyIcon(himl->images[static_cast<size_t>(i)]);
}
