/*
 * Hands an error message to the installed handler, or prints it as UTF-8 when there is none. The
 * handler pointer is atomic, so one thread may replace it while another reports.
 */
#include "tools/ErrorBox.h"

#include <atomic>
#include <cstdio>
#include <string>

namespace tools {

namespace {

std::atomic<ErrorBoxHandler> currentHandler{nullptr};

void WriteToStandardError(const quarn::core::QString& message)
{
    // This call only measures. An empty message gives 0 bytes and prints as an empty text.
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, message, message.GetLength(), nullptr, 0, nullptr, nullptr);
    std::string text(bytes > 0 ? bytes : 0, '\0');
    if (bytes > 0)
        WideCharToMultiByte(CP_UTF8, 0, message, message.GetLength(), text.data(), bytes, nullptr, nullptr);
    std::fprintf(stderr, "Error: %s\n", text.c_str());
}

} // namespace

void ShowErrorBox(const quarn::core::QString& message)
{
    ErrorBoxHandler handler = currentHandler.load();
    (handler != nullptr ? handler : WriteToStandardError)(message);
}

ErrorBoxHandler SetErrorBoxHandler(ErrorBoxHandler handler)
{
    return currentHandler.exchange(handler);
}

} // namespace tools
