/*
 * Converts UTF-16 text to UTF-8 and turns a system error code into a UTF-8 message with no
 * trailing blanks or line ends.
 */
#include "tools/search/Utf8Text.h"

#include "core/ErrorText.h"

namespace tools {

std::string ToUtf8(const quarn::core::QString& text)
{
    const int wide = text.GetLength();
    // The length is passed explicitly, so the result counts no terminating null.
    const int bytes = wide > 0 ? WideCharToMultiByte(CP_UTF8, 0, text, wide, nullptr, 0, nullptr, nullptr) : 0;
    std::string out(bytes > 0 ? static_cast<size_t>(bytes) : 0, '\0');
    if (bytes > 0)
        WideCharToMultiByte(CP_UTF8, 0, text, wide, out.data(), bytes, nullptr, nullptr);
    return out;
}

std::string ErrorTextUtf8(DWORD error)
{
    std::string text = ToUtf8(quarn::core::GetErrorText(error));
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
        text.pop_back();
    return text;
}

} // namespace tools
