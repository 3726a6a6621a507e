/*
 * Opens a terminal that runs a fixed shell script around the command to debug. The script runs its
 * arguments, prints the exit code and waits for a key, so the terminal outlives the program. The
 * process handle goes to the caller, who must untrack and close it.
 */
#include "tools/debug/DebuggeeTerminal.h"

#include "tools/ActiveTools.h"
#include "tools/CommandText.h"
#include "tools/FindOnPath.h"
#include "tools/ProcessRunner.h"
#include "tools/debug/DebugAdapter.h"

using quarn::core::QString;

namespace tools {

namespace {

// The command reaches the shell only as its arguments, never as script.
const wchar_t DebuggeeScript[] =
    L"\"$@\"; s=$?; "
    L"printf '\\n%s\\n' \"Process ended with exit code $s.\"; "
    L"printf '%s' 'Press any key to continue . . . '; "
    L"t=$(stty -g 2>/dev/null); stty -icanon -echo min 1 2>/dev/null; "
    L"dd bs=1 count=1 >/dev/null 2>&1; "
    L"[ -n \"$t\" ] && stty \"$t\" 2>/dev/null; echo";

} // namespace

HANDLE StartInTerminal(const std::vector<QString>& command, const QString& folder, QString& error)
{
    QString terminal;
    // The system's chosen terminal is preferred, and xterm is the fallback.
    if (!FindOnPath(L"x-terminal-emulator", terminal) && !FindOnPath(L"xterm", terminal)) {
        error = L"No terminal found: x-terminal-emulator or xterm is needed to debug the program.";
        return nullptr;
    }
    // The "sh" after the script becomes $0, so the command's words start at $1 and "$@" gives
    // exactly those: with "prog" and "a b" the shell runs prog with one argument.
    QString commandLine = QuoteArgument(terminal) + L" -e /bin/sh -c " + QuoteArgument(DebuggeeScript) + L" sh";
    for (const QString& argument : command)
        commandLine += QString(L" ") + QuoteArgument(argument);

    // Asked before the process is created, so that no terminal opens while the IDE is closing.
    ToolStart start(nullptr);
    if (!start.Allowed()) {
        error = L"The IDE is closing.";
        return nullptr;
    }
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION info = {};
    if (!CreateProcessW(terminal, Writable(commandLine).data(), nullptr, nullptr, FALSE, 0,
                        nullptr, folder.GetLength() > 0 ? static_cast<const wchar_t*>(folder) : nullptr, &startup,
                        &info)) {
        error = QString(L"Cannot open the terminal ") + terminal + L": " + SystemErrorText(GetLastError());
        return nullptr;
    }
    CloseHandle(info.hThread);
    // The terminal, and the program in it, close when the IDE exits.
    start.Track(info.hProcess);
    return info.hProcess;
}

} // namespace tools
