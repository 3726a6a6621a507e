// A path: a QString with path operations. PATH_SEP is the only separator.
#pragma once

#include "core/QString.h"

namespace quarn::files {

class QPathStr : public core::QString {
public:
    QPathStr();
    // Shares the other's buffer.
    QPathStr(const core::QString& other);
    virtual ~QPathStr();

    using core::QString::operator=;

    // Appends the separator unless the path already ends with it, then the
    // part. An empty path gets a leading separator; an empty part still
    // adds the separator.
    void AppendPath(const core::QString& part, wchar_t separator = PATH_SEP);
    // Appends PATH_SEP unless the path ends with it; an empty path becomes
    // a single separator.
    void AddBackslash();
    // The text after the extension's dot; false (out unchanged) when there
    // is no extension.
    bool GetExtension(core::QString& out) const;
    // The text after the last separator. An empty path gives true with out
    // unchanged; a path without a separator gives the whole path and false.
    bool GetFileName(core::QString& out) const;
    // Drive, folder (with its trailing separator), name and extension (with
    // its dot), for a path of any length. False, with all four empty, when
    // the path cannot be split: it holds a zero code unit.
    bool SplitPath(core::QString& drive, core::QString& folder, core::QString& name,
                   core::QString& extension) const;
};

} // namespace quarn::files
