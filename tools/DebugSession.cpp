/*
 * Runs a built program under the debugger, either in a short scripted session or through an
 * installed starter. DebugProgram is the entry: it logs the program, turns away one built for
 * another platform, then calls the starter or falls back to DebugSession. DebugSession types its
 * commands into a hidden debugger and ends it.
 */
#include "tools/DebugSession.h"

#include "tools/BuildLog.h"
#include "tools/CommandText.h"
#include "tools/DebuggerEnvironment.h"
#include "tools/ProcessRunner.h"
#include "tools/ProgramMachine.h"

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

    // The program starts in the debugger's current folder. The debugger
    // finds its Python module (DebuggerEnvironment.h).
    quarn::core::QArray<WCHAR> environment;
    EnvironmentWithPythonPath(LldbModuleFolder(lldbPath), environment);
    // An empty block has no first element to point at, so null is passed when no module folder was
    // found.
    ChildProcess debugger = StartInteractive(lldbPath, folder,
                                             environment.GetCount() > 0 ? &environment[0] : nullptr);
    SendLine(debugger, L"settings set prompt >");
    SendLine(debugger, L"settings set target.x86-disassembly-flavor intel");
    // Uses the text DebuggerPathText produced, not the raw path, which could alter the command.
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

// Atomic because the builder thread reads it while another thread may install a starter.
std::atomic<DebugStarter> theStarter{nullptr};

} // namespace

DebugStarter SetDebugStarter(DebugStarter starter)
{
    return theStarter.exchange(starter);
}

bool DebugProgram(const QString& lldbPath, const QString& exePath, const QString& folder)
{
    LogLine(QString(L"Debug: ") + exePath);
    // Checked before the starter is looked up, so both kinds of session are covered.
    const QString platform = ForeignPlatformOf(exePath);
    if (platform.GetLength() > 0) {
        LogLine(QString(L"Cannot debug a program for ") + platform +
                L" on this machine; choose this machine's platform to debug.");
        return false;
    }
    if (DebugStarter starter = theStarter.load())
        return starter(lldbPath, exePath, folder);
    return DebugSession(lldbPath, exePath, folder);
}

} // namespace tools
