// The program's main: records the command line, starts the Qt application
// and the system window classes, and calls the program's wWinMain with the
// command line after the program's own name, as Windows does. In a test
// build it first lets the environment answer the program's questions.
#include "platform/shell/command_line.h"
#include "platform/user/system_class.h"

#if VANTREL_TEST_HOOKS
#include "platform/scripted/environment_answers.h"
#endif

#include <win32.h>

namespace {

LPWSTR ArgumentsOf(LPWSTR line)
{
    if (line == nullptr)
        return nullptr;
    if (*line == L'"') {
        ++line;
        while (*line != 0 && *line != L'"')
            ++line;
        if (*line == L'"')
            ++line;
    } else {
        while (*line != 0 && *line != L' ' && *line != L'\t')
            ++line;
    }
    while (*line == L' ' || *line == L'\t')
        ++line;
    return line;
}

} // namespace

int main(int argc, char** argv)
{
    PlatformSetCommandLine(argc, argv);
    platform::user::StartWindowSystem(argc, argv);
#if VANTREL_TEST_HOOKS
    platform::scripted::InstallEnvironmentAnswers();
#endif
    const int code = wWinMain(GetModuleHandleW(nullptr), nullptr, ArgumentsOf(GetCommandLineW()), SW_SHOWDEFAULT);
    platform::user::StopWindowSystem();
    return code;
}
