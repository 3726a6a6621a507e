// compile_commands.json in the solution folder: for each source of every
// project the exact command its build runs, so that clangd, clang-tidy and
// other tools see the project as the compiler does. A JSON array of
// {"directory", "file", "arguments", "output"}; the arguments are the
// command split as the process starter splits it.
#pragma once

#include "tools/Builder.h"
#include "tools/CppToolChain.h"
#include "tools/ProjectBuilder.h"
#include "tools/Solution.h"

namespace tools {

// The file's text for the projects built with the choice and the shared
// toolchain record. A project whose settings could not be read has no
// entries.
quarn::core::QString CompileDatabaseText(const quarn::core::QObArray<ProjectSnapshot>& projects,
                                         const BuildChoice& choice, const CppToolChain& toolchain);

// Writes the file in the solution folder (whole, or not at all); false,
// with the reason in error, when it cannot be written. An unchanged file
// is left alone.
bool WriteCompileDatabase(const quarn::core::QString& solutionFolder,
                          const quarn::core::QObArray<ProjectSnapshot>& projects, const BuildChoice& choice,
                          const CppToolChain& toolchain, quarn::core::QString& error);

// The file for the open solution with the application's choice and
// toolchain; nothing without either. Called when a solution opens, when
// the toolchain is found and when project settings change; a failure is
// said in the build log.
void RefreshCompileDatabase(const Solution& solution);

} // namespace tools
