/*
 * Runs a child program with its three standard handles on pipes, and looks up the clangd binary to
 * run. Start launches the child and keeps the parent's pipe ends; Write may wait on a full pipe,
 * while ReadAvailable and DropErrors peek before they read. Finish undoes all of it, for the
 * destructor and a failed Start as well.
 */
#include "tools/lsp/ServerProcess.h"

#include "tools/ActiveTools.h"
#include "tools/CommandText.h"

#include <cwchar>

using quarn::core::QString;

namespace tools::lsp {

namespace {

// Big pipes: a whole file's text in one message, a long completion list.
const DWORD kPipeSize = 0x100000;

// Nulls the handle, so closing it again does nothing and Finish can be called repeatedly.
void Close(HANDLE& handle)
{
    if (handle != nullptr && handle != INVALID_HANDLE_VALUE)
        CloseHandle(handle);
    handle = nullptr;
}

bool MakePipe(HANDLE& readEnd, HANDLE& writeEnd)
{
    SECURITY_ATTRIBUTES attributes = {};
    attributes.nLength = sizeof(attributes);
    // CreateProcessW passes only inheritable handles on to the child.
    attributes.bInheritHandle = TRUE;
    return CreatePipe(&readEnd, &writeEnd, &attributes, kPipeSize) != FALSE;
}

bool Exists(const QString& path)
{
    const DWORD attributes = GetFileAttributesW(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

} // namespace

ServerProcess::~ServerProcess()
{
    Finish(0);
}

// Call it only before the first start or after Finish, since the pipe members are overwritten
// without being closed.
bool ServerProcess::Start(const QString& program, const QString& arguments, const QString& folder)
{
    HANDLE inputRead = nullptr, outputWrite = nullptr, errorWrite = nullptr;
    if (!MakePipe(inputRead, input) || !MakePipe(output, outputWrite) || !MakePipe(errors, errorWrite)) {
        // Taken before the handles are closed, as that may change the last error.
        const DWORD error = GetLastError();
        Close(inputRead);
        Close(outputWrite);
        Close(errorWrite);
        Finish(0);
        SetLastError(error);
        return false;
    }
    ToolStart start(nullptr);
    bool started = false;
    DWORD error = ERROR_SUCCESS;
    if (start.Allowed()) {
        STARTUPINFOW startup = {};
        startup.cb = sizeof(startup);
        // Without these flags the handles and the hidden window set below would be ignored.
        startup.dwFlags = STARTF_USESTDHANDLES | STARTF_USESHOWWINDOW;
        startup.wShowWindow = SW_HIDE;
        startup.hStdInput = inputRead;
        startup.hStdOutput = outputWrite;
        startup.hStdError = errorWrite;
        // CreateProcessW may change the line it is given.
        QString line = QuoteArgument(program) + L" " + arguments;
        QString writable;
        wchar_t* units = writable.GetBuffer(line.GetLength());
        std::wmemcpy(units, line, line.GetLength());
        PROCESS_INFORMATION info = {};
        started = CreateProcessW(program, units, nullptr, nullptr, TRUE, 0, nullptr,
                                 folder.GetLength() > 0 ? static_cast<const wchar_t*>(folder) : nullptr, &startup,
                                 &info) != FALSE;
        // Kept for the failure path, where the closing in between could replace it.
        error = GetLastError();
        if (started) {
            process = info.hProcess;
            processId = info.dwProcessId;
            CloseHandle(info.hThread);
            // The program's exit ends it too, should nothing else.
            start.Track(process);
        }
    } else {
        // The program is ending.
        error = ERROR_ACCESS_DENIED;
    }
    // The child's ends belong to the child alone: its end of output is seen
    // once it is gone.
    Close(inputRead);
    Close(outputWrite);
    Close(errorWrite);
    if (!started) {
        Finish(0);
        SetLastError(error);
    }
    return started;
}

// Sends pieces of at most 64 KiB: 150000 bytes go as 65536, 65536 and 18928. A failure can come
// after some pieces were already taken.
bool ServerProcess::Write(const std::string& bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        DWORD written = 0;
        const DWORD size = static_cast<DWORD>(bytes.size() - done < 0x10000 ? bytes.size() - done : 0x10000);
        if (input == nullptr || !WriteFile(input, bytes.data() + done, size, &written, nullptr) || written == 0)
            return false;
        done += written;
    }
    return true;
}

// Loops until the pipe is empty, asking only for what is waiting so that ReadFile does not block.
// False can come with bytes newly appended, so the caller should use them before giving up.
bool ServerProcess::ReadAvailable(std::string& bytes)
{
    if (output == nullptr)
        return false;
    for (;;) {
        DWORD waiting = 0;
        if (!PeekNamedPipe(output, nullptr, 0, nullptr, &waiting, nullptr))
            return false;
        // Once the server is gone, all it wrote was in the pipe already.
        if (waiting == 0)
            return !Ended();
        const size_t kept = bytes.size();
        bytes.resize(kept + waiting);
        DWORD read = 0;
        if (!ReadFile(output, bytes.data() + kept, waiting, &read, nullptr)) {
            bytes.resize(kept);
            return false;
        }
        // Trims the string to what was really read.
        bytes.resize(kept + read);
        if (read == 0)
            return false;
    }
}

// Keeps the error pipe from filling up, which would block the child in its next write. 10000
// waiting bytes go as 4096, 4096 and 1808.
void ServerProcess::DropErrors()
{
    if (errors == nullptr)
        return;
    char scratch[4096];
    DWORD waiting = 0;
    while (PeekNamedPipe(errors, nullptr, 0, nullptr, &waiting, nullptr) && waiting > 0) {
        DWORD read = 0;
        if (!ReadFile(errors, scratch, waiting < sizeof scratch ? waiting : sizeof scratch, &read, nullptr) ||
            read == 0)
            return;
    }
}

// Also true before a start and after Finish, when there is no process.
bool ServerProcess::Ended()
{
    return process == nullptr || WaitForSingleObject(process, 0) == WAIT_OBJECT_0;
}

// Gives 0xFFFFFFFF without a process, so ask before Finish; a child still running gives
// STILL_ACTIVE.
DWORD ServerProcess::ExitCode()
{
    DWORD code = static_cast<DWORD>(-1);
    if (process != nullptr)
        GetExitCodeProcess(process, &code);
    return code;
}

void ServerProcess::Finish(DWORD milliseconds)
{
    // Its input closed, a server that was asked to exit does.
    Close(input);
    if (process != nullptr) {
        if (WaitForSingleObject(process, milliseconds) != WAIT_OBJECT_0) {
            TerminateProcess(process, 1);
            // TerminateProcess returns before the process is gone, so its end is awaited, for two
            // seconds at most.
            WaitForSingleObject(process, 2000);
        }
        // Must come before Close, while the handle is still valid.
        UntrackTool(process);
    }
    Close(process);
    Close(output);
    Close(errors);
    processId = 0;
}

// The plain name wins in the tool folder, the versioned paths in the system's list. An empty
// folder skips straight to that list.
QString FindClangd(const QString& toolFolder)
{
    static const wchar_t* const names[] = {L"clangd", L"clangd-14"};
    if (toolFolder.GetLength() > 0) {
        for (const wchar_t* name : names) {
            QString path = toolFolder;
            if (path.GetLastChar() != PATH_SEP)
                path += PATH_SEP;
            path += name;
            if (Exists(path))
                return path;
        }
    }
    // Where the system's package puts it.
    static const wchar_t* const system[] = {L"/usr/lib/llvm-14/bin/clangd", L"/usr/bin/clangd-14", L"/usr/bin/clangd"};
    for (const wchar_t* path : system)
        if (Exists(path))
            return QString(path);
    return QString();
}

} // namespace tools::lsp
