// CoCreateInstance over a small table of the classes this platform provides;
// each class's library adds itself (ole_private.h).
#include "win32/ole.h"

#include "platform/ole/ole_private.h"

#include <cstdio>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace platform::ole {

namespace {

struct Entry {
    CLSID clsid;
    ClassFactory factory;
};

std::mutex& TableLock()
{
    static std::mutex lock;
    return lock;
}

std::vector<Entry>& Table()
{
    static std::vector<Entry> table;
    return table;
}

ClassFactory FactoryOf(REFCLSID clsid)
{
    std::lock_guard<std::mutex> guard(TableLock());
    for (const Entry& entry : Table()) {
        if (IsEqualCLSID(entry.clsid, clsid))
            return entry.factory;
    }
    return nullptr;
}

} // namespace

void RegisterComClass(const CLSID& clsid, ClassFactory factory)
{
    std::lock_guard<std::mutex> guard(TableLock());
    for (Entry& entry : Table()) {
        if (IsEqualCLSID(entry.clsid, clsid)) {
            entry.factory = factory;
            return;
        }
    }
    Table().push_back(Entry{clsid, factory});
}

} // namespace platform::ole

HRESULT CoCreateInstance(REFCLSID rclsid, LPUNKNOWN pUnkOuter, DWORD dwClsContext, REFIID riid, LPVOID* ppv)
{
    if (ppv == nullptr)
        return E_POINTER;
    *ppv = nullptr;
    if (platform::ole::ComInitializeCount() == 0)
        return CO_E_NOTINITIALIZED;
    // Every class here is served in process; a context that allows neither
    // an in-process nor a local server finds none.
    if ((dwClsContext & (CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER)) == 0)
        return REGDB_E_CLASSNOTREG;
    const platform::ole::ClassFactory factory = platform::ole::FactoryOf(rclsid);
    if (factory == nullptr)
        return REGDB_E_CLASSNOTREG;
    if (pUnkOuter != nullptr)
        return CLASS_E_NOAGGREGATION;
    return factory(riid, ppv);
}
