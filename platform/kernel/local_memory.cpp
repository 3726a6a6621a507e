// LocalAlloc and LocalFree: fixed blocks from the C heap.
#include "win32/kernel.h"

#include "platform/kernel/kernel_private.h"

#include <cstdlib>

// Passes requests on to the C heap, so a block obtained here goes back through LocalFree, which
// also accepts null.
HLOCAL LocalAlloc(UINT uFlags, SIZE_T uBytes)
{
    if ((uFlags & ~static_cast<UINT>(LPTR)) != 0) {
        platform::ReportUnsupported("LocalAlloc flags", uFlags);
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // malloc may answer null for zero bytes; asking for one keeps null as the sign of failure.
    const size_t bytes = uBytes == 0 ? 1 : uBytes;
    void* block = (uFlags & LMEM_ZEROINIT) ? std::calloc(1, bytes) : std::malloc(bytes);
    if (block == nullptr)
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return block;
}

HLOCAL LocalFree(HLOCAL hMem)
{
    std::free(hMem);
    return nullptr;
}
