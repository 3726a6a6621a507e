// COM and OLE initialisation, per thread. The first call of a thread answers
// S_OK and fixes its apartment; nested calls answer S_FALSE, and each must
// be undone by its uninitialise call. A call that asks for the other
// apartment kind fails with RPC_E_CHANGED_MODE.
#include "win32/ole.h"

#include "platform/ole/ole_private.h"

namespace {

struct ThreadState {
    int comCount = 0;
    int oleCount = 0;
    DWORD apartment = 0;
};

thread_local ThreadState state;

constexpr DWORD knownFlags =
    COINIT_APARTMENTTHREADED | COINIT_MULTITHREADED | COINIT_DISABLE_OLE1DDE | COINIT_SPEED_OVER_MEMORY;

} // namespace

HRESULT CoInitializeEx(LPVOID pvReserved, DWORD dwCoInit)
{
    if (pvReserved != nullptr || (dwCoInit & ~knownFlags) != 0)
        return E_INVALIDARG;
    const DWORD apartment = dwCoInit & COINIT_APARTMENTTHREADED;
    if (state.comCount > 0 && state.apartment != apartment)
        return RPC_E_CHANGED_MODE;
    state.apartment = apartment;
    return state.comCount++ == 0 ? S_OK : S_FALSE;
}

void CoUninitialize()
{
    if (state.comCount > 0)
        --state.comCount;
}

HRESULT OleInitialize(LPVOID pvReserved)
{
    if (pvReserved != nullptr)
        return E_INVALIDARG;
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    if (FAILED(com))
        return com;
    ++state.oleCount;
    return com;
}

void OleUninitialize()
{
    if (state.oleCount == 0)
        return;
    --state.oleCount;
    CoUninitialize();
}

namespace platform::ole {

int OleInitializeCount()
{
    return state.oleCount;
}

int ComInitializeCount()
{
    return state.comCount;
}

} // namespace platform::ole
