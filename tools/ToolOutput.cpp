#include "tools/ToolOutput.h"

#include "tools/BuildLog.h"

#include <cstring>

using quarn::core::QString;

namespace tools {

DWORD CompleteUtf8Length(const char* bytes, DWORD count)
{
    // Look back over at most three continuation bytes for the lead byte.
    DWORD start = count;
    DWORD continuations = 0;
    while (start > 0 && continuations < 3 && (static_cast<unsigned char>(bytes[start - 1]) & 0xC0) == 0x80) {
        --start;
        ++continuations;
    }
    if (start == 0)
        return count;
    const unsigned char lead = static_cast<unsigned char>(bytes[start - 1]);
    DWORD length = 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
        length = 3;
    else if (lead >= 0xF0 && lead <= 0xF4)
        length = 4;
    // Only a valid lead byte still waiting for its continuation is held back;
    // anything else is shown as it is (and decodes as a replacement).
    if (length > 1 && continuations + 1 < length)
        return start - 1;
    return count;
}

ToolOutput::ToolOutput(ILogger* capture) : capture_(capture), used_(0), firstByteTick_(0) {}

DWORD ToolOutput::ReadAvailable(HANDLE readEnd)
{
    char gulp[ReadSize];
    DWORD total = 0;
    for (;;) {
        DWORD available = 0;
        if (!PeekNamedPipe(readEnd, nullptr, 0, nullptr, &available, nullptr) || available == 0)
            return total;
        DWORD read = 0;
        if (!ReadFile(readEnd, gulp, available < ReadSize ? available : ReadSize, &read, nullptr) || read == 0)
            return total;
        total += read;
        Gather(gulp, read);
    }
}

void ToolOutput::Gather(const char* data, DWORD count)
{
    while (count > 0) {
        const DWORD room = BufferSize - used_;
        const DWORD piece = count < room ? count : room;
        if (used_ == 0)
            firstByteTick_ = GetTickCount64();
        std::memcpy(bytes_ + used_, data, piece);
        used_ += piece;
        data += piece;
        count -= piece;
        if (used_ == BufferSize)
            ShowFull();
    }
}

DWORD ToolOutput::WholeLinesLength() const
{
    // One fast look tells whether there is a line feed at all; lines are
    // short, so the last one is then near the end.
    if (std::memchr(bytes_, '\n', used_) == nullptr)
        return 0;
    DWORD end = used_;
    while (bytes_[end - 1] != '\n')
        --end;
    return end;
}

void ToolOutput::ShowFull()
{
    const DWORD lines = WholeLinesLength();
    // A single line longer than a chunk: broken, but never inside a
    // character. The byte after the cut is known and is no line feed, so a
    // CR LF is never cut in two either.
    ShowBytes(lines > 0 ? lines : CompleteUtf8Length(bytes_, ChunkSize));
}

DWORD ToolOutput::TimeUntilDue() const
{
    if (used_ == 0)
        return ChunkDelay;
    const ULONGLONG waited = GetTickCount64() - firstByteTick_;
    return waited >= ChunkDelay ? 0 : static_cast<DWORD>(ChunkDelay - waited);
}

void ToolOutput::ShowIfDue()
{
    if (used_ == 0 || TimeUntilDue() != 0)
        return;
    Show();
    // An unended line left over waits for its end, looked at again later.
    firstByteTick_ = GetTickCount64();
}

void ToolOutput::Show()
{
    const DWORD lines = WholeLinesLength();
    if (lines > 0)
        ShowBytes(lines);
}

void ToolOutput::Finish()
{
    Show();
    // What is left is one unended line.
    if (used_ > ChunkSize)
        ShowBytes(CompleteUtf8Length(bytes_, ChunkSize));
    ShowBytes(used_);
}

void ToolOutput::ShowBytes(DWORD count)
{
    if (count == 0)
        return;
    // The log's line feed stands for the one the chunk ends with. The text
    // ends at the first zero byte, as a C string would. It is decoded once,
    // straight into a buffer with a unit for every byte, which is always
    // room enough.
    const DWORD lineBytes = bytes_[count - 1] == '\n' ? count - 1 : count;
    const void* zero = std::memchr(bytes_, 0, lineBytes);
    const DWORD textBytes =
        zero != nullptr ? static_cast<DWORD>(static_cast<const char*>(zero) - bytes_) : lineBytes;
    WCHAR units[BufferSize];
    const int made =
        textBytes > 0 ? MultiByteToWideChar(CP_ACP, 0, bytes_, static_cast<int>(textBytes), units, BufferSize) : 0;
    const QString chunk(units, made > 0 ? made : 0);
    if (capture_ != nullptr) {
        capture_->Write(chunk);
        capture_->Write(L"\n");
    } else {
        LogLine(chunk);
    }

    used_ -= count;
    std::memmove(bytes_, bytes_ + count, used_);
    if (used_ > 0)
        firstByteTick_ = GetTickCount64();
}

} // namespace tools
