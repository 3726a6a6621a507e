/*
 * Shows the system's file-open dialog in folder-picking mode and turns the result into a path.
 * SelectFolder sets the dialog up, calling SetStartFolder when a start is given, and TakePath
 * reads the chosen item; the caller's folder is written in that last step.
 */
#include "files/SelectFolder.h"

namespace quarn::files {

namespace {

// The item's file-system path into out; false leaves out unchanged.
bool TakePath(IShellItem* item, core::QString& out)
{
    LPWSTR text = nullptr;
    if (item->GetDisplayName(SIGDN_FILESYSPATH, &text) != S_OK)
        return false;
    out = text;
    // The shell allocated this string for the caller, so it is freed here, after the assignment.
    CoTaskMemFree(text);
    return true;
}

bool SetStartFolder(IFileOpenDialog* dialog, const core::QString& folder)
{
    IShellItem* item = nullptr;
    if (SHCreateItemFromParsingName(folder, nullptr, IID_IShellItem, reinterpret_cast<void**>(&item)) != S_OK)
        return false;
    const bool set = dialog->SetDefaultFolder(item) == S_OK && dialog->SetFolder(item) == S_OK;
    item->Release();
    return set;
}

} // namespace

bool SelectFolder(core::QString& folder, HWND owner, const wchar_t* title)
{
    IFileOpenDialog* dialog = nullptr;
    if (CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER,
                         IID_IFileOpenDialog, reinterpret_cast<void**>(&dialog)) != S_OK)
        return false;

    bool chosen = false;
    FILEOPENDIALOGOPTIONS options = 0;
    // The && chain stops at the first failure, so Show runs only on a fully configured dialog. The
    // default options are kept and FOS_PICKFOLDERS is added to them.
    if (dialog->GetOptions(&options) == S_OK && dialog->SetOptions(options | FOS_PICKFOLDERS) == S_OK &&
        (title == nullptr || dialog->SetTitle(title) == S_OK) &&
        (folder.GetLength() == 0 || SetStartFolder(dialog, folder)) && dialog->Show(owner) == S_OK) {
        IShellItem* item = nullptr;
        if (dialog->GetResult(&item) == S_OK) {
            chosen = TakePath(item, folder);
            item->Release();
        }
    }
    dialog->Release();
    return chosen;
}

} // namespace quarn::files
