// Turns what a tool writes into the build log's chunks, each logged as one
// line. A chunk ends where the tool ended a line: the last line feed in the
// gathered bytes, which the log's own line feed then stands for, so the log
// shows the tool's lines as they were written. Only a line longer than a
// chunk (ChunkSize bytes, not counting its line end) is broken, and never
// inside a UTF-8 character. Bytes are gathered until a chunk is full or has
// waited 100 ms, so a tool that writes a message in many small pieces still
// shows it as one chunk, while a tool that writes fast is read as fast as
// it writes. A line not yet ended waits for its end, for a full chunk or for
// the tool's end.
#pragma once

#include "core/QString.h"
#include "tools/ILogger.h"

namespace tools {

class ToolOutput {
public:
    // Chunks go to the build log, or, with a capture, to the capture's
    // Write, each followed by a line feed, as LogLine would write them.
    explicit ToolOutput(ILogger* capture = nullptr);

    // The most text a chunk shows, line end aside.
    static const DWORD ChunkSize = 4095;
    // Bytes taken from the pipe at a time, a whole pipe's worth, then cut
    // into chunks: a fast tool costs one read per pipeful, not per chunk.
    static const DWORD ReadSize = 65536;
    // How long gathered bytes may wait before they are shown.
    static const DWORD ChunkDelay = 100;

    // Reads everything the pipe holds now, showing each chunk that fills;
    // answers how many bytes were read.
    DWORD ReadAvailable(HANDLE readEnd);
    // Shows the gathered whole lines once they have waited ChunkDelay.
    void ShowIfDue();
    // Milliseconds until ShowIfDue would look again; ChunkDelay when
    // nothing is gathered.
    DWORD TimeUntilDue() const;
    // Shows the gathered whole lines; a line not yet ended waits.
    void Show();
    // Shows everything, an unended line and an unfinished character too:
    // the tool has ended.
    void Finish();

private:
    // Room for a full chunk and its line end, CR LF.
    static const DWORD BufferSize = ChunkSize + 2;

    // Adds the bytes to the chunk being gathered, showing each that fills.
    void Gather(const char* data, DWORD count);
    // Shows a full buffer: its whole lines, or, when it holds a single
    // line, as much of it as a chunk takes.
    void ShowFull();
    // The gathered bytes up to and with the last line feed; 0 when none.
    DWORD WholeLinesLength() const;
    // Logs the first count bytes, less the line feed they end with, and
    // keeps the rest for the next chunk.
    void ShowBytes(DWORD count);

    ILogger* capture_;
    char bytes_[BufferSize];
    DWORD used_;
    ULONGLONG firstByteTick_;
};

// How many of the bytes form whole UTF-8 characters: all of them, less an
// unfinished multi-byte character at the end.
DWORD CompleteUtf8Length(const char* bytes, DWORD count);

} // namespace tools
