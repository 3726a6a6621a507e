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
    QString text;
    archive.ReadString(text);
    // An odd byte count hides one dropped byte; the code units are what
    // matters.
    Consumed(4 + 2 * static_cast<int64_t>(text.GetLength()));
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
