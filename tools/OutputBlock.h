// A build log of one's own: keeps what a tool printed, exactly as the log
// would have received it, so it can be logged later in one piece.
#pragma once

#include "core/QString.h"
#include "tools/ILogger.h"

namespace tools {

class OutputBlock final : public ILogger {
public:
    // Called by one thread only: the one running the tool.
    void Write(const wchar_t* text) override { text_ += text; }

    const quarn::core::QString& Text() const { return text_; }

private:
    quarn::core::QString text_;
};

} // namespace tools
