// The debug adapter as a child process: messages go to its standard input
// and come from its standard output. A crash of the adapter ends only the
// session, never the IDE.
#pragma once

#include "core/QString.h"
#include "tools/debug/DapFrames.h"

#include <string>
#include <vector>

namespace tools {

// The adapter that belongs with the debugger: lldb-dap or lldb-vscode
// beside it, else a versioned one on PATH. False when there is none.
bool FindDebugAdapter(const quarn::core::QString& lldbPath, quarn::core::QString& adapter);

// A copy of the text with its terminator, for CreateProcessW, which may
// write to the command line it is given.
std::vector<wchar_t> Writable(const quarn::core::QString& text);

class DebugAdapter {
public:
    DebugAdapter() = default;
    DebugAdapter(const DebugAdapter&) = delete;
    DebugAdapter& operator=(const DebugAdapter&) = delete;
    ~DebugAdapter();

    // Starts the adapter in the folder. False, with the reason, when it
    // cannot be started.
    bool Start(const quarn::core::QString& adapterPath, const quarn::core::QString& folder,
               quarn::core::QString& error);
    // Writes one message body; false once the adapter has gone.
    bool Send(const std::string& body);
    // Waits for the next message body; false at the end of the stream or
    // when the stream is no longer the protocol.
    bool Receive(std::string& body);
    // Ends the adapter and what it started; the streams close.
    void Kill();
    // True while the adapter's process runs.
    bool Running() const;
    // Closes every handle; the process must have been ended or have ended.
    void Close();

private:
    HANDLE process = nullptr;
    HANDLE input = nullptr;
    HANDLE output = nullptr;
    DapFrameReader reader;
};

} // namespace tools
