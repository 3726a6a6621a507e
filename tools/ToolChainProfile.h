// What differs between the platforms a toolchain lives on: tool names,
// where to look for the tools and the system libraries, the flags, the
// file names of objects and programs, the linker's argument text and how a
// program is run in a console window. Two profiles exist everywhere; the
// running platform uses its own (CurrentProfile).
#pragma once

#include "core/QString.h"

namespace tools {

class CppToolChain;
struct ToolChainSet;

struct ToolChainProfile {
    const wchar_t* name;

    // Folders tried in order when the running program has no "bin" folder
    // beside it, each ending with a separator; a null entry ends the list.
    const wchar_t* const* fallbackRoots;

    // File names of the tools inside the tool root's "bin" folder.
    const wchar_t* compilerC;
    const wchar_t* compilerCxx;
    const wchar_t* linker;
    const wchar_t* debugger;

    // The flag texts, blanks included.
    const wchar_t* commonFlags;
    const wchar_t* debugFlags;
    const wchar_t* releaseFlags;
    const wchar_t* debugRuntimeLib;
    const wchar_t* releaseRuntimeLib;

    // Refuses (with a line in the log) a path the command lines cannot
    // carry, and quotes an accepted one for them.
    bool (*checkPath)(const quarn::core::QString& path);
    quarn::core::QString (*quotePath)(const quarn::core::QString& path);

    // Appended to a source's base name.
    const wchar_t* objectSuffix;
    const wchar_t* programSuffix;

    // The two lines logged when the system libraries are missing: this one,
    // then "go to " and the address.
    const wchar_t* sdkMissing;
    const wchar_t* sdkAddress;

    // Appends the system library folders; false when they are missing.
    bool (*findSdkFolders)(quarn::core::QObArray<quarn::core::QString>& folders);

    // The linker's argument text for the objects and the program.
    quarn::core::QString (*linkArguments)(const CppToolChain& chain,
                                          const quarn::core::QObArray<quarn::core::QString>& objects,
                                          const quarn::core::QString& exePath);

    // Runs the program in a console window of its own with the folder as
    // its current folder (the IDE's own stays as it is), passing it the
    // arguments (a text split as a command line is; empty for none). When
    // the program has ended the console shows its exit code ("Process ended
    // with exit code 3.") and waits for a key; answers the program's exit
    // code, or -1 when it could not be run.
    int (*runInConsole)(const quarn::core::QString& exePath, const quarn::core::QString& arguments,
                        const quarn::core::QString& folder);

    // Given the one record discovery made, for this machine, adds a record
    // for every other platform of the solution; null where the one record
    // builds for every platform.
    void (*addPlatformRecords)(ToolChainSet& toolchains);

    // The -std= values a project gets when it names none; empty for none.
    const wchar_t* defaultCStandard;
    const wchar_t* defaultCxxStandard;

    // Libraries. The archiver's file name in the "bin" folder and its
    // argument text; what the objects of a library compile with and what a
    // shared library links with (each ending with a blank, or empty); the
    // files the two kinds make (prefix, name, suffix) and, for a shared
    // library, the file a program links against it (null: the library
    // itself); and how a library named without a path is linked (option,
    // name, suffix).
    const wchar_t* archiver;
    quarn::core::QString (*archiveArguments)(const quarn::core::QObArray<quarn::core::QString>& objects,
                                             const quarn::core::QString& libraryPath);
    const wchar_t* libraryCompileFlag;
    const wchar_t* staticLibraryPrefix;
    const wchar_t* staticLibrarySuffix;
    const wchar_t* sharedLibraryPrefix;
    const wchar_t* sharedLibrarySuffix;
    const wchar_t* importLibrarySuffix;
    const wchar_t* libraryOption;
    const wchar_t* libraryNameSuffix;
};

extern const ToolChainProfile WindowsProfile;
extern const ToolChainProfile LinuxProfile;

// The profile of the platform the program runs on.
const ToolChainProfile& CurrentProfile();

// The command interpreter's command line for a console run on Windows.
quarn::core::QString WindowsConsoleCommand(const quarn::core::QString& exePath,
                                           const quarn::core::QString& arguments = quarn::core::QString());

// The fixed script the terminal's shell runs on Linux: "$1" is the program,
// "$2" the file that receives its exit code; then, for a program of
// another machine, "--through", the emulator and the folder of that
// machine's libraries; then "--" and the program's own arguments. Paths and arguments reach it only as arguments, never
// as part of the script. It ends with the program's exit code, after the
// key.
extern const wchar_t LinuxRunScript[];

} // namespace tools
