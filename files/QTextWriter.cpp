/*
 * Sends bytes straight to the inherited handle, unbuffered and unconverted: the encoding decides
 * the opening mark and nothing about the text that follows.
 */
#include "files/QTextWriter.h"

#include <cstring>

namespace quarn::files {

QTextWriter::QTextWriter(const core::QString& path, int encoding) : encoding(0)
{
    if (!Open(path, 0x1000))
        return;
    // Set after the open succeeded, so a closed writer keeps the initializer's 0.
    this->encoding = encoding;
    static const unsigned char utf8[] = {0xEF, 0xBB, 0xBF};
    static const unsigned char utf16[] = {0xFF, 0xFE};
    static const unsigned char utf32[] = {0xFF, 0xFE, 0x00, 0x00};
    switch (encoding) {
    case 1:
        // Two arguments select QFile::Write, kept visible beside the three-argument overload by
        // the header's using declaration.
        Write(utf8, sizeof utf8);
        break;
    case 2:
        Write(utf16, sizeof utf16);
        break;
    case 4:
        Write(utf32, sizeof utf32);
        break;
    default:
        break;
    }
}

QTextWriter::~QTextWriter()
{
    if (handle != nullptr)
        Close();
}

bool QTextWriter::Write(const char* text, DWORD count, DWORD& written)
{
    written = 0;
    if (handle == nullptr)
        return false;
    return WriteFile(handle, text, count, &written, nullptr) != FALSE;
}

void QTextWriter::WriteLine(const char* text)
{
    DWORD written = 0;
    // The terminating zero is not written.
    Write(text, static_cast<DWORD>(strlen(text)), written);
    Write("\n", 1, written);
}

} // namespace quarn::files
