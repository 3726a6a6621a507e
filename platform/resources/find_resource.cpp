// FindResourceW and the calls that hand out a found resource. Resources are
// the program's own table, so every module handle (null included) means it,
// the data is never copied and never freed.
#include "loader.h"

#include "win32/errors.h"
#include "win32/kernel.h"

using platform::resources::FindEntry;
using platform::resources::Lookup;
using platform::resources::ResourceEntry;

namespace {

const ResourceEntry* EntryOf(HRSRC info)
{
    return reinterpret_cast<const ResourceEntry*>(info);
}

} // namespace

HRSRC FindResourceW(HMODULE hModule, LPCWSTR lpName, LPCWSTR lpType)
{
    const Lookup found = FindEntry(lpName, lpType);
    if (!found.entry) {
        SetLastError(found.typeFound ? ERROR_RESOURCE_NAME_NOT_FOUND : ERROR_RESOURCE_TYPE_NOT_FOUND);
        return nullptr;
    }
    return reinterpret_cast<HRSRC>(const_cast<ResourceEntry*>(found.entry));
}

HGLOBAL LoadResource(HMODULE hModule, HRSRC hResInfo)
{
    if (!hResInfo) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    return const_cast<unsigned char*>(EntryOf(hResInfo)->data);
}

LPVOID LockResource(HGLOBAL hResData)
{
    return hResData;
}

DWORD SizeofResource(HMODULE hModule, HRSRC hResInfo)
{
    if (!hResInfo) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    return EntryOf(hResInfo)->size;
}

BOOL FreeResource(HGLOBAL hResData)
{
    return FALSE;
}
