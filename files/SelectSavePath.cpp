/*
 * Runs the save dialog as a chain of COM calls that stops at the first result other than S_OK,
 * with COM already initialised by the caller.
 */
#include "files/SelectSavePath.h"

namespace quarn::files {

bool SelectSavePath(core::QString& path, HWND owner)
{
    IFileSaveDialog* dialog = nullptr;
    if (CoCreateInstance(CLSID_FileSaveDialog, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER,
                         IID_IFileSaveDialog, reinterpret_cast<void**>(&dialog)) != S_OK)
        return false;

    static const COMDLG_FILTERSPEC types[] = {{L"All Files", L"*.*"}};
    bool chosen = false;
    // SetOptions replaces the whole option set, so only the flags named here apply.
    // FOS_FORCEFILESYSTEM limits the choice to items that have the file-system path requested
    // below.
    if (dialog->SetFileTypes(1, types) == S_OK && dialog->SetDefaultExtension(L"") == S_OK &&
        dialog->SetOptions(FOS_NOTESTFILECREATE | FOS_FORCEFILESYSTEM) == S_OK && dialog->SetTitle(L"Save as") == S_OK &&
        dialog->Show(owner) == S_OK) {
        IShellItem* item = nullptr;
        if (dialog->GetResult(&item) == S_OK) {
            LPWSTR text = nullptr;
            if (item->GetDisplayName(SIGDN_FILESYSPATH, &text) == S_OK) {
                path = text;
                CoTaskMemFree(text);
                chosen = true;
            }
            item->Release();
        }
    }
    dialog->Release();
    return chosen;
}

} // namespace quarn::files
