// A file written as 8-bit text, started with the byte-order mark of its
// encoding: 1 UTF-8 (EF BB BF), 2 UTF-16 LE (FF FE), 4 UTF-32 LE
// (FF FE 00 00); 0, 3 and any other value write no mark.
#pragma once

#include "core/QString.h"
#include "files/QFile.h"

namespace quarn::files {

class QTextWriter : public QFile {
public:
    // Creates or empties the file (flags 0x1000) and writes the mark. A file
    // that cannot be opened leaves the writer closed; writes then do nothing.
    QTextWriter(const core::QString& path, int encoding);
    virtual ~QTextWriter();

    using QFile::Write;
    // One WriteFile of exactly those bytes.
    bool Write(const char* text, DWORD count, DWORD& written);
    // The text's bytes, then one line feed (no carriage return).
    void WriteLine(const char* text);

    // The mark written; 0 when the file could not be opened.
    int encoding;
};

} // namespace quarn::files
