// Where the build log's text goes.
#pragma once

namespace tools {

class ILogger {
public:
    // Appends the text to the log unchanged, without a line break.
    virtual void Write(const wchar_t* text) = 0;

protected:
    ~ILogger() = default;
};

} // namespace tools
