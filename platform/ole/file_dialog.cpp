// The common item dialogs CLSID_FileOpenDialog and CLSID_FileSaveDialog: COM
// objects that keep what the program sets, run the dialog modally in Show
// (file_dialog_run.h) and hand the choice back as shell items.
#include "win32.h"

#include "platform/ole/com_object.h"
#include "platform/ole/file_dialog_run.h"
#include "platform/ole/ole_private.h"

#include <algorithm>
#include <cwchar>
#include <mutex>

namespace platform::ole {

namespace {

// Returns a copy the caller owns and frees with CoTaskMemFree, as COM asks for strings handed out.
// The size counts the closing 0, so "abc" takes four units; a failed allocation gives null, which
// GetFileName turns into E_OUTOFMEMORY.
LPWSTR TaskString(const std::wstring& text)
{
    auto* copy = static_cast<LPWSTR>(CoTaskMemAlloc((text.size() + 1) * sizeof(WCHAR)));
    if (copy != nullptr)
        std::wmemcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

// A std::wstring must not be built from null, so a null text passed to a setter clears the stored
// one.
std::wstring TextOrEmpty(LPCWSTR text)
{
    return text != nullptr ? std::wstring(text) : std::wstring();
}

// The folder of the last choice made in any file dialog of this process.
std::mutex recentLock;
// Read and written only under recentLock, as dialogs on different threads share it.
std::wstring recentFolder;

std::wstring RecentFolder()
{
    // The returned copy is made before the guard lets go, so no caller holds a reference into the
    // shared string.
    std::lock_guard<std::mutex> guard(recentLock);
    return recentFolder;
}

void SetRecentFolder(const std::wstring& folder)
{
    std::lock_guard<std::mutex> guard(recentLock);
    recentFolder = folder;
}

// What both dialogs share; Interface is IFileOpenDialog or IFileSaveDialog,
// ownId its interface id.
template <class Interface, const IID& ownId>
class FileDialog : public ComObject<Interface, IID_IModalWindow, IID_IFileDialog, ownId> {
public:
    FileDialog(bool save, FILEOPENDIALOGOPTIONS defaults)
    {
        call.save = save;
        call.options = defaults;
    }

    // Blocks until the dialog is answered, dismissed or closed by Close. The outcome is left in
    // results for the getters to read afterwards.
    HRESULT STDMETHODCALLTYPE Show(HWND hwndOwner) override
    {
        // Messages keep flowing during the run, so the program can call Show again from a handler;
        // that inner call is refused before it touches any state.
        if (running != nullptr)
            return E_UNEXPECTED;
        // Cleared before the run, so that after a cancel GetResult fails instead of returning the
        // previous choice.
        results.clear();
        // A child control given as owner is replaced by its top-level window, since that is the
        // window to disable. A null or destroyed handle means no owner.
        call.owner = IsWindow(hwndOwner) ? GetAncestor(hwndOwner, GA_ROOT) : nullptr;
        RunningFileDialog run;
        running = &run;
        this->AddRef(); // the program may release it from within the dialog
        // The run works on a copy of the settings, so setters called meanwhile take effect at the
        // next Show.
        const FileDialogAnswer answer = RunFileDialog(StartingCall(), run);
        running = nullptr;
        // Stands for a dismissed dialog and also for a choice whose paths all normalise to
        // nothing.
        HRESULT result = HRESULT_FROM_WIN32(ERROR_CANCELLED);
        // Close wins over any answer: Show returns the code passed to Close and results stays
        // empty, even if that code is S_OK.
        if (run.closeRequested) {
            result = closeResult;
        } else if (answer.kind == FileDialogAnswer::Chosen) {
            for (const std::wstring& path : answer.paths) {
                const std::wstring normal = NormalPath(path);
                if (!normal.empty())
                    results.push_back(normal);
            }
            if (!results.empty()) {
                result = S_OK;
                SetRecentFolder(ChosenFolder());
                // The user's pick of a type is kept for GetFileTypeIndex and the next Show; 0
                // means the answer named none, so the earlier index stays.
                if (answer.fileTypeIndex != 0)
                    call.fileTypeIndex = answer.fileTypeIndex;
            }
        }
        // May delete this object if the program released it meanwhile, so no member is touched
        // after it and the result is already in a local.
        this->Release();
        return result;
    }

    HRESULT STDMETHODCALLTYPE SetFileTypes(UINT cFileTypes, const COMDLG_FILTERSPEC* rgFilterSpec) override
    {
        if (cFileTypes == 0 || rgFilterSpec == nullptr)
            return E_INVALIDARG;
        // The types can be given once per dialog.
        if (!call.fileTypes.empty())
            return E_UNEXPECTED;
        for (UINT i = 0; i < cFileTypes; ++i) {
            if (rgFilterSpec[i].pszName == nullptr || rgFilterSpec[i].pszSpec == nullptr) {
                // Drops the types taken so far: a partial list would make the next SetFileTypes
                // fail as a second call.
                call.fileTypes.clear();
                return E_INVALIDARG;
            }
            call.fileTypes.emplace_back(rgFilterSpec[i].pszName, rgFilterSpec[i].pszSpec);
        }
        // Indexes count from 1, so the first type is the default; an index set before the types is
        // kept.
        if (call.fileTypeIndex == 0)
            call.fileTypeIndex = 1;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetFileTypeIndex(UINT iFileType) override
    {
        if (iFileType == 0)
            return E_INVALIDARG;
        call.fileTypeIndex = iFileType;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetFileTypeIndex(UINT* piFileType) override
    {
        if (piFileType == nullptr)
            return E_POINTER;
        *piFileType = call.fileTypeIndex;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Advise(IFileDialogEvents*, DWORD* pdwCookie) override
    {
        ReportUnsupported("IFileDialog::Advise");
        if (pdwCookie != nullptr)
            *pdwCookie = 0;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE Unadvise(DWORD) override
    {
        // No sink is ever advised, so no cookie is known.
        return E_INVALIDARG;
    }
    HRESULT STDMETHODCALLTYPE SetOptions(FILEOPENDIALOGOPTIONS fos) override
    {
        call.options = fos;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetOptions(FILEOPENDIALOGOPTIONS* pfos) override
    {
        if (pfos == nullptr)
            return E_POINTER;
        *pfos = call.options;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetDefaultFolder(IShellItem* psi) override { return TakeFolder(psi, call.defaultFolder); }
    HRESULT STDMETHODCALLTYPE SetFolder(IShellItem* psi) override { return TakeFolder(psi, call.folder); }
    // Looks in order at the last choice's folder, the set folder, the default folder and the
    // process's current directory.
    HRESULT STDMETHODCALLTYPE GetFolder(IShellItem** ppsi) override
    {
        if (ppsi == nullptr)
            return E_POINTER;
        *ppsi = nullptr;
        std::wstring folder = call.folder.empty() ? call.defaultFolder : call.folder;
        if (!results.empty())
            folder = ChosenFolder();
        if (folder.empty()) {
            WCHAR current[4096];
            const DWORD length = GetCurrentDirectoryW(4096, current);
            // On success the length excludes the closing 0, so it is at most 4095; a larger value
            // is the size the buffer would have needed, and its content is not usable.
            if (length == 0 || length >= 4096)
                return E_FAIL;
            folder.assign(current, length);
        }
        return CreateShellItem(folder, IID_IShellItem, reinterpret_cast<void**>(ppsi));
    }
    // Fails with E_UNEXPECTED while the dialog is up, because results is filled only after the run
    // ends.
    HRESULT STDMETHODCALLTYPE GetCurrentSelection(IShellItem** ppsi) override { return GetResult(ppsi); }
    HRESULT STDMETHODCALLTYPE SetFileName(LPCWSTR pszName) override
    {
        call.fileName = TextOrEmpty(pszName);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetFileName(LPWSTR* pszName) override
    {
        if (pszName == nullptr)
            return E_POINTER;
        std::wstring name = call.fileName;
        // The part after the last slash: "/home/a/b.txt" gives "b.txt". Without a slash, npos + 1
        // wraps to 0 and the whole text is the name.
        if (!results.empty())
            name = results.front().substr(results.front().rfind(L'/') + 1);
        *pszName = TaskString(name);
        return *pszName != nullptr ? S_OK : E_OUTOFMEMORY;
    }
    HRESULT STDMETHODCALLTYPE SetTitle(LPCWSTR pszTitle) override
    {
        call.title = TextOrEmpty(pszTitle);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetOkButtonLabel(LPCWSTR pszText) override
    {
        call.okButtonLabel = TextOrEmpty(pszText);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetFileNameLabel(LPCWSTR pszLabel) override
    {
        call.fileNameLabel = TextOrEmpty(pszLabel);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetResult(IShellItem** ppsi) override
    {
        if (ppsi == nullptr)
            return E_POINTER;
        *ppsi = nullptr;
        if (results.empty())
            return E_UNEXPECTED;
        return CreateShellItem(results.front(), IID_IShellItem, reinterpret_cast<void**>(ppsi));
    }
    HRESULT STDMETHODCALLTYPE AddPlace(IShellItem* psi, FDAP fdap) override
    {
        const std::wstring path = PathOfItem(psi);
        if (path.empty())
            return E_INVALIDARG;
        // Each top place goes before the earlier ones, so adding A and then B at the top lists B,
        // A.
        if (fdap == FDAP_TOP)
            call.places.insert(call.places.begin(), path);
        else
            call.places.push_back(path);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetDefaultExtension(LPCWSTR pszDefaultExtension) override
    {
        call.defaultExtension = TextOrEmpty(pszDefaultExtension);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Close(HRESULT hr) override
    {
        if (running == nullptr)
            return E_UNEXPECTED;
        // Stored before the dialog is told to close, since Show reads it once the modal loop ends.
        closeResult = hr;
        CloseFileDialog(*running);
        return S_OK;
    }
    // Only the last folder is kept between runs, for the whole process, so
    // there is no client data.
    HRESULT STDMETHODCALLTYPE SetClientGuid(REFGUID) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE ClearClientData() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE SetFilter(IShellItemFilter*) override
    {
        ReportUnsupported("IFileDialog::SetFilter");
        return E_NOTIMPL;
    }

protected:
    static HRESULT Unsupported(const char* what)
    {
        ReportUnsupported(what);
        return E_NOTIMPL;
    }

    // The settings as the program made them; they last from one Show to the next.
    FileDialogCall call;
    // Normalised, non-empty paths of the last successful run; empty before the first Show, during
    // a run and after a cancel.
    std::vector<std::wstring> results;

private:
    // As on Windows, a dialog given no folder opens in the one the user
    // last chose from, before the default folder.
    FileDialogCall StartingCall() const
    {
        FileDialogCall shown = call;
        // Set on the copy only, so each Show reads the folder afresh, including one chosen in
        // another dialog.
        shown.recentFolder = RecentFolder();
        return shown;
    }
    // The folder of the first choice; a chosen folder itself.
    std::wstring ChosenFolder() const
    {
        // Callers must make sure that results is not empty.
        const std::wstring& first = results.front();
        if (call.options & FOS_PICKFOLDERS)
            return first;
        // Cuts at the last slash but keeps at least one character: "/home/a/b.txt" gives
        // "/home/a", while "/b.txt" has its slash at 0 and gives "/".
        return first.substr(0, std::max<size_t>(first.rfind(L'/'), 1));
    }

    // Writes the folder only once the item has given a path, so a refused item leaves the earlier
    // setting as it was.
    HRESULT TakeFolder(IShellItem* psi, std::wstring& folder)
    {
        if (psi == nullptr)
            return E_INVALIDARG;
        const std::wstring path = PathOfItem(psi);
        if (path.empty())
            return E_INVALIDARG;
        folder = path;
        return S_OK;
    }

    // Points at a local of Show and is non-null only while that call runs; it serves both as the
    // guard against a nested Show and as Close's way to the dialog.
    RunningFileDialog* running = nullptr;
    HRESULT closeResult = S_OK;
};

class FileOpenDialog final : public FileDialog<IFileOpenDialog, IID_IFileOpenDialog> {
public:
    FileOpenDialog() : FileDialog(false, FOS_PATHMUSTEXIST | FOS_FILEMUSTEXIST | FOS_NOCHANGEDIR) {}

    HRESULT STDMETHODCALLTYPE GetResults(IShellItemArray** ppenum) override
    {
        if (ppenum == nullptr)
            return E_POINTER;
        *ppenum = nullptr;
        if (results.empty())
            return E_UNEXPECTED;
        return CreateShellItemArray(results, IID_IShellItemArray, reinterpret_cast<void**>(ppenum));
    }
    HRESULT STDMETHODCALLTYPE GetSelectedItems(IShellItemArray** ppsai) override { return GetResults(ppsai); }
};

class FileSaveDialog final : public FileDialog<IFileSaveDialog, IID_IFileSaveDialog> {
public:
    FileSaveDialog()
        : FileDialog(true, FOS_OVERWRITEPROMPT | FOS_NOREADONLYRETURN | FOS_PATHMUSTEXIST | FOS_NOCHANGEDIR)
    {
    }

    // The item's folder and name start the dialog.
    HRESULT STDMETHODCALLTYPE SetSaveAsItem(IShellItem* psi) override
    {
        const std::wstring path = PathOfItem(psi);
        // The root has no name to split off, so it cannot be a file to save.
        if (path.empty() || path == L"/")
            return E_INVALIDARG;
        const size_t slash = path.rfind(L'/');
        // "/docs/a.txt" splits at 5 into "/docs" and "a.txt"; for "/a.txt" the slash is at 0 and
        // substr would give an empty folder, hence the explicit root.
        call.folder = slash == 0 ? std::wstring(L"/") : path.substr(0, slash);
        call.fileName = path.substr(slash + 1);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetProperties(IPropertyStore*) override
    {
        return Unsupported("IFileSaveDialog::SetProperties");
    }
    HRESULT STDMETHODCALLTYPE SetCollectedProperties(IPropertyDescriptionList*, BOOL) override
    {
        return Unsupported("IFileSaveDialog::SetCollectedProperties");
    }
    HRESULT STDMETHODCALLTYPE GetProperties(IPropertyStore** ppStore) override
    {
        if (ppStore != nullptr)
            *ppStore = nullptr;
        return Unsupported("IFileSaveDialog::GetProperties");
    }
    HRESULT STDMETHODCALLTYPE ApplyProperties(IShellItem*, IPropertyStore*, HWND, IFileOperationProgressSink*) override
    {
        return Unsupported("IFileSaveDialog::ApplyProperties");
    }
};

template <class Dialog>
HRESULT Create(REFIID riid, void** ppv)
{
    // The new object holds its creator's reference. QueryInterface adds the caller's on success,
    // and the Release below drops the creator's, so an unsupported riid also deletes the object.
    IUnknown* dialog = static_cast<IFileDialog*>(new Dialog());
    const HRESULT result = dialog->QueryInterface(riid, ppv);
    dialog->Release();
    return result;
}

} // namespace

// Must run before CoCreateInstance can find the two dialogs. Running it again only replaces each
// entry with the same factory.
void RegisterFileDialogs()
{
    RegisterComClass(CLSID_FileOpenDialog, &Create<FileOpenDialog>);
    RegisterComClass(CLSID_FileSaveDialog, &Create<FileSaveDialog>);
}

} // namespace platform::ole
