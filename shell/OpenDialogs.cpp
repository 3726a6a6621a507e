/*
 * Shows the platform's file-open dialog and turns the choice into plain paths. Both public
 * functions get a confirmed dialog from ShowOpenDialog, read its results through PathOf and
 * release the dialog themselves. COM must already be initialized on the calling thread, or no
 * dialog can be created and the answer is the same false as for a cancel.
 */
#include "shell/OpenDialogs.h"

#include "files/StartFolder.h"

#include <iterator>

namespace vantrel {

using quarn::core::QObArray;
using quarn::core::QString;

namespace {

const COMDLG_FILTERSPEC kSourceTypes[] = {
    {L"All files (*.*)", L"*.*"},
    {L"Source file (*.c;*.cpp)", L"*.c;*.cpp;*.cxx;*.h;*.hpp"},
    {L"Resource (*.res)", L"*.res;*.xres"},
};

const COMDLG_FILTERSPEC kSolutionTypes[] = {
    {L"Vantrel Solution (*.xsln)", L"*.xsln"},
    {L"Vantrel Project (*.xproj)", L"*.xproj"},
    {L"Visual C++ Solution (*.sln)", L"*.sln"},
    {L"Visual C++ Project (*.vcxproj)", L"*.vcxproj"},
    {L"All files (*.*)", L"*.*"},
};

// Creates the dialog, sets it up in order and shows it; the dialog when
// the user confirmed, else null (everything obtained released).
IFileOpenDialog* ShowOpenDialog(HWND owner, const wchar_t* title, const wchar_t* folder, const COMDLG_FILTERSPEC* types,
                                UINT typeCount, const wchar_t* extension, FILEOPENDIALOGOPTIONS options)
{
    IFileOpenDialog* dialog = nullptr;
    if (CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER,
                         IID_IFileOpenDialog, reinterpret_cast<void**>(&dialog)) != S_OK ||
        dialog == nullptr)
        return nullptr;
    // The chain stops at the first step that fails, so Show runs only on a fully set up dialog.
    // Cancelling makes Show return something other than S_OK and ends in the same release as a
    // failed step.
    if (dialog->SetFileTypes(typeCount, types) == S_OK && dialog->SetDefaultExtension(extension) == S_OK &&
        dialog->SetOptions(options) == S_OK && dialog->SetTitle(title) == S_OK &&
        (folder == nullptr || folder[0] == 0 || quarn::files::SetStartFolder(dialog, folder)) &&
        dialog->Show(owner) == S_OK)
        return dialog;
    dialog->Release();
    return nullptr;
}

// The item's file-system path; false when it has none.
bool PathOf(IShellItem* item, QString& path)
{
    // The shell allocates this text with the COM task allocator and leaves it to the caller to
    // free. On failure path is not touched.
    LPWSTR text = nullptr;
    if (item->GetDisplayName(SIGDN_FILESYSPATH, &text) != S_OK)
        return false;
    path = text;
    CoTaskMemFree(text);
    return true;
}

}  // namespace

bool AskOpenFiles(HWND owner, const wchar_t* title, const wchar_t* folder, QObArray<QString>& paths)
{
    IFileOpenDialog* dialog = ShowOpenDialog(owner, title, folder, kSourceTypes, (UINT)std::size(kSourceTypes), L"cpp", kOpenFilesOptions);
    if (dialog == nullptr)
        return false;
    IShellItemArray* items = nullptr;
    const bool read = dialog->GetResults(&items) == S_OK && items != nullptr;
    if (read) {
        DWORD count = 0;
        // An unreadable count is taken as zero: nothing is appended, yet the function still
        // returns true.
        if (items->GetCount(&count) != S_OK)
            count = 0;
        for (DWORD i = 0; i < count; ++i) {
            IShellItem* item = nullptr;
            // An item that cannot be read, or that has no file-system path, is left out and the
            // rest are still taken.
            if (items->GetItemAt(i, &item) != S_OK || item == nullptr)
                continue;
            QString path;
            if (PathOf(item, path))
                paths.Add(new QString(path));
            item->Release();
        }
        items->Release();
    }
    dialog->Release();
    return read;
}

bool AskOpenSolution(HWND owner, const wchar_t* title, const wchar_t* folder, QString& path)
{
    IFileOpenDialog* dialog = ShowOpenDialog(owner, title, folder, kSolutionTypes, (UINT)std::size(kSolutionTypes), L"xsln", kOpenSolutionOptions);
    if (dialog == nullptr)
        return false;
    IShellItem* item = nullptr;
    bool chosen = false;
    if (dialog->GetResult(&item) == S_OK && item != nullptr) {
        // Confirming is not enough here: without a path for the one item the result is false,
        // unlike the multiple choice above.
        chosen = PathOf(item, path);
        item->Release();
    }
    dialog->Release();
    return chosen;
}

}  // namespace vantrel
