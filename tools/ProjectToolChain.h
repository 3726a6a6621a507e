// A project's settings turned into what its compile and link commands
// carry, and the names of the files its build makes. The builders and the
// compile commands file both go through here, so the commands they name
// are the same.
#pragma once

#include "files/QPathStr.h"
#include "tools/Config.h"
#include "tools/CppToolChain.h"
#include "tools/Platform.h"
#include "tools/ProjectSettings.h"

namespace tools {

// PROJECT/PLATFORM/CONFIGURATION, without a trailing separator: where a
// project's objects and its program or library go.
quarn::files::QPathStr ProjectOutputFolder(const quarn::core::QString& projectFolder, const Platform& platform,
                                           const Config& config);

// The file a project's build makes: NAME for a program (with the
// profile's suffix), libNAME.a or libNAME.so for a library here.
quarn::core::QString ProjectOutputName(const quarn::core::QString& name, ProjectKind kind,
                                       const ToolChainProfile& profile);

// What a program that depends on the project links of it: the library
// (a shared one's import library where the profile has one); empty for a
// program.
quarn::core::QString LinkInputPath(const quarn::core::QString& outputPath, ProjectKind kind,
                                   const ToolChainProfile& profile);

// A path of the settings: an absolute one as it stands, a relative one
// taken from the project folder.
quarn::core::QString ProjectRelativePath(const quarn::core::QString& projectFolder, const quarn::core::QString& path);

// Sets what the project adds to the configured toolchain's commands for
// the configuration: its kind, its standards (the profile's defaults for
// those it leaves empty), its include folders, definitions and flags, its
// link flags, and the libraries after the objects: first those of the
// projects it depends on (paths, in link order), then its own.
void ApplyProjectSettings(CppToolChain& chain, const ProjectSettings& settings,
                          const quarn::core::QString& projectFolder, const Config& config,
                          const quarn::core::QObArray<quarn::core::QString>& dependencyLibraries);

} // namespace tools
