#include "tools/DebugSession.h"

#include "tools/BuildLog.h"
#include "tools/CommandText.h"
#include "tools/ProcessRunner.h"

#include <atomic>

using quarn::core::QString;

namespace tools {

bool DebugSession(const QString& lldbPath, const QString& exePath, const QString& folder)
{
    QString target;
    if (!DebuggerPathText(exePath, target)) {
        LogLine(QString(L"Refused: a character of this path would change the debugger's command: ") + exePath);
        return false;
    }

    // The program starts in the debugger's current folder.
    ChildProcess debugger = StartInteractive(lldbPath, folder);
    SendLine(debugger, L"settings set prompt >");
    SendLine(debugger, L"settings set target.x86-disassembly-flavor intel");
    SendLine(debugger, QString(L"file ") + target);
    SendLine(debugger, L"run");
    // The program runs under the debugger for five seconds; what it printed
    // shows with the next line.
    Sleep(5000);
    SendLine(debugger, L"quit");
    EndInteractive(debugger);
    return true;
}

namespace {

std::atomic<DebugStarter> theStarter{nullptr};

} // namespace

DebugStarter SetDebugStarter(DebugStarter starter)
{
    return theStarter.exchange(starter);
}

bool DebugProgram(const QString& lldbPath, const QString& exePath, const QString& folder)
{
    LogLine(QString(L"Debug: ") + exePath);
    if (DebugStarter starter = theStarter.load())
        return starter(lldbPath, exePath, folder);
    return DebugSession(lldbPath, exePath, folder);
}

} // namespace tools
