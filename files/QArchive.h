// A buffered binary reader and writer over an open QFile. Values follow one
// another with no header or padding:
//   int32  4 bytes, little-endian
//   bool   1 byte, 1 or 0 when written; any non-zero byte reads as true
//   string 4-byte little-endian byte count (2 per code unit), then the code
//          units as UTF-16 little-endian, no terminator
// Reading past the end of the data throws QError "load error!".
#pragma once

#include "core/QString.h"
#include "files/QFile.h"

namespace quarn::core {

class QArchive {
public:
    // storing: 1 writes, 0 reads. buffer: the caller's area of bufferSize
    // bytes, or null for one of the archive's own.
    QArchive(files::QFile& file, int storing, int bufferSize, void* buffer = nullptr);
    QArchive(const QArchive&) = delete;
    QArchive& operator=(const QArchive&) = delete;
    ~QArchive();

    bool IsStoring() const;

    QArchive& WriteInt32(int value);
    QArchive& WriteBool(bool value);
    QArchive& WriteString(const QString& value);

    QArchive& ReadInt32(int& value);
    QArchive& ReadBool(bool& value);
    QArchive& ReadString(QString& value);
    // The int32 that comes next, left to be read: a string's byte count,
    // for a reader that checks it first. Throws like ReadInt32.
    int PeekInt32();

    // A storing archive writes out what is buffered. The file stays open.
    void Close();

    // True once the file accepted fewer bytes than a write gave it; the
    // archive itself carries on regardless.
    bool WriteFailed() const { return shortWrite; }

    files::QFile* file;
    int storing;
    bool externalBuffer;
    int bufferSize;
    unsigned char* cur;
    unsigned char* end;
    unsigned char* buffer;
    bool shortWrite;

private:
    void Flush();
    void Fill(int shortfall);
    void Put(const void* bytes, int n);
    void Take(void* bytes, int n);
    void WriteToFile(const void* bytes, DWORD n);
};

} // namespace quarn::core
