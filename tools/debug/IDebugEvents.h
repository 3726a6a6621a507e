// What a debugger session tells the one who started it. Every call comes
// on the session's own thread; a window answers by posting to itself.
#pragma once

#include "tools/debug/DebugTypes.h"

namespace tools {

class IDebugEvents {
public:
    virtual ~IDebugEvents() = default;
    // One whole line of the debugger's own output, without its line break.
    virtual void OnOutput(const quarn::core::QString& line) = 0;
    virtual void OnStopped(const DebugStop& stop) = 0;
    virtual void OnRunning() = 0;
    // The locals and arguments of the frame.
    virtual void OnLocals(long long frameId, const std::vector<DebugVariable>& variables) = 0;
    // The members or elements of an expanded variable.
    virtual void OnChildren(long long reference, const std::vector<DebugVariable>& children) = 0;
    // The value of an expression asked for with a tag; ok false with the
    // debugger's message as the value when it has none.
    virtual void OnEvaluated(int tag, const quarn::core::QString& expression, bool ok,
                             const DebugVariable& result) = 0;
    // The session is over; the message says why ("Process ended with exit
    // code 0."). Nothing is called after it.
    virtual void OnEnded(const quarn::core::QString& message) = 0;
};

} // namespace tools
