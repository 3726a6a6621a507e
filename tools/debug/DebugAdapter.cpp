#include "tools/debug/DebugAdapter.h"

#include "files/QPathStr.h"
#include "tools/ActiveTools.h"
#include "tools/CommandText.h"
#include "tools/FindOnPath.h"
#include "tools/ProcessRunner.h"

#include <cwchar>
#include <vector>

using quarn::core::QString;
using quarn::files::QPathStr;

namespace tools {

namespace {

const wchar_t* const AdapterNames[] = {L"lldb-dap", L"lldb-vscode"};

bool IsFile(const QString& path)
{
    const DWORD attributes = GetFileAttributesW(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

QString FolderOf(const QString& path)
{
    const int slash = path.ReverseFind(PATH_SEP);
    return slash < 0 ? QString() : path.Left(slash);
}

// The path with every link resolved, or the path itself.
QString RealPath(const QString& path)
{
    HANDLE file = CreateFileW(path, 0, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return path;
    wchar_t buffer[4096] = {};
    const DWORD length = GetFinalPathNameByHandleW(file, buffer, 4096, 0);
    CloseHandle(file);
    return length > 0 && length < 4096 ? QString(buffer) : path;
}

// The debugger's Python support: lldb looks for it in lib/python3, but
// some distributions install it under lib/python3.N only, and lldb's data
// formatters (std::vector, std::string) then fail. Answers the folder to
// put on PYTHONPATH, or empty when lldb finds its own.
QString PythonFolder(const QString& adapterPath)
{
    const QString root = FolderOf(FolderOf(RealPath(adapterPath)));
    if (root.GetLength() == 0)
        return QString();
    const wchar_t* const module = L"/dist-packages/lldb/embedded_interpreter.py";
    if (IsFile(root + L"/lib/python3" + module))
        return QString();
    WIN32_FIND_DATAW found = {};
    HANDLE search = FindFirstFileW(root + L"/lib/python3.*", &found);
    if (search == INVALID_HANDLE_VALUE)
        return QString();
    QString folder;
    do {
        const QString candidate = root + L"/lib/" + found.cFileName;
        if (IsFile(candidate + module)) {
            folder = candidate + L"/dist-packages";
            break;
        }
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return folder;
}

// This process's environment with PYTHONPATH led by the folder.
std::vector<wchar_t> EnvironmentWith(const QString& pythonFolder)
{
    std::vector<wchar_t> block;
    QString pythonPath = pythonFolder;
    WCHAR* current = GetEnvironmentStringsW();
    for (const WCHAR* entry = current; entry != nullptr && *entry != 0; entry += std::wcslen(entry) + 1) {
        if (std::wcsncmp(entry, L"PYTHONPATH=", 11) == 0) {
            if (entry[11] != 0)
                pythonPath += QString(L":") + (entry + 11);
            continue;
        }
        block.insert(block.end(), entry, entry + std::wcslen(entry) + 1);
    }
    FreeEnvironmentStringsW(current);
    const QString line = QString(L"PYTHONPATH=") + pythonPath;
    const wchar_t* text = line;
    block.insert(block.end(), text, text + line.GetLength() + 1);
    block.push_back(0);
    return block;
}

void CloseIfOpen(HANDLE& handle)
{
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
    Kill();
    Close();
}

bool DebugAdapter::Start(const QString& adapterPath, const QString& folder, QString& error)
{
    SECURITY_ATTRIBUTES inherit = {sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE childInput = nullptr;
    HANDLE childOutput = nullptr;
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
    const QString python = PythonFolder(adapterPath);
    std::vector<wchar_t> environment;
    if (python.GetLength() > 0)
        environment = EnvironmentWith(python);

    ToolStart start(nullptr);
    PROCESS_INFORMATION info = {};
    const BOOL started =
        start.Allowed() &&
        CreateProcessW(adapterPath, Writable(commandLine).data(), nullptr, nullptr, TRUE,
                       environment.empty() ? 0 : CREATE_UNICODE_ENVIRONMENT,
                       environment.empty() ? nullptr : environment.data(),
                       folder.GetLength() > 0 ? static_cast<const wchar_t*>(folder) : nullptr, &startup, &info);
    const DWORD startError = GetLastError();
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
    return process != nullptr && WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
}

void DebugAdapter::Close()
{
    if (process != nullptr)
        UntrackTool(process);
    CloseIfOpen(input);
    CloseIfOpen(output);
    CloseIfOpen(process);
}

} // namespace tools
