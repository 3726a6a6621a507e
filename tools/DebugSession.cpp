/*
 * Drives a debugger by sending it command lines in a fixed order, with a pause between run and
 * quit. DebugProgram wraps the session with a log line and a change of folder.
 */
#include "tools/DebugSession.h"

#include "tools/BuildLog.h"
#include "tools/CommandText.h"
#include "tools/FolderSwitch.h"
#include "tools/ProcessRunner.h"

using quarn::core::QString;

namespace tools {

bool DebugSession(const QString& lldbPath, const QString& exePath)
{
    QString target;
    // Converted before the debugger starts, so a refusal leaves no child process to end.
    if (!DebuggerPathText(exePath, target)) {
        LogLine(QString(L"Refused: a character of this path would change the debugger's command: ") + exePath);
        return false;
    }

    ChildProcess debugger = StartInteractive(lldbPath);
    SendLine(debugger, L"settings set prompt >");
    SendLine(debugger, L"settings set target.x86-disassembly-flavor intel");
    // The program has to be loaded before run can start it.
    SendLine(debugger, QString(L"file ") + target);
    SendLine(debugger, L"run");
    // The program runs under the debugger for five seconds; what it printed
    // shows with the next line.
    Sleep(5000);
    SendLine(debugger, L"quit");
    EndInteractive(debugger);
    return true;
}

bool DebugProgram(const QString& lldbPath, const QString& exePath, const QString& folder)
{
    LogLine(QString(L"Debug: ") + exePath);
    // A named local lives until the session returns; a temporary would be destroyed before the
    // call.
    FolderSwitch current(folder);
    return DebugSession(lldbPath, exePath);
}

} // namespace tools
