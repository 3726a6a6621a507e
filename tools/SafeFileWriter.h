// Writes a file so that a failure never leaves a truncated file in place of
// a good one: the bytes go to a temporary file beside the target, which
// replaces the target only once every byte was accepted.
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
    // when the target is read-only.
    bool Open(int flags);
    quarn::files::QFile& File() { return file; }
    // complete: every write was accepted in full. Closes the temporary file
    // and moves it over the target; otherwise, or when that fails, removes
    // it and answers false (error set). The target is untouched then.
    bool Commit(bool complete);

    const quarn::core::QString& TemporaryPath() const { return temporaryPath; }

    // The system error number of the last failure.
    DWORD error;

private:
    void Discard();

    quarn::core::QString path;
    quarn::core::QString temporaryPath;
    quarn::files::QFile file;
};

} // namespace tools
