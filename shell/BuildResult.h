// The outcome of the last build as the status bar tells it ("Build
// succeeded", "2 errors", "Build failed", "Build stopped"), read from the
// build's own log lines as the Output panel receives them.
#pragma once

#include "core/QString.h"

#include <string>

namespace vantrel {

class BuildResult {
public:
    // Takes a piece of the log in UTF-8, split anywhere; true when the
    // text changed.
    bool Take(const char* bytes, size_t count);
    // Forgets the last build (the Output panel was cleared).
    void Reset();

    const quarn::core::QString& Text() const { return text; }

private:
    bool TakeLine(const std::string& line);
    bool Set(const wchar_t* newText);
    bool Failed();

    std::string pending;
    int errors = 0;
    quarn::core::QString text;
};

}  // namespace vantrel
