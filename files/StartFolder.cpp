/*
 * Resolves a folder path to a shell item and makes it the folder in which the given dialog opens.
 */
#include "files/StartFolder.h"

namespace quarn::files {

bool SetStartFolder(IFileDialog* dialog, const wchar_t* folder)
{
    IShellItem* item = nullptr;
    if (SHCreateItemFromParsingName(folder, nullptr, IID_IShellItem, reinterpret_cast<void**>(&item)) != S_OK)
        return true;
    const bool set = dialog->SetFolder(item) == S_OK;
    item->Release();
    return set;
}

} // namespace quarn::files
