// A message box window; the caller's modal loop waits for its answer.
// Plain C++.
#pragma once

#include "platform/qt/native_window.h"

#include <memory>
#include <string>
#include <vector>

namespace platform::qt {

enum class BoxButton { Ok, Cancel, Abort, Retry, Ignore, Yes, No, TryAgain, Continue, Help };
enum class BoxIcon { None, Error, Question, Warning, Information };

struct MessageBoxRequest {
    NativeWindow* owner = nullptr;
    std::wstring text;
    std::wstring caption;
    std::vector<BoxButton> buttons;
    int defaultButton = 0; // index into buttons
    int escapeButton = -1; // index, -1 when Esc and closing do nothing
    BoxIcon icon = BoxIcon::None;
};

class MessageBoxView {
public:
    virtual ~MessageBoxView() = default;
    static std::unique_ptr<MessageBoxView> Create(const MessageBoxRequest& request);
    virtual void Open() = 0;
    virtual bool IsOpen() const = 0;
    // The index of the button that answered.
    virtual int Answer() const = 0;
};

} // namespace platform::qt
