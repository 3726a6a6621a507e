// What kind of message one line of the build log is, read from the way
// clang, lld and the shell word their messages, so the Output panel can
// colour it.
#pragma once

#include <cstddef>

namespace vantrel {

enum class OutputLineKind {
    Plain,
    Error,
    Warning,
    // Notes, the include stack before a message and the linker's
    // "referenced by" lines: context that belongs to the message near it.
    Note,
};

// The line's bytes without or with its line end. Only the first bytes of a
// very long line are looked at.
OutputLineKind ClassifyOutputLine(const char* line, size_t length);

}  // namespace vantrel
