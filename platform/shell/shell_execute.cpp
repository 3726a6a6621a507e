// ShellExecuteW: the desktop's opener (xdg-open) gets the file or address as
// an argument of its own, never through a shell, and is waited for in the
// background so it leaves no zombie. A name starting with '-' would read as
// an option of the opener and is refused.
#include "win32/shell.h"

#include "platform/kernel/kernel_private.h"
#include "platform/kernel/report_unsupported.h"

#include <cwchar>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace {

constexpr INT_PTR kStarted = 42;

HINSTANCE Answer(INT_PTR value)
{
    return reinterpret_cast<HINSTANCE>(value);
}

} // namespace

HINSTANCE ShellExecuteW(HWND__* hwnd, LPCWSTR lpOperation, LPCWSTR lpFile, LPCWSTR lpParameters, LPCWSTR lpDirectory,
                        int nShowCmd)
{
    if (lpOperation != nullptr && lpOperation[0] != 0 && std::wcscmp(lpOperation, L"open") != 0) {
        platform::ReportUnsupported("ShellExecuteW verb");
        return Answer(SE_ERR_NOASSOC);
    }
    if (lpParameters != nullptr && lpParameters[0] != 0)
        platform::ReportUnsupported("ShellExecuteW parameters");
    if (lpFile == nullptr || lpFile[0] == 0 || lpFile[0] == L'-')
        return Answer(SE_ERR_FNF);
    std::string target = platform::kernel::ToUtf8(lpFile);
    std::string opener = "xdg-open";
    char* argv[] = {opener.data(), target.data(), nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, opener.c_str(), nullptr, nullptr, argv, environ) != 0)
        return Answer(SE_ERR_NOASSOC);
    std::thread([child] {
        int status = 0;
        waitpid(child, &status, 0);
    }).detach();
    return Answer(kStarted);
}
