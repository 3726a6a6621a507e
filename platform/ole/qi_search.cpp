// QISearch: QueryInterface answered from a table of interface ids and the
// offsets of the parts that implement them.
#include "win32.h"

HRESULT QISearch(void* that, LPCQITAB pqit, REFIID riid, void** ppv)
{
    if (ppv == nullptr)
        return E_POINTER;
    *ppv = nullptr;
    if (that == nullptr || pqit == nullptr)
        return E_NOINTERFACE;
    for (LPCQITAB row = pqit; row->piid != nullptr; ++row) {
        if (IsEqualIID(*row->piid, riid)) {
            *ppv = static_cast<char*>(that) + row->dwOffset;
            break;
        }
    }
    // IUnknown is the first part's, whatever the table lists.
    if (*ppv == nullptr && IsEqualIID(riid, IID_IUnknown) && pqit->piid != nullptr)
        *ppv = static_cast<char*>(that) + pqit->dwOffset;
    if (*ppv == nullptr)
        return E_NOINTERFACE;
    static_cast<IUnknown*>(*ppv)->AddRef();
    return S_OK;
}
