// The environment's answers, given through the platform's test hooks.
#include "platform/scripted/environment_answers.h"

#include "platform/ole/test_hooks.h"
#include "platform/user/test_hooks.h"

#include "win32.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

namespace platform::scripted {

namespace {

// The first call, with no buffer, only measures. The second fills exactly that many units. The
// length is passed explicitly, so no terminator is counted or stored, and empty or unconvertible
// text gives an empty string.
std::wstring Widen(const std::string& text)
{
    std::wstring out;
    const int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    if (size > 0) {
        out.resize(static_cast<size_t>(size));
        MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size);
    }
    return out;
}

std::string Narrow(const std::wstring& text)
{
    std::string out;
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    if (size > 0) {
        out.resize(static_cast<size_t>(size));
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size, nullptr,
                            nullptr);
    }
    return out;
}

std::wstring Absolute(const std::wstring& path)
{
    // GetFullPathNameW answers 0 on failure and the needed size when the buffer is too small, so
    // both cases fall outside the range test and the path comes back as given.
    WCHAR full[4096];
    const DWORD length = GetFullPathNameW(path.c_str(), 4096, full, nullptr);
    return length > 0 && length < 4096 ? std::wstring(full, length) : path;
}

int ButtonNamed(const std::string& text)
{
    static const std::pair<const char*, int> kNames[] = {
        {"OK", IDOK},           {"CANCEL", IDCANCEL}, {"ABORT", IDABORT},       {"RETRY", IDRETRY},
        {"IGNORE", IDIGNORE},   {"YES", IDYES},       {"NO", IDNO},             {"TRYAGAIN", IDTRYAGAIN},
        {"CONTINUE", IDCONTINUE}, {"IDOK", IDOK},     {"IDCANCEL", IDCANCEL},   {"IDYES", IDYES},
        {"IDNO", IDNO},
    };
    for (const auto& [name, id] : kNames) {
        if (text == name)
            return id;
    }
    // Names match exactly, capitals included. Other text is read as a number: "2" gives 2, while
    // "ok" gives 0.
    return std::atoi(text.c_str());
}

// "cancel", or paths separated by ':'.
ole::FileDialogAnswer ChosenPaths(const std::string& value)
{
    ole::FileDialogAnswer answer;
    if (value == "cancel" || value.empty())
        return answer;
    size_t start = 0;
    // For "a::b" the pieces are [0,1), the empty [2,2), which is skipped, and [3,4). The start
    // then becomes 5, past the size of 4, and the loop ends. Turning npos into the size first
    // keeps end + 1 from wrapping to 0.
    while (start <= value.size()) {
        size_t end = value.find(':', start);
        if (end == std::string::npos)
            end = value.size();
        if (end > start)
            answer.paths.push_back(Absolute(Widen(value.substr(start, end - start))));
        start = end + 1;
    }
    // A value of nothing but colons yields no paths and so counts as cancelled.
    answer.kind = answer.paths.empty() ? ole::FileDialogAnswer::Cancelled : ole::FileDialogAnswer::Chosen;
    return answer;
}

} // namespace

void InstallEnvironmentAnswers()
{
    if (const char* box = std::getenv("VANTREL_TEST_MESSAGEBOX")) {
        const int wanted = ButtonNamed(box);
        user::PlatformSetMessageBoxHook([wanted](const user::MessageBoxCall& call) {
            // Worked out for each call, because the buttons on offer depend on that box's type.
            const int answer = user::PlatformMessageBoxButton(call.type, wanted);
            std::fprintf(stderr, "MessageBoxW: %s: %s (answered %d)\n", Narrow(call.caption).c_str(),
                         Narrow(call.text).c_str(), answer);
            return answer;
        });
    }
    if (const char* dialog = std::getenv("VANTREL_TEST_FILEDIALOG")) {
        // Copied, because the hook runs long after this function returns and getenv's memory may
        // change by then.
        const std::string value = dialog;
        ole::PlatformSetFileDialogHook([value](const ole::FileDialogCall& call) {
            // Taken when the dialog shows: relative paths follow the current folder then.
            const ole::FileDialogAnswer answer = ChosenPaths(value);
            std::string chosen;
            for (const std::wstring& path : answer.paths)
                chosen += (chosen.empty() ? "" : ":") + Narrow(path);
            std::fprintf(stderr, "IFileDialog: %s: %s\n", Narrow(call.title).c_str(),
                         answer.kind == ole::FileDialogAnswer::Chosen ? chosen.c_str() : "(cancelled)");
            return answer;
        });
    }
    if (const char* menu = std::getenv("VANTREL_TEST_POPUPMENU")) {
        // Base 0 accepts prefixes: "0x10" is 16 and "010" is 8. Text that is no number gives 0.
        const UINT command = static_cast<UINT>(std::strtoul(menu, nullptr, 0));
        user::PlatformSetPopupMenuHook([command](const user::PopupMenuCall&) { return command; });
    }
}

} // namespace platform::scripted
