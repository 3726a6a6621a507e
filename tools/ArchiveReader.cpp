#include "tools/ArchiveReader.h"

#include "core/QError.h"
#include "files/QFile.h"

namespace tools {

using quarn::core::QError;
using quarn::core::QString;

namespace {

[[noreturn]] void ThrowLoadError()
{
    throw QError(L"load error!", 0);
}

} // namespace

ArchiveReader::ArchiveReader(quarn::core::QArchive& archive)
    : archive(archive), fileSize(INT64_MAX), consumed(0)
{
    LARGE_INTEGER size;
    if (archive.file != nullptr && GetFileSizeEx(archive.file->handle, &size))
        fileSize = size.QuadPart;
}

void ArchiveReader::Consumed(int64_t bytes)
{
    consumed += bytes;
    if (consumed > fileSize)
        ThrowLoadError();
}

ArchiveReader& ArchiveReader::ReadInt32(int& value)
{
    archive.ReadInt32(value);
    Consumed(4);
    return *this;
}

ArchiveReader& ArchiveReader::ReadBool(bool& value)
{
    archive.ReadBool(value);
    Consumed(1);
    return *this;
}

ArchiveReader& ArchiveReader::ReadString(QString& value)
{
    // A writer never stores an odd byte count: the archive would drop the
    // last byte, and a file cut by just that byte would pass for whole.
    const int count = archive.PeekInt32();
    if (count < 0 || count % 2 != 0 || 4 + static_cast<int64_t>(count) > fileSize - consumed)
        ThrowLoadError();
    QString text;
    archive.ReadString(text);
    Consumed(4 + static_cast<int64_t>(count));
    value = text;
    return *this;
}

int ArchiveReader::ReadCount()
{
    int count = 0;
    ReadInt32(count);
    if (count < 0 || static_cast<int64_t>(count) * 4 > fileSize - consumed)
        ThrowLoadError();
    return count;
}

} // namespace tools
