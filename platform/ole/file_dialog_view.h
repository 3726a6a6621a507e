// The window of a file dialog; the caller's modal loop waits for it to
// close. Plain C++; the Qt side is in file_dialog_view.cpp.
#pragma once

#include "platform/ole/test_hooks.h"

#include <memory>
#include <string>
#include <vector>

namespace platform::ole {

class FileDialogView {
public:
    virtual ~FileDialogView() = default;
    static std::unique_ptr<FileDialogView> Create(const FileDialogCall& call);
    virtual void Open() = 0;
    virtual bool IsOpen() const = 0;
    // Closes it as cancelled.
    virtual void Close() = 0;
    // When closed: the choice, or Cancelled.
    virtual FileDialogAnswer Answer() const = 0;
};

} // namespace platform::ole
