// The clang/LLVM toolchain found at start: tool paths, library folders and
// the flags of the configuration being built.
#pragma once

#include "tools/ActiveTools.h"
#include "tools/ILogger.h"
#include "tools/ProjectSettings.h"
#include "tools/ToolChain.h"
#include "tools/ToolChainProfile.h"

namespace tools {

class CompilerLauncher;
struct Config;

class CppToolChain : public ToolChain {
public:
    explicit CppToolChain(const ToolChainProfile& profile);
    // Copies every string and the folder list; builds work on copies.
    CppToolChain(const CppToolChain& other) = default;

    // The object is the intermediate folder joined with the source's base
    // name and the object suffix. A ".c" source (in any case) is compiled
    // with clangPath, every other with clangxxPath.
    bool Compile(const quarn::core::QString& sourcePath, const quarn::core::QString& intermediateFolder,
                 quarn::core::QString& objectPath) override;
    // The object a source compiles to in the intermediate folder.
    quarn::core::QString ObjectPath(const quarn::core::QString& sourcePath,
                                    const quarn::core::QString& intermediateFolder) const;
    // The objects of a project's sources, in their order, each named as
    // ObjectPath names it; sources of the same name (src/util.c and
    // tests/util.c, or util.c and util.cpp) would make one object, so each
    // of those gets a mark of its own path in its name.
    void ObjectPaths(const quarn::core::QObArray<quarn::core::QString>& sourcePaths,
                     const quarn::core::QString& intermediateFolder,
                     quarn::core::QObArray<quarn::core::QString>& objectPaths) const;
    // Compiles the source into the object; the compiler's output goes to
    // the capture when one is given, else to the build log as it comes.
    // The command is noted beside the object when it succeeds (UpToDate.h).
    // Several may run at once on one record.
    bool CompileTo(const quarn::core::QString& sourcePath, const quarn::core::QString& objectPath,
                   ILogger* capture = nullptr) const;
    // The compiler for the source: clangPath for ".c" in any case, otherwise
    // clangxxPath.
    const quarn::core::QString& CompilerFor(const quarn::core::QString& sourcePath) const;
    // The compiler's argument text for the source and its object. The
    // compiler also writes the object's dependency file beside it (-MD).
    quarn::core::QString CompileArguments(const quarn::core::QString& sourcePath,
                                          const quarn::core::QString& objectPath) const;
    // The whole command: the compiler, a blank, its arguments.
    quarn::core::QString CompileCommand(const quarn::core::QString& sourcePath,
                                        const quarn::core::QString& objectPath) const;
    // The linker's whole command for the objects and the program.
    quarn::core::QString LinkCommand(const quarn::core::QObArray<quarn::core::QString>& objects,
                                     const quarn::core::QString& exePath) const;
    // False without running anything when there are no objects. The command
    // is noted beside the program when it succeeds. A shared library is
    // linked as one.
    bool Link(const quarn::core::QObArray<quarn::core::QString>& objects, const quarn::core::QString& exePath);
    // The archiver's whole command for the objects and the static library.
    quarn::core::QString ArchiveCommand(const quarn::core::QObArray<quarn::core::QString>& objects,
                                        const quarn::core::QString& libraryPath) const;
    // Makes the static library from the objects, afresh: a member of a
    // source that left the project does not stay in it. False without
    // running anything when there are no objects.
    bool Archive(const quarn::core::QObArray<quarn::core::QString>& objects, const quarn::core::QString& libraryPath);
    // The last step of a build of this kind: Archive for a static library,
    // Link otherwise.
    bool MakeOutput(const quarn::core::QObArray<quarn::core::QString>& objects, const quarn::core::QString& outputPath);
    // Its whole command.
    quarn::core::QString OutputCommand(const quarn::core::QObArray<quarn::core::QString>& objects,
                                       const quarn::core::QString& outputPath) const;
    // Configuration number 0 is a debug build, any other a release build.
    // The parameters are the user's extra compiler and linker options; line
    // breaks in them become blanks.
    void SetConfiguration(const Config& config, const quarn::core::QString& compilerParams,
                          const quarn::core::QString& linkerParams);

    // The number of the solution platform this record builds for.
    int32_t platformId;
    quarn::core::QString clangPath;
    quarn::core::QString clangxxPath;
    quarn::core::QString lldLinkPath;
    quarn::core::QString lldbPath;
    quarn::core::QString archiverPath;
    quarn::core::QObArray<quarn::core::QString> libraryFolders;
    quarn::core::QString commonFlags;
    // The target of a platform other than this machine's (" --target=...
    // "), given to every compile and link; empty for this machine's.
    quarn::core::QString targetFlags;
    // Empty when the record can build; otherwise the line that says what
    // this machine lacks for the platform, logged instead of a build.
    quarn::core::QString missing;
    // The configuration's flags followed by the user's compiler parameters,
    // as SetConfiguration makes them; the compile command puts the
    // project's own flags between the two (configBaseFlags, compilerParams).
    quarn::core::QString configFlags;
    quarn::core::QString configBaseFlags;
    quarn::core::QString compilerParams;
    quarn::core::QString runtimeLibFlag;
    quarn::core::QString linkFlags;

    // What the project being built adds (ApplyProjectSettings): what it
    // makes, the -std= of its C and C++ sources (empty for none; the
    // profile's defaults until then), its compile arguments (include
    // folders, definitions, flags), its link arguments, and the libraries
    // linked after the objects. Each argument text ends with a blank.
    ProjectKind kind;
    quarn::core::QString cStandard;
    quarn::core::QString cxxStandard;
    quarn::core::QString projectFlags;
    quarn::core::QString projectLinkFlags;
    quarn::core::QString linkLibraries;
    // Where the file names, the linker text and the console run come from.
    const ToolChainProfile* profile;
    // The group the compiler and linker run in, so that a build that takes
    // too long can end them; null for none.
    ToolGroup* tools;
    // What each compile runs through (ccache, distcc ...); null or off for
    // the compiler alone. Not owned; the build that set it outlives it.
    CompilerLauncher* launcher;
};

} // namespace tools
