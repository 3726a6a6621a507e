// The program a build puts in front of each compile (ccache, distcc, icecc,
// or ccache in front of distcc), as build systems' compiler-launcher
// setting does. Made for one build from the settings: it finds the
// programs, says in one log line when a chosen one is missing (the build
// then compiles without it), gives the tools an environment of their own
// that has them log what they did to files of this build, and afterwards
// reads those files for the summary line. Links never go through it.
#pragma once

#include "core/QArray.h"
#include "tools/ActiveTools.h"
#include "tools/ILogger.h"
#include "tools/LauncherReport.h"
#include "tools/LauncherSettings.h"

namespace tools {

class CompilerLauncher {
public:
    CompilerLauncher() = default;
    CompilerLauncher(const CompilerLauncher&) = delete;
    CompilerLauncher& operator=(const CompilerLauncher&) = delete;
    // Removes the build's log files.
    ~CompilerLauncher();

    // Resolves the settings, looking for the programs in the folders of
    // PATH. Logs a line for each chosen program that is missing.
    void Prepare(const LauncherSettings& settings);
    // The same with the folder list given (separated as PATH is).
    void Prepare(const LauncherSettings& settings, const quarn::core::QString& searchPath);

    // The kind in use: never Automatic; None when nothing is put in front.
    LauncherKind Kind() const { return kind_; }
    bool IsOn() const { return kind_ != LauncherKind::None; }
    const quarn::core::QString& Program() const { return program_; }
    // How many compiles may run at once: what the hosts offer with distcc
    // or icecc (or the jobs setting), 0 when compiles stay within the local
    // job pool.
    int Slots() const { return slots_; }

    // Runs the compiler through the launcher, as RunTool does. The
    // dependency file is named for the compiler: distcc preprocesses
    // without the object's name, and would write it into the IDE's folder.
    int Run(const quarn::core::QString& compiler, const quarn::core::QString& arguments,
            const quarn::core::QString& dependencyPath, ILogger* capture, ToolGroup* group);

    // After the build: logs the hosts that refused and the launchers'
    // warnings, one line each, then the summary ("30 compiled: 12 from
    // cache, 18 on 2 hosts") unless summary is false. Nothing when the
    // launcher is off or nothing was compiled. The logs are removed then.
    void Report(bool summary = true);
    // What the logs say so far.
    LauncherTally Tally() const;
    int Compiled() const;

private:
    void Use(LauncherKind kind, const quarn::core::QString& program);
    void MakeEnvironment(const LauncherSettings& settings, const quarn::core::QString& distccPath);
    void CountDistccSlots(const LauncherSettings& settings);
    void RemoveLogs();
    // The tools' environment block for a compiler in the folder.
    void Environment(const quarn::core::QString& compilerFolder, quarn::core::QArray<wchar_t>& block) const;

    LauncherKind kind_ = LauncherKind::None;
    quarn::core::QString program_;
    // distcc's path, for its slot count.
    quarn::core::QString distcc_;
    // The tools' variables, each ended by a zero; Environment adds PATH
    // when the compiler goes by name, and the block's end.
    quarn::core::QArray<wchar_t> environment_;
    bool byName_ = false;
    bool linksFirst_ = false;
    quarn::core::QString searchPath_;
    // The logs the tools write for this build; empty when not used.
    quarn::core::QString cacheLog_;
    quarn::core::QString distccLog_;
    quarn::core::QString iceccLog_;
    int slots_ = 0;
    LONG volatile compiled_ = 0;
};

// The program's path when one of the folders of the list holds it; empty
// otherwise.
quarn::core::QString FindProgram(const wchar_t* name, const quarn::core::QString& searchPath);
// The folders of PATH.
quarn::core::QString SearchPath();
// The local processor count.
int LocalProcessors();

} // namespace tools
