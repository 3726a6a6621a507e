// Catches the build log for a test: installed as theLogger while it lives,
// it keeps every text written and hands the log back as lines.
#pragma once

#include "tools/BuildLog.h"

#include <string>
#include <vector>

namespace testlog {

class LogCapture final : public tools::ILogger {
public:
    LogCapture() { tools::theLogger = this; }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    ~LogCapture() { tools::theLogger = nullptr; }

    // LogLine holds the log lock around every Write.
    void Write(const wchar_t* text) override { text_ += text; }

    // The text so far, read while no build is writing.
    const std::wstring& Text() const { return text_; }

    // The lines, each without its line feed; a text that does not end with
    // one gives a last line of its own.
    std::vector<std::wstring> Lines() const
    {
        std::vector<std::wstring> lines;
        size_t start = 0;
        while (start < text_.size()) {
            size_t end = text_.find(L'\n', start);
            if (end == std::wstring::npos)
                end = text_.size();
            lines.push_back(text_.substr(start, end - start));
            start = end + 1;
        }
        return lines;
    }

    bool Contains(const std::wstring& part) const { return text_.find(part) != std::wstring::npos; }

    void Clear() { text_.clear(); }

private:
    std::wstring text_;
};

} // namespace testlog
