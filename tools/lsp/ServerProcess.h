// The language server as a child process: its input, its output and its
// error output each on a pipe of their own, so that its log lines never mix
// with the protocol's messages.
#pragma once

#include "core/QString.h"

#include <string>

namespace tools::lsp {

class ServerProcess {
public:
    ServerProcess() = default;
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;
    ~ServerProcess();

    // Starts the program with the arguments (already quoted) in the folder.
    // False, with GetLastError saying why, when it could not be started.
    bool Start(const quarn::core::QString& program, const quarn::core::QString& arguments,
               const quarn::core::QString& folder);
    bool Started() const { return process != nullptr; }
    // Writes all of the bytes; false once the server no longer reads.
    bool Write(const std::string& bytes);
    // Appends what the server has written so far, without waiting; false
    // once its output has ended.
    bool ReadAvailable(std::string& bytes);
    // Reads and drops its log lines.
    void DropErrors();
    bool Ended();
    DWORD ExitCode();
    // Waits up to the time for it to end by itself, then ends it; closes
    // every handle.
    void Finish(DWORD milliseconds);

    HANDLE process = nullptr;
    HANDLE output = nullptr;
    HANDLE errors = nullptr;
    DWORD processId = 0;

private:
    HANDLE input = nullptr;
};

// The first clangd of: the toolchain's own folder, then the system's.
// Empty when there is none.
quarn::core::QString FindClangd(const quarn::core::QString& toolFolder);

} // namespace tools::lsp
