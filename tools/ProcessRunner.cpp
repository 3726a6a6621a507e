#include "tools/ProcessRunner.h"

#include "core/ErrorText.h"
#include "tools/BuildLog.h"
#include "tools/CommandText.h"
#include "tools/ToolChainProfile.h"

#include <cwchar>

using quarn::core::QString;

namespace tools {

namespace {

const DWORD PipeSize = 0x4000;

// A tool's output pipe holds a megabyte, so that the runner can look at it
// every millisecond or so, instead of waiting on the pipe, without a tool
// ever filling it in between (that would take 1 GB/s).
const DWORD OutputPipeSize = 0x100000;
// Reading this much at once means the tool writes faster than the runner
// looks: it reads on at once.
const DWORD BusyRead = 0x8000;
// How long the runner waits between looks at a quiet pipe, at most; a tool
// that has just written is looked at again after a millisecond.
const DWORD QuietInterval = 8;

void MakePipe(HANDLE& readEnd, HANDLE& writeEnd, DWORD size = PipeSize)
{
    SECURITY_ATTRIBUTES attributes = {};
    attributes.nLength = sizeof(attributes);
    attributes.lpSecurityDescriptor = nullptr;
    attributes.bInheritHandle = TRUE;
    CreatePipe(&readEnd, &writeEnd, &attributes, size);
}

// The program's own argument: the path as it is, or quoted when a blank
// would split it into several arguments or a quote change its meaning.
QString ProgramArgument(const QString& applicationPath)
{
    if (std::wcspbrk(applicationPath, L" \t\"") == nullptr)
        return applicationPath;
    return QuoteArgument(applicationPath);
}

// The folder as CreateProcessW takes it: none for the IDE's own.
const wchar_t* FolderArgument(const QString& folder)
{
    return folder.GetLength() > 0 ? static_cast<const wchar_t*>(folder) : nullptr;
}

// CreateProcessW may change the command line it is given: it gets a copy.
// environment: a wide environment block, or null for this program's own.
bool Create(const QString& applicationPath, const QString& commandLine, BOOL inherit, DWORD flags,
            const QString& folder, STARTUPINFOW& startup, PROCESS_INFORMATION& info,
            const WCHAR* environment = nullptr)
{
    QString line;
    wchar_t* writable = line.GetBuffer(commandLine.GetLength());
    std::wmemcpy(writable, commandLine, commandLine.GetLength());
    if (environment != nullptr)
        flags |= CREATE_UNICODE_ENVIRONMENT;
    return CreateProcessW(applicationPath, writable, nullptr, nullptr, inherit, flags,
                          const_cast<WCHAR*>(environment), FolderArgument(folder), &startup, &info) != FALSE;
}

bool Start(const QString& applicationPath, const QString& commandLine, HANDLE input, HANDLE output,
           const QString& folder, PROCESS_INFORMATION& info, const WCHAR* environment = nullptr)
{
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES | STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_HIDE;
    startup.hStdInput = input;
    startup.hStdOutput = output;
    startup.hStdError = output;
    return Create(applicationPath, commandLine, TRUE, 0, folder, startup, info, environment);
}

void CloseIfOpen(HANDLE& handle)
{
    if (handle != nullptr && handle != INVALID_HANDLE_VALUE)
        CloseHandle(handle);
    handle = nullptr;
}

} // namespace

static_assert(sizeof(SECURITY_ATTRIBUTES) == 24, "pipes are made with a 24-byte SECURITY_ATTRIBUTES");
static_assert(sizeof(STARTUPINFOW) == 104, "children start with a 104-byte STARTUPINFOW");

QString SystemErrorText(DWORD error)
{
    const QString text = quarn::core::GetErrorText(error);
    const wchar_t* units = text;
    int length = text.GetLength();
    while (length > 0 && std::wcschr(L"\r\n ", units[length - 1]) != nullptr)
        --length;
    return text.Left(length);
}

void DrainOutput(HANDLE readEnd, ToolOutput& output)
{
    output.ReadAvailable(readEnd);
    output.Show();
}

void DrainOutput(HANDLE readEnd)
{
    ToolOutput output;
    output.ReadAvailable(readEnd);
    output.Finish();
}

int RunTool(const QString& applicationPath, const QString& arguments, ILogger* capture, ToolGroup* group,
            const wchar_t* environment)
{
    if (!CurrentProfile().checkPath(applicationPath))
        return -1;
    ToolStart start(group);
    if (!start.Allowed())
        return -1;

    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    MakePipe(readEnd, writeEnd, OutputPipeSize);
    // The tool reads an empty input of its own. Given the output pipe's read
    // end instead, it would hold a reader of its own output, so a tool whose
    // IDE died would block for ever once the pipe filled, never seeing that
    // nobody reads.
    HANDLE inputRead = nullptr;
    HANDLE inputWrite = nullptr;
    MakePipe(inputRead, inputWrite);
    CloseIfOpen(inputWrite);

    const QString commandLine = ProgramArgument(applicationPath) + L" " + arguments;
    PROCESS_INFORMATION info = {};
    const bool started = Start(applicationPath, commandLine, inputRead, writeEnd, QString(), info, environment);
    CloseIfOpen(inputRead);
    if (!started) {
        const DWORD error = GetLastError();
        const QString why = QString(L"Cannot start ") + applicationPath + L": " + SystemErrorText(error);
        if (capture != nullptr) {
            capture->Write(why);
            capture->Write(L"\n");
        } else {
            LogLine(why);
        }
        CloseIfOpen(readEnd);
        CloseIfOpen(writeEnd);
        return -1;
    }

    // A group that has been ended (a build past its time) ends its tool at once.
    start.Track(info.hProcess);

    // The runner waits on the tool alone and looks at the pipe between
    // waits: a millisecond after output came, up to QuietInterval while the
    // pipe stays quiet, at once while the tool writes faster than that.
    // Waiting on the pipe itself would wake the runner for every piece a
    // compiler writes, and on Linux a pipe that has been waited on makes
    // each of the tool's writes dearer. Gathered output is shown at the
    // latest after 100 ms. The last read comes after the process has
    // ended, so nothing it wrote is lost.
    ToolOutput output(capture);
    DWORD interval = 1;
    for (;;) {
        const DWORD due = output.TimeUntilDue();
        const DWORD wait = WaitForSingleObject(info.hProcess, interval < due ? interval : due);
        if (wait == WAIT_FAILED)
            break;
        const DWORD read = output.ReadAvailable(readEnd);
        if (wait == WAIT_OBJECT_0)
            break;
        output.ShowIfDue();
        if (read >= BusyRead)
            interval = 0;
        else if (read > 0)
            interval = 1;
        else
            interval = interval == 0 ? 1 : (interval * 2 > QuietInterval ? QuietInterval : interval * 2);
    }
    output.ReadAvailable(readEnd);
    output.Finish();

    DWORD exitCode = static_cast<DWORD>(-1);
    GetExitCodeProcess(info.hProcess, &exitCode);
    UntrackTool(info.hProcess);
    CloseIfOpen(readEnd);
    CloseIfOpen(writeEnd);
    CloseIfOpen(info.hThread);
    CloseIfOpen(info.hProcess);
    return static_cast<int>(exitCode);
}

ChildProcess StartInteractive(const QString& applicationPath, const QString& folder, const WCHAR* environment)
{
    ChildProcess child;
    MakePipe(child.outputRead, child.outputWrite);
    MakePipe(child.inputRead, child.inputWrite);
    if (!CurrentProfile().checkPath(applicationPath))
        return child;
    ToolStart start(nullptr);
    if (!start.Allowed())
        return child;

    PROCESS_INFORMATION info = {};
    if (Start(applicationPath, ProgramArgument(applicationPath), child.inputRead, child.outputWrite, folder,
              info, environment)) {
        child.process = info.hProcess;
        child.thread = info.hThread;
        child.processId = info.dwProcessId;
        child.threadId = info.dwThreadId;
        start.Track(child.process);
    }
    return child;
}

bool RunInWindow(const QString& applicationPath, const QString& commandLine, DWORD flags, const QString& folder,
                 DWORD& exitCode)
{
    exitCode = static_cast<DWORD>(-1);
    ToolStart start(nullptr);
    if (!start.Allowed())
        return true; // the IDE is ending: as if ended at once
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION info = {};
    if (!Create(applicationPath, commandLine, FALSE, flags, folder, startup, info))
        return false;
    // The window closes with the program when the IDE exits.
    if (start.Track(info.hProcess)) {
        WaitForSingleObject(info.hProcess, INFINITE);
        UntrackTool(info.hProcess);
    }
    GetExitCodeProcess(info.hProcess, &exitCode);
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
    return true;
}

void SendLine(ChildProcess& child, const QString& text)
{
    const QString line = text + L"\n";
    const int size = WideCharToMultiByte(CP_UTF8, 0, line, line.GetLength(), nullptr, 0, nullptr, nullptr);
    char* bytes = new char[size > 0 ? size : 1];
    WideCharToMultiByte(CP_UTF8, 0, line, line.GetLength(), bytes, size, nullptr, nullptr);

    if (child.process != nullptr)
        WaitForInputIdle(child.process, 1000);
    DWORD done = 0;
    while (done < static_cast<DWORD>(size)) {
        DWORD written = 0;
        if (!WriteFile(child.inputWrite, bytes + done, size - done, &written, nullptr) || written == 0)
            break;
        done += written;
    }
    delete[] bytes;

    Sleep(50);
    DrainOutput(child.outputRead, child.output);
}

void EndInteractive(ChildProcess& child)
{
    // A last line the child had not ended yet is shown, not dropped.
    child.output.Finish();
    if (child.process != nullptr) {
        UntrackTool(child.process);
        TerminateProcess(child.process, 0);
        DWORD exitCode = 0;
        GetExitCodeProcess(child.process, &exitCode);
    }
    CloseIfOpen(child.outputRead);
    CloseIfOpen(child.outputWrite);
    CloseIfOpen(child.inputRead);
    CloseIfOpen(child.inputWrite);
    CloseIfOpen(child.thread);
    CloseIfOpen(child.process);
}

} // namespace tools
