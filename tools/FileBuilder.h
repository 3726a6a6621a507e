// Builds one source file into a program of its own, then runs or debugs it.
#pragma once

#include "files/QPathStr.h"
#include "tools/Builder.h"
#include "tools/CompilerLauncher.h"
#include "tools/CppToolChain.h"

namespace tools {

class FileBuilder : public Builder {
public:
    // Takes the build choice of the application at once.
    FileBuilder(BuildMode mode, const quarn::core::QString& sourcePath);
    ~FileBuilder() override;

    // Derives the folders from the source's folder and the chosen platform
    // and configuration, creating them, and configures this build's own
    // copy of the toolchain.
    bool Prepare() override;
    bool Build(BuildMode mode) override;

    // Runs exePath in a console in sourceFolder; true when the program and
    // the pause both succeeded.
    bool RunFile();
    // A debugger session on exePath in sourceFolder.
    bool DebugFile();

    quarn::core::QString sourcePath;
    BuildChoice choice;
    // Drive and folder of the source, ending with a separator.
    quarn::files::QPathStr sourceFolder;
    quarn::files::QPathStr intermediateFolder;
    quarn::files::QPathStr outputFolder;
    quarn::files::QPathStr exePath;
    // The shared record chosen at start; not owned, never changed here.
    CppToolChain* toolchain;
    // This build's copy of it, configured by Prepare, so builds running at
    // once never change each other's flags. Owned.
    CppToolChain* ownToolchain;
    // What the compile runs through.
    CompilerLauncher launcher;

private:
    // True when the program was written in a later second than the source.
    bool IsUpToDate() const;
    // Ends the build, then says it succeeded, or runs or debugs the
    // program; only "Build stopped." when it was stopped first.
    bool Finish(BuildMode mode);
};

// Makes a file builder with the toolchain for the active platform and starts its
// thread. The builder is never destroyed; it is answered so that callers
// can wait for its thread.
FileBuilder* StartFileBuilder(const quarn::core::QString& sourcePath, BuildMode mode);

} // namespace tools
