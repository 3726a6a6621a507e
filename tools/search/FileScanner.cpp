#include "tools/search/FileScanner.h"

#include "tools/search/Utf8Text.h"

#include <algorithm>
#include <cstring>

using quarn::core::QString;

namespace tools {

namespace {

// One read: large enough that a source file takes one, and a huge file a
// few hundred.
constexpr size_t kBlockBytes = 1 << 20;
// One ReadFile takes at most a DWORD of bytes.
constexpr size_t kMaxReadBytes = 1 << 30;
// A line longer than this is shown around its match only, so that a
// minified file does not flood the log.
constexpr size_t kShownBytes = 300;
constexpr size_t kShownBefore = 100;

bool IsContinuation(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// Characters, not bytes, so that the column is the one the user counts.
long CharacterCount(const char* begin, const char* end)
{
    long count = 0;
    for (const char* at = begin; at < end; ++at)
        count += IsContinuation(*at) ? 0 : 1;
    return count;
}

// The line's text as the result shows it: without its CR, whole when it is
// short, else a window around the match cut at character boundaries. A CR
// inside the line would break the result line in two.
void AppendShownText(const char* line, size_t length, size_t match, std::string& out)
{
    if (length > 0 && line[length - 1] == '\r')
        --length;
    size_t begin = 0;
    size_t end = length;
    if (length > kShownBytes) {
        begin = match > kShownBefore ? match - kShownBefore : 0;
        end = std::min(length, begin + kShownBytes);
        while (begin > 0 && IsContinuation(line[begin]))
            --begin;
        while (end < length && IsContinuation(line[end]))
            --end;
    }
    if (begin > 0)
        out += "...";
    const size_t start = out.size();
    out.append(line + begin, end - begin);
    std::replace(out.begin() + static_cast<std::ptrdiff_t>(start), out.end(), '\r', ' ');
    if (end < length)
        out += "...";
}

void AppendReadError(const std::string& path, DWORD error, std::string& out)
{
    out += "Cannot read ";
    out += path;
    out += ": ";
    out += ErrorTextUtf8(error);
    out += '\n';
}

} // namespace

FileScanner::FileScanner(const TextMatcher& matcher, std::atomic<long long>& shownLeft)
    : matcher_(matcher), shownLeft_(shownLeft), buffer_(kBlockBytes)
{
}

long FileScanner::Scan(const QString& path, std::string& out, const std::atomic<bool>& stop)
{
    const std::string name = ToUtf8(path);
    // CreateFileW never waits for a FIFO's writer; the type says what it
    // opened.
    HANDLE file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        AppendReadError(name, GetLastError(), out);
        return 0;
    }
    LARGE_INTEGER size = {};
    if (GetFileType(file) != FILE_TYPE_DISK || !GetFileSizeEx(file, &size)) {
        CloseHandle(file);
        return 0;
    }

    const size_t start = out.size();
    // Reading stops at the size the file had when opened, which spares the
    // read that would only find the end.
    auto remaining = static_cast<unsigned long long>(size.QuadPart);
    long line = 1;
    long matches = 0;
    size_t kept = 0;
    bool first = true;
    while (!stop.load(std::memory_order_relaxed)) {
        if (kept == buffer_.size())
            buffer_.resize(buffer_.size() * 2);
        const size_t room = buffer_.size() - kept;
        const auto wanted = static_cast<DWORD>(std::min<unsigned long long>(std::min(room, kMaxReadBytes), remaining));
        DWORD got = 0;
        if (wanted > 0 && !ReadFile(file, buffer_.data() + kept, wanted, &got, nullptr)) {
            const DWORD error = GetLastError();
            out.resize(start);
            AppendReadError(name, error, out);
            CloseHandle(file);
            return 0;
        }
        remaining -= got;
        const size_t filled = kept + got;
        const bool atEnd = got == 0 || remaining == 0;
        if (first && memchr(buffer_.data(), 0, filled) != nullptr) {
            out.resize(start);
            CloseHandle(file);
            return 0;
        }
        first = false;

        // Whole lines only; the last partial line waits for the next read.
        size_t whole = filled;
        if (!atEnd) {
            const char* data = buffer_.data();
            const char* last = data + filled;
            while (last > data && last[-1] != '\n')
                --last;
            whole = static_cast<size_t>(last - data);
        }
        if (whole > 0) {
            matches += ScanLines(buffer_.data(), whole, line, name, out);
            memmove(buffer_.data(), buffer_.data() + whole, filled - whole);
        }
        kept = filled - whole;
        if (atEnd)
            break;
    }
    CloseHandle(file);
    return matches;
}

long FileScanner::ScanLines(const char* data, size_t size, long& line, const std::string& path,
                            std::string& out) const
{
    long matches = 0;
    // Lines are counted only as far as the matches need, the rest at once
    // at the end.
    size_t counted = 0;
    size_t lineStart = 0;
    for (size_t at = matcher_.Find(data, size, 0); at < size; at = matcher_.Find(data, size, at + matcher_.Length())) {
        while (const void* feed = memchr(data + counted, '\n', at - counted)) {
            ++line;
            counted = static_cast<size_t>(static_cast<const char*>(feed) - data) + 1;
            lineStart = counted;
        }
        counted = at;
        ++matches;
        if (shownLeft_.fetch_sub(1, std::memory_order_relaxed) <= 0)
            continue;
        const void* feed = memchr(data + at, '\n', size - at);
        const size_t lineEnd = feed != nullptr ? static_cast<size_t>(static_cast<const char*>(feed) - data) : size;

        out += path;
        out += ':';
        out += std::to_string(line);
        out += ':';
        out += std::to_string(CharacterCount(data + lineStart, data + at) + 1);
        out += ": ";
        AppendShownText(data + lineStart, lineEnd - lineStart, at - lineStart, out);
        out += '\n';
    }
    line += static_cast<long>(std::count(data + counted, data + size, '\n'));
    return matches;
}

} // namespace tools
