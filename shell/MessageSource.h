// Where a compiler message or a find result points: the file, line and
// column at the start of a line such as "/src/main.cpp:12:5: error: ...",
// "/src/my dir/main.cpp:3:1: text found", or, from the Windows tools,
// "C:\src\main.cpp:12:5: error: ...".
#pragma once

#include "core/QString.h"

namespace vantrel {

struct MessageSource {
    quarn::core::QString path;
    int line = 0;
    int column = 0;
};

// True when the line starts with an absolute path of an existing file
// followed by ":line:column:"; anything else (relative paths, a missing
// column, files that do not exist) answers false.
bool FindMessageSource(const quarn::core::QString& text, MessageSource& source);

}  // namespace vantrel
