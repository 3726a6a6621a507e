// LoadStringW over the RT_STRING blocks: string uID is entry uID % 16 of
// block uID / 16 + 1, each entry a length unit and that many UTF-16 units.
#include "loader.h"

#include "win32/errors.h"
#include "win32/kernel.h"

#include <map>
#include <memory>
#include <mutex>
#include <vector>

using platform::resources::FindEntry;
using platform::resources::Lookup;
using platform::resources::ResourceEntry;

namespace {

struct Located {
    const unsigned char* text;  // UTF-16LE units
    unsigned length;
};

unsigned Unit(const unsigned char* p)
{
    return p[0] | (p[1] << 8);
}

// The entry's text inside its block; false when the block is cut short.
bool Locate(const ResourceEntry& block, unsigned index, Located& out)
{
    size_t pos = 0;
    for (unsigned i = 0;; ++i) {
        if (pos + 2 > block.size)
            return false;
        const unsigned length = Unit(block.data + pos);
        if (pos + 2 + 2 * size_t(length) > block.size)
            return false;
        if (i == index) {
            out = {block.data + pos + 2, length};
            return true;
        }
        pos += 2 + 2 * size_t(length);
    }
}

// With cchBufferMax 0 the caller gets a pointer to the text itself. WCHAR is
// wider than the stored units here, so each block is widened once, on first
// use, and kept for the life of the program; every string in it gets a
// terminator after its units.
const WCHAR* WideText(const ResourceEntry& block, unsigned index)
{
    struct Wide {
        std::vector<WCHAR> units;
        size_t start[16];
    };
    static std::mutex lock;
    static auto* cache = new std::map<const ResourceEntry*, std::unique_ptr<Wide>>;
    std::lock_guard<std::mutex> guard(lock);
    std::unique_ptr<Wide>& wide = (*cache)[&block];
    if (!wide) {
        wide = std::make_unique<Wide>();
        for (unsigned i = 0; i < 16; ++i) {
            wide->start[i] = wide->units.size();
            Located s{nullptr, 0};
            if (Locate(block, i, s)) {
                for (unsigned k = 0; k < s.length; ++k)
                    wide->units.push_back(WCHAR(Unit(s.text + 2 * k)));
            }
            wide->units.push_back(0);
        }
    }
    return wide->units.data() + wide->start[index];
}

} // namespace

int LoadStringW(HINSTANCE hInstance, UINT uID, LPWSTR lpBuffer, int cchBufferMax)
{
    if (!lpBuffer || cchBufferMax < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const Lookup found = uID <= 0xFFFF ? FindEntry(MAKEINTRESOURCEW(uID / 16 + 1), RT_STRING) : Lookup{nullptr, false};
    Located s{nullptr, 0};
    if (!found.entry || !Locate(*found.entry, uID % 16, s) || s.length == 0) {
        SetLastError(found.entry || found.typeFound ? ERROR_RESOURCE_NAME_NOT_FOUND
                                                    : ERROR_RESOURCE_TYPE_NOT_FOUND);
        if (cchBufferMax > 0)
            lpBuffer[0] = 0;
        return 0;
    }
    if (cchBufferMax == 0) {
        *reinterpret_cast<LPCWSTR*>(lpBuffer) = WideText(*found.entry, uID % 16);
        return static_cast<int>(s.length);
    }
    const unsigned copied = s.length < unsigned(cchBufferMax - 1) ? s.length : unsigned(cchBufferMax - 1);
    for (unsigned k = 0; k < copied; ++k)
        lpBuffer[k] = WCHAR(Unit(s.text + 2 * k));
    lpBuffer[copied] = 0;
    return static_cast<int>(copied);
}
