/*
 * Runs the system's file-save dialog and writes the chosen file-system path to the caller's
 * string. All setup calls are chained before Show, and the path is assigned only after the result
 * item has given its name.
 */
#include "files/SelectSavePath.h"

#include "files/StartFolder.h"

namespace quarn::files {

namespace {

// Null and empty count alike as not given, so the matching setup call is skipped.
bool IsGiven(const wchar_t* text)
{
    return text != nullptr && text[0] != 0;
}

} // namespace

bool SelectSavePath(core::QString& path, HWND owner, const wchar_t* fileName, const wchar_t* folder)
{
    IFileSaveDialog* dialog = nullptr;
    if (CoCreateInstance(CLSID_FileSaveDialog, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER,
                         IID_IFileSaveDialog, reinterpret_cast<void**>(&dialog)) != S_OK)
        return false;

    static const COMDLG_FILTERSPEC types[] = {{L"All Files", L"*.*"}};
    // A user's file of the proposed name is never replaced without asking.
    const FILEOPENDIALOGOPTIONS options = FOS_NOTESTFILECREATE | FOS_FORCEFILESYSTEM | FOS_OVERWRITEPROMPT;
    bool chosen = false;
    // SetOptions replaces the dialog's whole option set, so just the three flags above hold. A
    // cancelled Show answers something other than S_OK and ends the chain.
    if (dialog->SetFileTypes(1, types) == S_OK && dialog->SetDefaultExtension(L"") == S_OK &&
        dialog->SetOptions(options) == S_OK && dialog->SetTitle(L"Save as") == S_OK &&
        (!IsGiven(fileName) || dialog->SetFileName(fileName) == S_OK) &&
        (!IsGiven(folder) || SetStartFolder(dialog, folder)) && dialog->Show(owner) == S_OK) {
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
