// What a debugger session reports: frames of the call stack, variables,
// breakpoints and why the program stopped.
#pragma once

#include "core/QString.h"

#include <vector>

namespace tools {

struct DebugFrame {
    long long id = 0;
    quarn::core::QString name;
    // Empty for a frame without source (a library without debug data).
    quarn::core::QString path;
    int line = 0;
};

struct DebugVariable {
    quarn::core::QString name;
    quarn::core::QString value;
    quarn::core::QString type;
    // Non-zero when the variable has members or elements to expand.
    long long reference = 0;
};

struct DebugBreakpoint {
    quarn::core::QString path;
    // 1-based.
    int line = 0;
    // An expression of the program; the breakpoint stops only when true.
    quarn::core::QString condition;
    // Stop only from the Nth hit on; 0 for every hit.
    int hitCount = 0;
};

struct DebugStop {
    // "breakpoint", "step", "exception" (a signal), "pause", "entry".
    quarn::core::QString reason;
    // The debugger's words, for a crash the signal ("signal SIGSEGV ...").
    quarn::core::QString description;
    // The stopped thread's stack, innermost first.
    std::vector<DebugFrame> frames;
};

} // namespace tools
