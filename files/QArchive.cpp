/*
 * Moves integers, flags and strings between memory and a file through one buffer. When storing,
 * the bytes from buffer to cur wait for the file and those from cur to end are free; when loading,
 * cur to end is what has been read but not yet used. Small values pass through Put and Take, which
 * call Flush and Fill when the buffer runs out, while long strings go past it. A storing archive
 * needs Close before it is destroyed, because the destructor writes nothing.
 */
#include "files/QArchive.h"

#include "core/QError.h"

#include <cstring>
#include <memory>

namespace quarn::core {

namespace {

void ThrowLoadError()
{
    throw QError(L"load error!", 0);
}

} // namespace

QArchive::QArchive(files::QFile& file, int storing, int bufferSize, void* buffer)
    : file(&file),
      storing(storing),
      externalBuffer(buffer != nullptr),
      bufferSize(bufferSize < 0 ? 0 : bufferSize),
      cur(nullptr),
      end(nullptr),
      buffer(static_cast<unsigned char*>(buffer)),
      shortWrite(false)
{
    if (!externalBuffer)
        this->buffer = new unsigned char[static_cast<size_t>(this->bufferSize)];
    end = this->buffer + this->bufferSize;
    // A loading archive starts with nothing unread, so the first read goes to Fill.
    cur = storing ? this->buffer : end;
}

QArchive::~QArchive()
{
    // An archive that was never closed still lets go of its own buffer.
    if (!externalBuffer)
        delete[] buffer;
}

bool QArchive::IsStoring() const
{
    return storing != 0;
}

// ---- storing ----

void QArchive::WriteToFile(const void* bytes, DWORD n)
{
    if (file->Write(bytes, n) != n)
        shortWrite = true;
}

void QArchive::Flush()
{
    if (cur > buffer)
        WriteToFile(buffer, static_cast<DWORD>(cur - buffer));
    cur = buffer;
}

void QArchive::Put(const void* bytes, int n)
{
    // Flushing before the copy keeps a value in one piece: 4 bytes with 3 free go to the start of
    // the emptied buffer.
    if (end - cur < n)
        Flush();
    if (end - cur < n) {
        // A buffer smaller than the value: straight to the file.
        WriteToFile(bytes, static_cast<DWORD>(n));
        return;
    }
    std::memcpy(cur, bytes, static_cast<size_t>(n));
    cur += n;
}

QArchive& QArchive::WriteInt32(int value)
{
    const auto v = static_cast<uint32_t>(value);
    // Low byte first, whatever the machine's own order: 0x01020304 is stored as 04 03 02 01.
    const unsigned char bytes[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                                    static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
    Put(bytes, 4);
    return *this;
}

QArchive& QArchive::WriteBool(bool value)
{
    const unsigned char byte = value ? 1 : 0;
    Put(&byte, 1);
    return *this;
}

QArchive& QArchive::WriteString(const QString& value)
{
    const int units = value.GetLength();
    const uint32_t count = static_cast<uint32_t>(units) * 2;
    WriteInt32(static_cast<int>(count));
    if (count == 0)
        return *this;
    // Code units are stored as two little-endian bytes each.
    const wchar_t* text = value;
    uint32_t done = 0;
    // Copies single bytes, not whole units, so the buffer's end may fall in the middle of a unit;
    // an even index takes the low byte, an odd one the high byte.
    while (done < count && cur < end) {
        const auto unit = static_cast<uint16_t>(text[done / 2]);
        *cur++ = static_cast<unsigned char>(done % 2 == 0 ? unit : unit >> 8);
        ++done;
    }
    if (done < count) {
        // The rest goes to the file in one write, past the buffer.
        Flush();
        // Five units make 10 bytes; with 3 free in the buffer, done is 3 and rest is 7, and the
        // first byte here is the high half of text[1]. The flush above has to come first, or the
        // tail would land in the file ahead of the string's beginning.
        const uint32_t rest = count - done;
        std::unique_ptr<unsigned char[]> bytes(new unsigned char[rest]);
        for (uint32_t i = 0; i < rest; ++i) {
            const uint32_t k = done + i;
            const auto unit = static_cast<uint16_t>(text[k / 2]);
            bytes[i] = static_cast<unsigned char>(k % 2 == 0 ? unit : unit >> 8);
        }
        WriteToFile(bytes.get(), rest);
    }
    return *this;
}

// ---- loading ----

void QArchive::Fill(int shortfall)
{
    const int kept = static_cast<int>(end - cur);
    if (cur > buffer) {
        // The unread bytes move to the front so that the value ends up contiguous; source and
        // target may overlap, which memcpy does not allow.
        std::memmove(buffer, cur, static_cast<size_t>(kept));
        int read = 0;
        DWORD last = 0;
        do {
            last = file->Read(buffer + kept + read, static_cast<DWORD>(bufferSize - kept - read));
            read += static_cast<int>(last);
        } while (last > 0 && kept + read < bufferSize && kept + read < shortfall);
        cur = buffer;
        end = buffer + kept + read;
    }
    // The caller needs the kept bytes and the shortfall together: an int32 with 2 bytes left asks
    // for 2 more and fails unless 4 are there.
    if (end - cur < kept + shortfall)
        ThrowLoadError();
}

void QArchive::Take(void* bytes, int n)
{
    const int left = static_cast<int>(end - cur);
    if (left < n)
        Fill(n - left);
    std::memcpy(bytes, cur, static_cast<size_t>(n));
    cur += n;
}

QArchive& QArchive::ReadInt32(int& value)
{
    // The peek throws before cur or value changes, so a failed read leaves both the position and
    // the caller's variable alone.
    value = PeekInt32();
    cur += 4;
    return *this;
}

int QArchive::PeekInt32()
{
    const int left = static_cast<int>(end - cur);
    if (left < 4)
        Fill(4 - left);
    // Widened to unsigned first, as a top byte of 0x80 or more would not fit a signed int when
    // shifted by 24.
    return static_cast<int>(static_cast<uint32_t>(cur[0]) | static_cast<uint32_t>(cur[1]) << 8
                            | static_cast<uint32_t>(cur[2]) << 16 | static_cast<uint32_t>(cur[3]) << 24);
}

QArchive& QArchive::ReadBool(bool& value)
{
    unsigned char byte;
    Take(&byte, 1);
    value = byte != 0;
    return *this;
}

QArchive& QArchive::ReadString(QString& value)
{
    int signedCount = 0;
    ReadInt32(signedCount);
    // A damaged file: a negative count, or one larger than the whole file,
    // is refused before anything is allocated.
    if (signedCount < 0)
        ThrowLoadError();
    LARGE_INTEGER size;
    if (GetFileSizeEx(file->handle, &size) && signedCount > size.QuadPart)
        ThrowLoadError();
    const uint32_t count = static_cast<uint32_t>(signedCount);
    // An odd count loses its last byte: 5 gives 2 units, though all 5 bytes are consumed.
    const int units = static_cast<int>(count / 2);
    wchar_t* text = value.GetBuffer(units);
    if (count == 0)
        return *this;

    // Bytes missing at the end of the file stay zero.
    std::unique_ptr<unsigned char[]> bytes(new unsigned char[count]());
    const uint32_t left = static_cast<uint32_t>(end - cur);
    const uint32_t buffered = left < count ? left : count;
    std::memcpy(bytes.get(), cur, buffered);
    cur += buffered;
    // Reached only when the buffer is used up, so the file position is exactly where the string
    // goes on.
    if (buffered < count)
        file->Read(bytes.get() + buffered, count - buffered);
    for (int i = 0; i < units; ++i)
        text[i] = static_cast<wchar_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
    return *this;
}

void QArchive::Close()
{
    if (storing)
        Flush();
    if (!externalBuffer)
        delete[] buffer;
    // A null buffer makes the destructor's delete[] do nothing after a Close.
    buffer = nullptr;
    cur = nullptr;
    end = nullptr;
    file = nullptr;
}

} // namespace quarn::core
