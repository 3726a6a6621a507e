// Writes a file so that a failure never leaves a truncated file in place of
// a good one: the bytes go to a temporary file beside the target, which
// replaces the target only once every byte was accepted. The new file keeps
// the old one's mode and group (and owner, where the system allows); a link
// is saved through, so the file it points to is replaced and the link
// stays. The temporary file has a short name of its own whatever the
// target's length, goes on every failure, and what a crashed save left of
// it goes with the next save of the same file.
//
// A file that replacing would harm or cannot replace, one with other hard
// links (they would keep the old text) or one in a folder that takes no new
// file, is written in place instead when the caller tells the size: the
// room is reserved first, so a full disk leaves the old file whole.
//
//   SafeFileWriter out(path);
//   if (!out.Open(0x1000)) ...;
//   QArchive ar(out.File(), 1, 4096);  ... ar.Close();
//   if (!out.Commit(!ar.WriteFailed())) ...;
#pragma once

#include "core/QString.h"
#include "files/QFile.h"

namespace tools {

class SafeFileWriter {
public:
    explicit SafeFileWriter(const quarn::core::QString& path);
    SafeFileWriter(const SafeFileWriter&) = delete;
    SafeFileWriter& operator=(const SafeFileWriter&) = delete;
    // Removes the temporary file unless it was committed.
    ~SafeFileWriter();

    // Creates the temporary file with these QFile open flags. False (error
    // set) when it cannot be created, when the target path is empty, or
    // when the target is read-only or is no file (a device, a pipe).
    // size: the number of bytes that will be written, -1 when unknown; with
    // it an existing file is written in place where it cannot be replaced.
    bool Open(int flags, LONGLONG size = -1);
    // The file Commit replaces: the path, or where its links lead. Known
    // once Open succeeded.
    const quarn::core::QString& TargetPath() const { return target; }
    quarn::files::QFile& File() { return file; }
    // complete: every write was accepted in full. Closes the temporary file
    // and moves it over the target; otherwise, or when that fails, removes
    // it and answers false (error set). The target is untouched then.
    // Written in place, the file is cut where the writes ended.
    bool Commit(bool complete);

    // Empty when the file is written in place.
    const quarn::core::QString& TemporaryPath() const { return temporaryPath; }
    bool InPlace() const { return inPlace; }

    // The system error number of the last failure.
    DWORD error;

private:
    // existing: a handle on the file being replaced, or null.
    bool OpenTemporary(int flags, HANDLE existing);
    bool OpenInPlace(int flags, LONGLONG size);
    bool CommitInPlace(bool complete);
    void Discard();

    quarn::core::QString path;
    quarn::core::QString target;
    quarn::core::QString temporaryPath;
    quarn::files::QFile file;
    bool inPlace = false;
    // The size the file had before it was written in place.
    LONGLONG oldSize = 0;
};

} // namespace tools
