/*
 * Reads a file to its end as raw bytes and decodes them from UTF-8 in one go.
 */
#include "tools/TextFile.h"

#include "core/QBuffer.h"
#include "files/QFile.h"

using quarn::core::QBuffer;
using quarn::core::QString;
using quarn::files::QFile;

namespace tools {

bool ReadTextFile(const QString& path, QString& text)
{
    QFile file;
    if (!file.Open(path, 0))
        return false;
    QBuffer bytes;
    unsigned char chunk[16384];
    for (;;) {
        const DWORD read = file.Read(chunk, sizeof chunk);
        if (read == 0)
            break;
        for (DWORD i = 0; i < read; ++i)
            bytes.Add(chunk[i]);
    }
    // Decoding waits for all bytes because a character may straddle two chunks. An empty file is
    // handled apart, as it has no first byte to point at.
    text = bytes.GetCount() == 0 ? QString(L"")
                                 : QString(reinterpret_cast<const char*>(&bytes[0]),
                                           static_cast<int>(bytes.GetCount()), CP_UTF8);
    return true;
}

} // namespace tools
