// Outside tools run as hidden child processes on the calling thread; what
// they write to standard output and standard error reaches the build log
// while they run.
#pragma once

#include "core/QString.h"
#include "tools/ActiveTools.h"
#include "tools/ILogger.h"
#include "tools/ToolOutput.h"

namespace tools {

// A child kept alive to be fed lines (the debugger).
struct ChildProcess {
    HANDLE process = nullptr;
    HANDLE thread = nullptr;
    DWORD processId = 0;
    DWORD threadId = 0;
    HANDLE outputRead = nullptr;
    HANDLE outputWrite = nullptr;
    HANDLE inputRead = nullptr;
    HANDLE inputWrite = nullptr;
    // Output read but not shown yet: a line not ended yet.
    ToolOutput output;
};

// Runs the tool to its end and answers its exit code; -1 when it could not
// be started, with a line saying which program and why. Its output goes to
// the build log as it comes, or to the capture when one is given. The tool
// belongs to the group (when given) while it runs, so that ending the
// group ends it. An environment block ("NAME=value" texts, each ended by a
// zero, the block by one more) replaces the IDE's own for the tool.
int RunTool(const quarn::core::QString& applicationPath, const quarn::core::QString& arguments,
            ILogger* capture = nullptr, ToolGroup* group = nullptr, const wchar_t* environment = nullptr);

// Starts the program with its output and error going to one pipe and its
// input coming from another, in the folder when one is given (the IDE's
// own current folder is never changed). When it cannot be started, the
// pipes still exist: lines go nowhere and nothing comes back. environment:
// a wide environment block for the program, or null for this program's.
ChildProcess StartInteractive(const quarn::core::QString& applicationPath,
                              const quarn::core::QString& folder = quarn::core::QString(),
                              const WCHAR* environment = nullptr);

// Starts a program that opens a window of its own (a terminal, a console)
// in the folder, with the creation flags, and waits for it to end. False,
// with GetLastError saying why, when it could not be started; otherwise its
// exit code is given, -1 when the IDE's exit ended it (or kept it from
// starting) with the tools.
bool RunInWindow(const quarn::core::QString& applicationPath, const quarn::core::QString& commandLine,
                 DWORD flags, const quarn::core::QString& folder, DWORD& exitCode);

// Writes the text and a line feed, as UTF-8, to the child's input, waits
// 50 ms and shows what the child has written so far.
void SendLine(ChildProcess& child, const quarn::core::QString& text);

// Shows the output still held back, ends the child and closes every handle
// of the session.
void EndInteractive(ChildProcess& child);

// The system's text for the error number, without the line break it ends
// with, to follow a message in the build log.
quarn::core::QString SystemErrorText(DWORD error);

// Shows everything written to the pipe so far, cut into chunks at line ends
// (see ToolOutput), each logged as one line.
void DrainOutput(HANDLE readEnd);
// The same, keeping a line not yet ended in the output for next time.
void DrainOutput(HANDLE readEnd, ToolOutput& output);

} // namespace tools
