// Where a compiler message points: the file, line and column at the start of
// a line such as "/src/main.cpp:12:5: error: ...", or, from the Windows
// tools, "C:\src\main.cpp:12:5: error: ...".
#pragma once

#include "core/QString.h"

namespace vantrel {

struct MessageSource {
    quarn::core::QString path;
    int line = 0;
    int column = 0;
};

// True when the line starts with an absolute path of an existing file
// followed by a line and a column; anything else (relative paths, lines
// with too few parts, files that do not exist) answers false.
bool FindMessageSource(const quarn::core::QString& text, MessageSource& source);

}  // namespace vantrel
