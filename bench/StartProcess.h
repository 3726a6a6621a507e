// Starting a program the way a shell would, for the benchmarks' direct
// runs: its output into the given write end, or nowhere when null.
#pragma once

#include "core/QString.h"

#include <string>

namespace bench {

// The process, which the caller closes; null when it could not start.
inline HANDLE StartProcess(const quarn::core::QString& program, const quarn::core::QString& arguments,
                           HANDLE output = nullptr)
{
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = INVALID_HANDLE_VALUE;
    startup.hStdOutput = output != nullptr ? output : INVALID_HANDLE_VALUE;
    startup.hStdError = startup.hStdOutput;
    std::wstring line = std::wstring(L"\"") + static_cast<const wchar_t*>(program) + L"\" " +
                        static_cast<const wchar_t*>(arguments);
    PROCESS_INFORMATION info = {};
    if (!CreateProcessW(program, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &info))
        return nullptr;
    CloseHandle(info.hThread);
    return info.hProcess;
}

} // namespace bench
