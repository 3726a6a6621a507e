// The base of the builders: a thread that builds once in its mode.
#pragma once

#include "core/QString.h"
#include "tools/ActiveTools.h"
#include "tools/Config.h"
#include "tools/LauncherSettings.h"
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
    // The compiler launcher chosen in Options.
    LauncherSettings launcher;
};

class Builder : public MyThread {
public:
    explicit Builder(BuildMode mode);

    // Builds in the builder's mode, then leaves the running builders; the
    // thread's exit code is always 0.
    unsigned Run() override;

    virtual bool Prepare() = 0;
    virtual bool Build(BuildMode mode) = 0;

    // Starts the thread counted among the running builders (RunningBuilds),
    // so that the exit waits for it and a stop reaches it.
    void StartCounted();
    // True once the build's tools were ended: the user stopped it, the
    // program is ending, or a project ran past its solution build's wait.
    bool Stopped() const;

    BuildMode mode;
    // What the build makes (FileTarget, SolutionTarget); empty for a
    // project of a solution build, which holds no target of its own.
    quarn::core::QString target;
    // The compilers and the linker this build runs, ended together when the
    // build is stopped.
    ToolGroup tools;
};

} // namespace tools
