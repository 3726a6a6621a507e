// The base of the builders: a thread that builds once in its mode.
#pragma once

#include "core/QString.h"
#include "tools/Config.h"
#include "tools/MyThread.h"
#include "tools/Platform.h"

#include <cstdint>

namespace tools {

enum BuildMode : int32_t {
    Build = 0,         // compile and link
    BuildAndRun = 1,   // then run the program in a console window
    BuildAndDebug = 2, // then start the debugger session
};

class Solution;

// What a build takes when it is made, on the thread that starts it: the
// solution's active configuration and platform (whose lists never change)
// and the user's extra compiler and linker parameters from the settings.
// The build thread then reads nothing the user-interface thread may change.
struct BuildChoice {
    static BuildChoice Current(const Solution& solution);

    const Config* configuration;
    const Platform* platform;
    quarn::core::QString compilerParams;
    quarn::core::QString linkerParams;
};

class Builder : public MyThread {
public:
    explicit Builder(BuildMode mode);

    // Builds in the builder's mode; the thread's exit code is always 0.
    unsigned Run() override;

    virtual bool Prepare() = 0;
    virtual bool Build(BuildMode mode) = 0;

    BuildMode mode;
};

} // namespace tools
