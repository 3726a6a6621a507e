// What the OLE library shares with the rest of the platform layer.
#pragma once

#include "platform/kernel/report_unsupported.h"
#include "win32/ole.h"

#include <string>
#include <vector>

namespace platform::ole {

using platform::ReportUnsupported;

// How many OleInitialize calls of this thread are not yet undone; the
// window parts (clipboard, drag and drop) check it as Windows does.
int OleInitializeCount();
// The same for CoInitializeEx (OleInitialize counts here too).
int ComInitializeCount();

// The classes CoCreateInstance knows. A library that provides one registers
// it when the window system starts (platform/user/system_classes.cpp); the
// factory answers QueryInterface's results.
using ClassFactory = HRESULT (*)(REFIID riid, void** ppv);
void RegisterComClass(const CLSID& clsid, ClassFactory factory);
// CLSID_FileOpenDialog and CLSID_FileSaveDialog, from the dialogs' library.
void RegisterFileDialogs();
// CLSID_WebBrowser, from the browser's library; PrepareBrowserEngine runs
// before the Qt application is made (the engine's schemes must be known
// first) and starts nothing of the engine.
void RegisterWebBrowser();
void PrepareBrowserEngine();

// A shell item for an absolute path whether or not it exists: a save
// dialog's result names a file still to be made. SHCreateItemFromParsingName
// is the checked door for callers.
HRESULT CreateShellItem(const std::wstring& path, REFIID riid, void** ppv);
HRESULT CreateShellItemArray(const std::vector<std::wstring>& paths, REFIID riid, void** ppv);
// An absolute path with doubled separators, "." and ".." taken out; empty
// when the path is not absolute.
std::wstring NormalPath(const std::wstring& path);
// The file-system path of any shell item; empty when it has none.
std::wstring PathOfItem(IShellItem* item);

} // namespace platform::ole
