// Reads the values of a whole file through its loading archive, and refuses
// what only a damaged file holds: a string that runs past the end of the
// file (the archive alone would fill it up with zeros), a string of an odd
// byte count, and a count of entries that the rest of the file cannot hold.
// All throw the archive's own "load error!".
#pragma once

#include "core/QString.h"
#include "files/QArchive.h"

#include <cstdint>

namespace tools {

class ArchiveReader {
public:
    explicit ArchiveReader(quarn::core::QArchive& archive);

    ArchiveReader& ReadInt32(int& value);
    ArchiveReader& ReadBool(bool& value);
    // value is changed only when the whole string was in the file.
    ArchiveReader& ReadString(quarn::core::QString& value);
    // A count of strings to follow: negative, or more than the rest of the
    // file has room for (each takes at least its 4-byte length), is refused.
    int ReadCount();

private:
    void Consumed(int64_t bytes);

    quarn::core::QArchive& archive;
    int64_t fileSize;
    int64_t consumed;
};

} // namespace tools
