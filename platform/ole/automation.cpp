// BSTR and VARIANT: the automation strings and values that events and
// browser calls carry.
#include "win32.h"

#include <cstdlib>
#include <cstring>
#include <cwchar>

namespace {

// The byte count sits just before the text, as the BSTR layout has it.
UINT* HeaderOf(BSTR text)
{
    return reinterpret_cast<UINT*>(text) - 1;
}

} // namespace

BSTR SysAllocStringLen(const OLECHAR* strIn, UINT ui)
{
    // Room for the count, the units and the closing 0.
    static_assert(sizeof(UINT) <= sizeof(OLECHAR));
    if (ui > 0x3FFFFFF0u)
        return nullptr;
    auto* block = static_cast<OLECHAR*>(std::malloc((static_cast<size_t>(ui) + 2) * sizeof(OLECHAR)));
    if (block == nullptr)
        return nullptr;
    BSTR text = block + 1;
    *HeaderOf(text) = ui * 2;
    if (strIn != nullptr)
        std::wmemcpy(text, strIn, ui);
    else
        std::wmemset(text, 0, ui);
    text[ui] = 0;
    return text;
}

BSTR SysAllocString(const OLECHAR* psz)
{
    if (psz == nullptr)
        return nullptr;
    return SysAllocStringLen(psz, static_cast<UINT>(std::wcslen(psz)));
}

void SysFreeString(BSTR bstrString)
{
    if (bstrString != nullptr)
        std::free(bstrString - 1);
}

UINT SysStringLen(BSTR pbstr)
{
    return pbstr != nullptr ? *HeaderOf(pbstr) / 2 : 0;
}

void VariantInit(VARIANTARG* pvarg)
{
    if (pvarg == nullptr)
        return;
    std::memset(pvarg, 0, sizeof(VARIANTARG));
    pvarg->vt = VT_EMPTY;
}

HRESULT VariantClear(VARIANTARG* pvarg)
{
    if (pvarg == nullptr)
        return E_INVALIDARG;
    if ((pvarg->vt & VT_BYREF) == 0) {
        switch (pvarg->vt) {
        case VT_BSTR:
            SysFreeString(pvarg->bstrVal);
            break;
        case VT_UNKNOWN:
        case VT_DISPATCH:
            if (pvarg->punkVal != nullptr)
                pvarg->punkVal->Release();
            break;
        default:
            break;
        }
    }
    VariantInit(pvarg);
    return S_OK;
}
