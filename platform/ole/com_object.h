// The IUnknown part every COM object of the layer shares: a reference count
// that threads may change at once, deletion on the last Release, and a
// QueryInterface that answers IUnknown and the listed interface ids with
// the object's Interface pointer. Platform-private.
//
//     class ShellItem final : public ComObject<IShellItem, IID_IShellItem> { ... };
//
// An object starts with one reference, its creator's.
#pragma once

#include "win32/ole.h"

#include <atomic>

namespace platform::ole {

template <class Interface, const IID&... ids>
class ComObject : public Interface {
public:
    ComObject() = default;
    ComObject(const ComObject&) = delete;
    ComObject& operator=(const ComObject&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override
    {
        if (ppv == nullptr)
            return E_POINTER;
        if (IsEqualIID(riid, IID_IUnknown) || (IsEqualIID(riid, ids) || ...)) {
            *ppv = static_cast<Interface*>(this);
            AddRef();
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++count; }
    ULONG STDMETHODCALLTYPE Release() override
    {
        const ULONG left = --count;
        if (left == 0)
            delete this;
        return left;
    }

protected:
    virtual ~ComObject() = default;

private:
    std::atomic<ULONG> count{1};
};

} // namespace platform::ole
