#include "tools/ProcessRunner.h"

#include "tools/BuildLog.h"
#include "tools/CommandText.h"

#include <cwchar>

using quarn::core::QString;

namespace tools {

namespace {

const DWORD PipeSize = 0x4000;
const DWORD ReadSize = 4095;

void MakePipe(HANDLE& readEnd, HANDLE& writeEnd)
{
    SECURITY_ATTRIBUTES attributes = {};
    attributes.nLength = sizeof(attributes);
    attributes.lpSecurityDescriptor = nullptr;
    attributes.bInheritHandle = TRUE;
    CreatePipe(&readEnd, &writeEnd, &attributes, PipeSize);
}

// The program's own argument: the path as it is, or quoted when a blank
// would split it into several arguments.
QString ProgramArgument(const QString& applicationPath)
{
    if (std::wcspbrk(applicationPath, L" \t") == nullptr)
        return applicationPath;
    return QuoteArgument(applicationPath);
}

bool Start(const QString& applicationPath, const QString& commandLine, HANDLE input, HANDLE output,
           PROCESS_INFORMATION& info)
{
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES | STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_HIDE;
    startup.hStdInput = input;
    startup.hStdOutput = output;
    startup.hStdError = output;

    // CreateProcessW may change the command line it is given.
    QString line;
    wchar_t* writable = line.GetBuffer(commandLine.GetLength());
    std::wmemcpy(writable, commandLine, commandLine.GetLength());
    return CreateProcessW(applicationPath, writable, nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                          &info) != FALSE;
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

void DrainOutput(HANDLE readEnd)
{
    char buffer[ReadSize + 1];
    for (;;) {
        char scratch = 0;
        DWORD available = 0;
        PeekNamedPipe(readEnd, &scratch, 1, nullptr, &available, nullptr);
        DWORD read = 0;
        if (available > 0 && !ReadFile(readEnd, buffer, ReadSize, &read, nullptr))
            read = 0;
        if (read == 0)
            return;
        buffer[read] = 0;
        LogLine(QString(buffer, -1, CP_ACP));
    }
}

int RunTool(const QString& applicationPath, const QString& arguments)
{
    if (!CheckCommandPath(applicationPath))
        return -1;

    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    MakePipe(readEnd, writeEnd);

    const QString commandLine = ProgramArgument(applicationPath) + L" " + arguments;
    PROCESS_INFORMATION info = {};
    if (!Start(applicationPath, commandLine, readEnd, writeEnd, info)) {
        CloseIfOpen(readEnd);
        CloseIfOpen(writeEnd);
        return -1;
    }

    // The last drain comes after the process has ended, so nothing it wrote
    // is lost.
    DWORD wait;
    do {
        wait = WaitForSingleObject(info.hProcess, 100);
        if (wait == WAIT_ABANDONED || wait == WAIT_FAILED)
            break;
        DrainOutput(readEnd);
    } while (wait != WAIT_OBJECT_0);

    DWORD exitCode = static_cast<DWORD>(-1);
    GetExitCodeProcess(info.hProcess, &exitCode);
    CloseIfOpen(readEnd);
    CloseIfOpen(writeEnd);
    CloseIfOpen(info.hThread);
    CloseIfOpen(info.hProcess);
    return static_cast<int>(exitCode);
}

ChildProcess StartInteractive(const QString& applicationPath)
{
    ChildProcess child;
    MakePipe(child.outputRead, child.outputWrite);
    MakePipe(child.inputRead, child.inputWrite);
    if (!CheckCommandPath(applicationPath))
        return child;

    PROCESS_INFORMATION info = {};
    if (Start(applicationPath, ProgramArgument(applicationPath), child.inputRead, child.outputWrite, info)) {
        child.process = info.hProcess;
        child.thread = info.hThread;
        child.processId = info.dwProcessId;
        child.threadId = info.dwThreadId;
    }
    return child;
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
    DrainOutput(child.outputRead);
}

void EndInteractive(ChildProcess& child)
{
    if (child.process != nullptr) {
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
