// Hooks that let tests and scripted runs answer the file dialogs without a
// person. Platform-private; plain C++.
//
// With a hook set, IModalWindow::Show shows nothing: it disables the owner,
// asks the hook once, and answers with what the hook chose. An answer that
// stays open runs the modal loop (messages, timers and SendMessageW from
// other threads are handled meanwhile) until PlatformAnswerFileDialog is
// called from any thread, or IFileDialog::Close.
// Without a hook the real dialog shows. Scripted runs of a test build set
// the hook from an environment variable (platform/scripted).
// Hook answers are taken as they stand: the FOS_*MUSTEXIST checks a person
// meets in the real dialog are not applied to them.
#pragma once

#include "win32/ole.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace platform::ole {

// Everything the program set on a dialog before Show.
struct FileDialogCall {
    HWND owner = nullptr; // the owner's top-level window, or null
    bool save = false;
    FILEOPENDIALOGOPTIONS options = 0;
    std::wstring title;
    std::vector<std::pair<std::wstring, std::wstring>> fileTypes; // name, pattern
    UINT fileTypeIndex = 0; // 1-based; 0 when none was chosen
    std::wstring defaultExtension;
    std::wstring fileName;
    std::wstring folder;        // SetFolder's, or empty
    std::wstring defaultFolder; // SetDefaultFolder's, or empty
    // Where the dialog opens without SetFolder (before the default folder):
    // the folder of the last choice made in a file dialog of this process.
    std::wstring recentFolder;
    std::wstring okButtonLabel;
    std::wstring fileNameLabel;
    std::vector<std::wstring> places;
};

struct FileDialogAnswer {
    enum Kind { Chosen, Cancelled, StaysOpen };
    Kind kind = Cancelled;
    std::vector<std::wstring> paths; // Chosen: absolute paths, first is the result
    UINT fileTypeIndex = 0;          // 1-based type the user ended on; 0 keeps the set one
};

void PlatformSetFileDialogHook(std::function<FileDialogAnswer(const FileDialogCall&)> hook);
// Answers the innermost dialog that is waiting; false when none waits.
bool PlatformAnswerFileDialog(const FileDialogAnswer& answer);

} // namespace platform::ole
