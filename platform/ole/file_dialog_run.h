// Running one file dialog modally: through the test hook or the real window
// (test_hooks.h). Platform-private.
#pragma once

#include "platform/ole/file_dialog_view.h"

#include <memory>

namespace platform::ole {

// A dialog while its Show runs; IFileDialog::Close reaches it here.
struct RunningFileDialog {
    bool closeRequested = false;
    std::unique_ptr<FileDialogView> view;
};

// Disables the owner meanwhile. A quit message ends the dialog as cancelled.
FileDialogAnswer RunFileDialog(const FileDialogCall& call, RunningFileDialog& running);
// Ends the running dialog as cancelled; its caller then answers Close's result.
void CloseFileDialog(RunningFileDialog& running);

} // namespace platform::ole
