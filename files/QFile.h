// The owner of one system file handle, opened with an open-flags word:
//   access (flags & 3): 0 read, 1 write, 2 read and write, 3 none
//   0x4 adds DELETE access
//   sharing (flags & 0x70): 0x00 share reading (when reading or writing),
//     0x20 share reading, 0x40 share reading and writing, others none
//   0x1000 adds write access and creates the file anew
//   0x2000 opens or creates the file (wins over 0x1000)
//   neither: the file must exist
//   0x10000 no buffering, 0x20000 write through, 0x40000 random access,
//   0x80000 sequential scan, 0x1000000 delete on close
#pragma once

#include <win32.h>

namespace quarn::files {

class QFile {
public:
    QFile();
    // Throws a QError with the system's text for the error when the file
    // cannot be opened.
    QFile(const wchar_t* path, int flags);
    QFile(const QFile&) = delete;
    QFile& operator=(const QFile&) = delete;
    virtual ~QFile();

    // A drive-letter or UNC path that cannot be opened is tried once more in
    // its long form. Opening an open file forgets the old handle. A file
    // that is created takes its attributes from templateFile when given.
    bool Open(const wchar_t* path, int flags, HANDLE templateFile = nullptr);
    // False when no file was open or the system refused.
    bool Close();
    // One ReadFile; 0 when nothing could be read.
    DWORD Read(void* buffer, DWORD count);
    // One WriteFile; 0 when nothing could be written.
    DWORD Write(const void* buffer, DWORD count);
    bool GetLastWriteTime(FILETIME& time);

    // Null when no file is open.
    HANDLE handle;
};

} // namespace quarn::files
