// A build log of one's own: keeps what a tool printed, exactly as the log
// would have received it, so it can be logged later in one piece.
#pragma once

#include "core/QString.h"
#include "tools/ILogger.h"

#include <cwchar>
#include <string>

namespace tools {

class OutputBlock final : public ILogger {
public:
    // Called by one thread only: the one running the tool. The text grows
    // geometrically, so a chunk costs its own size however big the block
    // is; a compile printing a flood of warnings stays linear.
    void Write(const wchar_t* text) override
    {
        if (text != nullptr)
            text_.append(text, std::wcslen(text));
    }

    quarn::core::QString Text() const
    {
        return quarn::core::QString(text_.data(), static_cast<int>(text_.size()));
    }

private:
    std::wstring text_;
};

} // namespace tools
