/*
 * Finds the debug adapter and runs it as a child process with a pipe for each direction. Start
 * opens the pipes and the process, Send frames a body and writes it, and Receive reads until the
 * frame reader yields one. Kill ends the process but keeps the handles; Close releases them and
 * sets them to null, the value the other methods test for. A thread blocked in Receive must be let
 * go by Kill and have returned before Close is called.
 */
#include "tools/debug/DebugAdapter.h"

#include "files/QPathStr.h"
#include "tools/ActiveTools.h"
#include "tools/CommandText.h"
#include "tools/DebuggerEnvironment.h"
#include "tools/FindOnPath.h"
#include "tools/ProcessRunner.h"

#include <cwchar>
#include <vector>

using quarn::core::QString;
using quarn::files::QPathStr;

namespace tools {

namespace {

// In order of preference; lldb-vscode is the older name of lldb-dap.
const wchar_t* const AdapterNames[] = {L"lldb-dap", L"lldb-vscode"};

bool IsFile(const QString& path)
{
    const DWORD attributes = GetFileAttributesW(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

QString FolderOf(const QString& path)
{
    // A bare name has no folder, and FindDebugAdapter then goes straight to the search path.
    const int slash = path.ReverseFind(PATH_SEP);
    return slash < 0 ? QString() : path.Left(slash);
}

// The path with every link resolved, or the path itself.
QString RealPath(const QString& path)
{
    // No access rights are requested, as the handle serves only to ask for the final path.
    HANDLE file = CreateFileW(path, 0, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return path;
    wchar_t buffer[4096] = {};
    const DWORD length = GetFinalPathNameByHandleW(file, buffer, 4096, 0);
    CloseHandle(file);
    // A length of 4096 or more means that the buffer was too small, so the given path is kept.
    return length > 0 && length < 4096 ? QString(buffer) : path;
}


void CloseIfOpen(HANDLE& handle)
{
    // CreatePipe leaves null on failure and CreateFileW gives INVALID_HANDLE_VALUE, so both mean
    // not open. Resetting to null makes a second close do nothing.
    if (handle != nullptr && handle != INVALID_HANDLE_VALUE)
        CloseHandle(handle);
    handle = nullptr;
}

} // namespace

std::vector<wchar_t> Writable(const QString& text)
{
    const wchar_t* units = text;
    return std::vector<wchar_t>(units, units + text.GetLength() + 1);
}

bool FindDebugAdapter(const QString& lldbPath, QString& adapter)
{
    const QString folder = FolderOf(lldbPath);
    for (const wchar_t* name : AdapterNames) {
        if (folder.GetLength() > 0 && IsFile(folder + L"/" + name)) {
            adapter = folder + L"/" + name;
            return true;
        }
    }
    for (const wchar_t* name : AdapterNames) {
        if (FindOnPath(name, adapter))
            return true;
        // The newest version wins, but the name comes first: lldb-dap-14 is taken before a plain
        // lldb-vscode.
        for (int version = 20; version >= 14; --version) {
            QString versioned;
            versioned.Format(L"%s-%d", name, version);
            if (FindOnPath(versioned, adapter))
                return true;
        }
    }
    return false;
}

DebugAdapter::~DebugAdapter()
{
    // Kill needs the process handle that Close gives up, so it must come first.
    Kill();
    Close();
}

bool DebugAdapter::Start(const QString& adapterPath, const QString& folder, QString& error)
{
    SECURITY_ATTRIBUTES inherit = {sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE childInput = nullptr;
    HANDLE childOutput = nullptr;
    // When the second pipe fails the first is already open; its child end is closed here and its
    // other end by Close.
    if (!CreatePipe(&childInput, &input, &inherit, 0) || !CreatePipe(&output, &childOutput, &inherit, 0)) {
        error = SystemErrorText(GetLastError());
        CloseIfOpen(childInput);
        Close();
        return false;
    }
    // What the adapter says on its error stream is not the protocol.
    HANDLE nowhere = CreateFileW(L"/dev/null", GENERIC_WRITE, FILE_SHARE_WRITE, &inherit, OPEN_EXISTING, 0, nullptr);

    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES | STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_HIDE;
    startup.hStdInput = childInput;
    startup.hStdOutput = childOutput;
    startup.hStdError = nowhere;
    // The adapter finds its own helper through its first argument, so that
    // must be its full path.
    const QString commandLine = QuoteArgument(adapterPath);
    // Its Python support (lldb's formatters for std::vector, std::string)
    // is looked for where Debian does not put it.
    quarn::core::QArray<WCHAR> environment;
    // Links are resolved first, since the module folder is worked out from where the adapter
    // really lies.
    EnvironmentWithPythonPath(LldbModuleFolder(RealPath(adapterPath)), environment);

    ToolStart start(nullptr);
    PROCESS_INFORMATION info = {};
    // When the IDE is closing, Allowed answers false and no process is created. An empty
    // environment block becomes null, which passes on the IDE's own environment.
    const BOOL started =
        start.Allowed() &&
        CreateProcessW(adapterPath, Writable(commandLine).data(), nullptr, nullptr, TRUE,
                       environment.GetCount() == 0 ? 0 : CREATE_UNICODE_ENVIRONMENT,
                       environment.GetCount() == 0 ? nullptr : &environment[0],
                       folder.GetLength() > 0 ? static_cast<const wchar_t*>(folder) : nullptr, &startup, &info);
    // Taken at once, because closing handles may overwrite the last error.
    const DWORD startError = GetLastError();
    // The child has its own copies now. If childOutput stayed open here, ReadFile would not see
    // the end of the stream when the adapter exits.
    CloseIfOpen(childInput);
    CloseIfOpen(childOutput);
    CloseIfOpen(nowhere);
    if (!started) {
        error = start.Allowed() ? SystemErrorText(startError) : QString(L"The IDE is closing.");
        Close();
        return false;
    }
    CloseHandle(info.hThread);
    process = info.hProcess;
    // The adapter is ended with the other tools when the IDE exits.
    start.Track(process);
    return true;
}

bool DebugAdapter::Send(const std::string& body)
{
    const std::string framed = FrameDapMessage(body);
    size_t done = 0;
    // A write may take only part of the message, so the rest is tried again; a write of nothing
    // counts as failure, or the loop could spin forever.
    while (done < framed.size()) {
        DWORD written = 0;
        if (input == nullptr ||
            !WriteFile(input, framed.data() + done, static_cast<DWORD>(framed.size() - done), &written, nullptr) ||
            written == 0)
            return false;
        done += written;
    }
    return true;
}

bool DebugAdapter::Receive(std::string& body)
{
    char buffer[65536];
    // One read may bring part of a body or several, so bodies already buffered are handed out
    // before the next blocking read.
    while (!reader.Next(body)) {
        if (reader.Broken() || output == nullptr)
            return false;
        DWORD read = 0;
        if (!ReadFile(output, buffer, sizeof(buffer), &read, nullptr) || read == 0)
            return false;
        reader.Feed(buffer, read);
    }
    return true;
}

void DebugAdapter::Kill()
{
    if (process != nullptr && Running()) {
        UntrackTool(process);
        TerminateProcess(process, 0);
    }
}

bool DebugAdapter::Running() const
{
    // A wait of zero only polls: a timeout means that the process has not ended.
    return process != nullptr && WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
}

void DebugAdapter::Close()
{
    // Untracked while the handle is still open and names this process.
    if (process != nullptr)
        UntrackTool(process);
    CloseIfOpen(input);
    CloseIfOpen(output);
    CloseIfOpen(process);
}

} // namespace tools
