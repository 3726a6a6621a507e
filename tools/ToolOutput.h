// Turns what a tool writes into the build log's chunks: at most 4095 bytes
// each, every chunk logged as one line. Bytes are gathered until a chunk is
// full or has waited 100 ms, so a tool that writes a message in many small
// pieces still shows it as one chunk, while a tool that writes fast is read
// as fast as it writes. A UTF-8 character cut by a chunk's end is carried
// over to the next chunk, so it is never shown in two garbled halves.
#pragma once

#include "core/QString.h"
#include "tools/ILogger.h"

namespace tools {

class ToolOutput {
public:
    // Chunks go to the build log, or, with a capture, to the capture's
    // Write, each followed by a line feed, as LogLine would write them.
    explicit ToolOutput(ILogger* capture = nullptr);

    static const DWORD ChunkSize = 4095;
    // Bytes taken from the pipe at a time, a whole pipe's worth, then cut
    // into chunks: a fast tool costs one read per pipeful, not per chunk.
    static const DWORD ReadSize = 65536;
    // How long gathered bytes may wait before they are shown.
    static const DWORD ChunkDelay = 100;

    // Reads everything the pipe holds now, showing each chunk that fills;
    // answers how many bytes were read.
    DWORD ReadAvailable(HANDLE readEnd);
    // Shows the gathered bytes once they have waited ChunkDelay.
    void ShowIfDue();
    // Milliseconds until ShowIfDue would show something; ChunkDelay when
    // nothing is gathered.
    DWORD TimeUntilDue() const;
    // Shows the gathered bytes; an unfinished character waits for the rest.
    void Show();
    // Shows everything, an unfinished character too: the tool has ended.
    void Finish();

private:
    // Adds the bytes to the chunk being gathered, showing each that fills.
    void Gather(const char* data, DWORD count);
    void ShowBytes(DWORD count);

    ILogger* capture_;
    char bytes_[ChunkSize];
    DWORD used_;
    ULONGLONG firstByteTick_;
};

// How many of the bytes form whole UTF-8 characters: all of them, less an
// unfinished multi-byte character at the end.
DWORD CompleteUtf8Length(const char* bytes, DWORD count);

} // namespace tools
