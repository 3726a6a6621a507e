// Icons and bitmaps from the program's resources: an icon group
// (RT_GROUP_ICON) names its images (RT_ICON, each a PNG or a DIB), of which
// the one nearest to the size wanted is decoded; the standard IDI_ icons.
#include "platform/user/user_private.h"

#include "platform/qt/application.h"

#include "win32/kernel.h"

#include <cmath>
#include <map>
#include <mutex>
#include <tuple>

namespace platform::user {

namespace {

// Turns requests for icons, cursors and bitmaps into handles. LoadIconW is LoadImageW with fixed
// arguments, and LoadImageW branches on flags and type: files are read whole, bitmaps gain a file
// header, icons go through their group to one image, and cursors are left to LoadCursorW. Resource
// bytes travel as pointer-and-size views that own nothing, pass through qt::DecodePicture and end
// in gdi::CreateIconObject or gdi::CreateBitmapObject. Two caches, each under its own mutex, keep
// standard icons by id and size and shared icons by module, name and size.
struct Bytes {
    const uint8_t* data = nullptr;
    size_t size = 0;
};

// A missing resource comes back as null data with size 0, which the callers' checks turn into a
// failed load. The pointer refers to the resource itself, so it must not be freed or written to.
Bytes FindBytes(HINSTANCE instance, LPCWSTR name, LPCWSTR type)
{
    HRSRC found = FindResourceW(instance, name, type);
    if (found == nullptr)
        return Bytes{};
    HGLOBAL loaded = LoadResource(instance, found);
    return Bytes{static_cast<const uint8_t*>(LockResource(loaded)), SizeofResource(instance, found)};
}

// Reads byte by byte, so p needs no alignment: 34 12 in memory gives 0x1234. The caller must have
// checked that two bytes are there.
unsigned Word(const uint8_t* p)
{
    return static_cast<unsigned>(p[0]) | (static_cast<unsigned>(p[1]) << 8);
}

unsigned Dword(const uint8_t* p)
{
    return Word(p) | (Word(p + 2) << 16);
}

void PutWord(std::vector<uint8_t>& out, unsigned value)
{
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

void PutDword(std::vector<uint8_t>& out, unsigned value)
{
    PutWord(out, value & 0xFFFF);
    PutWord(out, value >> 16);
}

bool IsPng(const Bytes& bytes)
{
    // The size test comes first, so a shorter resource is never read past its end.
    static const uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    return bytes.size >= 8 && std::equal(signature, signature + 8, bytes.data);
}

// An icon image: PNG as it stands; a DIB wrapped in a one-image ICO file.
bool DecodeIconImage(const Bytes& bytes, int width, int height, qt::Picture& picture)
{
    if (IsPng(bytes))
        return qt::DecodePicture(bytes.data, bytes.size, width, height, picture);
    // 40 bytes is a full BITMAPINFOHEADER, which covers the fields read below, up to offset 16.
    if (bytes.size < 40)
        return false;
    std::vector<uint8_t> file;
    // The ICO header: reserved 0, type 1 for icons, one image.
    PutWord(file, 0);
    PutWord(file, 1);
    PutWord(file, 1);
    const unsigned dibWidth = Dword(bytes.data + 4);
    // A DIB in an icon counts the colour rows and the mask rows together, so a 32 by 32 icon
    // stores a height of 64.
    const unsigned dibHeight = Dword(bytes.data + 8) / 2;
    // The directory has one byte for each dimension, and 0 there stands for 256.
    file.push_back(static_cast<uint8_t>(dibWidth >= 256 ? 0 : dibWidth));
    file.push_back(static_cast<uint8_t>(dibHeight >= 256 ? 0 : dibHeight));
    file.push_back(0);
    file.push_back(0);
    PutWord(file, Word(bytes.data + 12));
    PutWord(file, Word(bytes.data + 14));
    PutDword(file, static_cast<unsigned>(bytes.size));
    // The image starts right after the 6-byte header and the single 16-byte directory entry: 6 +
    // 16 = 22.
    PutDword(file, 22);
    file.insert(file.end(), bytes.data, bytes.data + bytes.size);
    return qt::DecodePicture(file.data(), file.size(), width, height, picture);
}

// One image offered by a group, with a stored size of 0 already turned into 256. The id names the
// RT_ICON resource that holds the pixels.
struct GroupEntry {
    int width;
    int height;
    int bits;
    WORD id;
};

std::vector<GroupEntry> ReadGroup(const Bytes& bytes)
{
    std::vector<GroupEntry> entries;
    // Type 1 marks an icon group; a group of another type gives no entries, and so a failed load.
    if (bytes.size < 6 || Word(bytes.data + 2) != 1)
        return entries;
    const unsigned count = Word(bytes.data + 4);
    for (unsigned i = 0; i < count; ++i) {
        // Entries are 14 bytes here, not 16 as in an ICO file, because they end in a 2-byte id
        // instead of a 4-byte offset. The third entry starts at 6 + 2 * 14 = 34.
        const size_t at = 6 + static_cast<size_t>(i) * 14;
        // The count comes from the data, so it is checked against the real size; a truncated group
        // keeps its complete entries.
        if (at + 14 > bytes.size)
            break;
        const uint8_t* p = bytes.data + at;
        entries.push_back(GroupEntry{p[0] == 0 ? 256 : p[0], p[1] == 0 ? 256 : p[1], static_cast<int>(Word(p + 6)),
                                     static_cast<WORD>(Word(p + 12))});
    }
    return entries;
}

// A dimension of 0 or less keeps the picture's own. Each axis is scaled by itself: a 48 by 48
// picture with width 32 and height 0 becomes 32 by 48.
qt::Picture Fit(qt::Picture picture, int width, int height)
{
    if ((width > 0 && width != picture.width) || (height > 0 && height != picture.height))
        picture = qt::ScalePicture(picture, width > 0 ? width : picture.width, height > 0 ? height : picture.height);
    return picture;
}

HICON LoadIconResource(HINSTANCE instance, LPCWSTR name, int width, int height, bool shared)
{
    const Bytes group = FindBytes(instance, name, RT_GROUP_ICON);
    const std::vector<GroupEntry> entries = ReadGroup(group);
    if (entries.empty()) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    // The system size only guides the choice of image. Fit gets the caller's own numbers, so a
    // width of 0 leaves the chosen image unscaled.
    const int wantWidth = width > 0 ? width : GetSystemMetrics(SM_CXICON);
    const int wantHeight = height > 0 ? height : GetSystemMetrics(SM_CYICON);
    const GroupEntry* best = nullptr;
    for (const GroupEntry& entry : entries) {
        if (best == nullptr)
            best = &entry;
        // Smaller is nearer. For 32 by 32 wanted, images of 16 and 48 both score 32; the tie goes
        // to the one with more bits, and then to the earlier entry.
        const int score = std::abs(entry.width - wantWidth) + std::abs(entry.height - wantHeight);
        const int bestScore = std::abs(best->width - wantWidth) + std::abs(best->height - wantHeight);
        if (score < bestScore || (score == bestScore && entry.bits > best->bits))
            best = &entry;
    }
    const Bytes image = FindBytes(instance, MAKEINTRESOURCEW(best->id), RT_ICON);
    qt::Picture picture;
    if (image.data == nullptr || !DecodeIconImage(image, best->width, best->height, picture)) {
        SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
        return nullptr;
    }
    return gdi::CreateIconObject(Fit(std::move(picture), width, height), shared);
}

HICON StandardIconHandle(WORD id, int size)
{
    // The mutex and the map are never destroyed, so they can still be used while other static
    // objects are torn down at exit.
    static auto* lock = new std::mutex;
    static auto* icons = new std::map<std::pair<WORD, int>, HICON>;
    int which = 0;
    // Ids 32513 to 32516 select 1 to 4; every other id falls back to 0.
    switch (id) {
    case 32513:
        which = 1;
        break;
    case 32514:
        which = 2;
        break;
    case 32515:
        which = 3;
        break;
    case 32516:
        which = 4;
        break;
    default:
        which = 0;
        break;
    }
    // Held across lookup, creation and insertion, so two threads asking for the same icon get one
    // handle.
    std::lock_guard<std::mutex> guard(*lock);
    auto found = icons->find({id, size});
    if (found != icons->end())
        return found->second;
    qt::Picture picture;
    // A failure is not cached, so the next call tries again.
    if (!qt::StandardIcon(which, size, picture))
        return nullptr;
    const HICON icon = gdi::CreateIconObject(std::move(picture), true);
    icons->emplace(std::make_pair(id, size), icon);
    return icon;
}

bool ReadFile(LPCWSTR path, std::vector<uint8_t>& bytes)
{
    HANDLE file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    LARGE_INTEGER size{};
    // The limit of 67,108,864 bytes is exclusive, and it also keeps the size within the DWORD that
    // the read takes.
    bool ok = GetFileSizeEx(file, &size) && size.QuadPart >= 0 && size.QuadPart < (64 << 20);
    if (ok) {
        bytes.resize(static_cast<size_t>(size.QuadPart));
        DWORD read = 0;
        // An empty file succeeds without a read. The :: is needed because this function hides the
        // Win32 one of the same name.
        ok = bytes.empty() || (::ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr) &&
                               read == bytes.size());
    }
    CloseHandle(file);
    return ok;
}

HANDLE LoadBitmapResource(HINSTANCE instance, LPCWSTR name)
{
    const Bytes dib = FindBytes(instance, name, RT_BITMAP);
    // 16 bytes reach the header size at offset 0 and the bit count at offset 14.
    if (dib.data == nullptr || dib.size < 16) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    // A bitmap resource is a BMP file without its file header.
    const unsigned headerSize = Dword(dib.data);
    const unsigned bits = Word(dib.data + 14);
    unsigned colors = dib.size >= 36 ? Dword(dib.data + 32) : 0;
    // Zero colours used means a full palette when there are 8 bits or fewer: 8 bits gives 256
    // entries.
    if (colors == 0 && bits <= 8)
        colors = 1u << bits;
    // Compression 3 is BI_BITFIELDS: behind a 40-byte header come three 4-byte colour masks, which
    // push the pixels back by 12.
    unsigned masks = (headerSize == 40 && dib.size >= 20 && Dword(dib.data + 16) == 3) ? 12 : 0;
    std::vector<uint8_t> file{'B', 'M'};
    PutDword(file, static_cast<unsigned>(14 + dib.size));
    PutDword(file, 0);
    // Offset of the pixels from the start of the file. A 24-bit image without a palette gives 14 +
    // 40 = 54, an 8-bit one with a full palette 14 + 40 + 1024 = 1078.
    PutDword(file, 14 + headerSize + colors * 4 + masks);
    file.insert(file.end(), dib.data, dib.data + dib.size);
    qt::Picture picture;
    if (!qt::DecodePicture(file.data(), file.size(), 0, 0, picture))
        return nullptr;
    return gdi::CreateBitmapObject(picture);
}

} // namespace

} // namespace platform::user

using namespace platform::user;

HANDLE LoadImageW(HINSTANCE hInst, LPCWSTR name, UINT type, int cx, int cy, UINT fuLoad)
{
    if (fuLoad & ~(LR_DEFAULTCOLOR | LR_DEFAULTSIZE | LR_SHARED | LR_LOADFROMFILE | LR_CREATEDIBSECTION))
        ReportUnsupported("LoadImageW flags", fuLoad);
    // Only a zero dimension takes the system size; a size given explicitly wins over
    // LR_DEFAULTSIZE.
    if ((fuLoad & LR_DEFAULTSIZE) && cx == 0)
        cx = GetSystemMetrics(type == IMAGE_CURSOR ? SM_CXCURSOR : SM_CXICON);
    if ((fuLoad & LR_DEFAULTSIZE) && cy == 0)
        cy = GetSystemMetrics(type == IMAGE_CURSOR ? SM_CYCURSOR : SM_CYICON);

    // With this flag the name is a path, so it has to be dealt with before any resource lookup.
    if (fuLoad & LR_LOADFROMFILE) {
        std::vector<uint8_t> bytes;
        qt::Picture picture;
        if (!ReadFile(name, bytes) || !qt::DecodePicture(bytes.data(), bytes.size(), cx, cy, picture))
            return nullptr;
        if (type == IMAGE_BITMAP)
            return gdi::CreateBitmapObject(picture);
        return gdi::CreateIconObject(Fit(std::move(picture), cx, cy), (fuLoad & LR_SHARED) != 0);
    }
    switch (type) {
    case IMAGE_ICON: {
        if (hInst == nullptr && IS_INTRESOURCE(name))
            return StandardIconHandle(static_cast<WORD>(reinterpret_cast<ULONG_PTR>(name)),
                                      cx > 0 ? cx : GetSystemMetrics(SM_CXICON));
        if (!(fuLoad & LR_SHARED))
            return LoadIconResource(hInst, name, cx, cy, false);
        // Shared icons are loaded once per name and size.
        static auto* lock = new std::mutex;
        static auto* shared = new std::map<std::tuple<HINSTANCE, std::wstring, int, int>, HICON>;
        // An integer name is not a readable string, so it is keyed by its number: 101 becomes
        // "#101".
        const std::wstring key = IS_INTRESOURCE(name)
                                     ? L"#" + std::to_wstring(reinterpret_cast<ULONG_PTR>(name))
                                     : std::wstring(name);
        std::lock_guard<std::mutex> guard(*lock);
        auto found = shared->find({hInst, key, cx, cy});
        if (found != shared->end())
            return found->second;
        HICON icon = LoadIconResource(hInst, name, cx, cy, true);
        // Only successful loads are kept, so a missing icon is looked up again next time.
        if (icon != nullptr)
            shared->emplace(std::make_tuple(hInst, key, cx, cy), icon);
        return icon;
    }
    case IMAGE_CURSOR:
        return LoadCursorW(hInst, name);
    case IMAGE_BITMAP:
        return LoadBitmapResource(hInst, name);
    default:
        ReportUnsupported("LoadImageW type", type);
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
}

// Zero sizes with LR_DEFAULTSIZE give the system icon size, and LR_SHARED makes repeated loads
// return the same cached handle.
HICON LoadIconW(HINSTANCE hInstance, LPCWSTR lpIconName)
{
    return static_cast<HICON>(LoadImageW(hInstance, lpIconName, IMAGE_ICON, 0, 0, LR_DEFAULTSIZE | LR_SHARED));
}
