// The toolchain on Linux: the LLVM tools of the distribution, the C
// library's development files as the "SDK", clang++ driving lld for links,
// and a terminal window for console runs.
#include "tools/ToolChainProfile.h"

#include "files/QFile.h"
#include "files/QPathStr.h"
#include "tools/BuildLog.h"
#include "tools/CommandText.h"
#include "tools/CppToolChain.h"
#include "tools/FindOnPath.h"
#include "tools/ProcessRunner.h"
#include "tools/ProgramMachine.h"
#include "tools/TargetPlatform.h"
#include "tools/ToolChainSet.h"

#include <cstdlib>

using quarn::core::QObArray;
using quarn::core::QString;
using quarn::files::QFile;
using quarn::files::QPathStr;

namespace tools {

namespace {

// Newest LLVM first and plain /usr/ last; the null pointer ends the list, so new entries go before
// it.
const wchar_t* const FallbackRoots[] = {
    L"/usr/lib/llvm-20/", L"/usr/lib/llvm-19/", L"/usr/lib/llvm-18/", L"/usr/lib/llvm-17/",
    L"/usr/lib/llvm-16/", L"/usr/lib/llvm-15/", L"/usr/lib/llvm-14/", L"/usr/",
    nullptr,
};

// The system's multiarch library folder, this machine's own first.
const wchar_t* const LibraryFolders[] = {
#if defined(__aarch64__)
    L"/usr/lib/aarch64-linux-gnu",
#endif
    L"/usr/lib/x86_64-linux-gnu", L"/usr/lib/aarch64-linux-gnu", L"/usr/lib/arm-linux-gnueabihf",
    L"/usr/lib/i386-linux-gnu",   L"/usr/lib/riscv64-linux-gnu", L"/usr/lib",
    nullptr,
};

bool Exists(const wchar_t* path)
{
    return GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES;
}

bool FindSdkFolders(QObArray<QString>& folders)
{
    // The header alone decides the result: with no library folder present, nothing is added and
    // the answer is still true.
    if (!Exists(L"/usr/include/stdio.h"))
        return false;
    // Stops at the first folder that exists, so the order of the list decides on a machine that
    // has several.
    for (const wchar_t* const* folder = LibraryFolders; *folder != nullptr; ++folder) {
        if (Exists(*folder)) {
            folders.Add(new QString(*folder));
            break;
        }
    }
    return true;
}

// The project's link flags come before the user's parameters, its
// libraries after the objects.
QString LinkArguments(const CppToolChain& chain, const QObArray<QString>& objects, const QString& exePath)
{
    QString text = QString(L"-fuse-ld=lld") + chain.targetFlags + L" " +
                   (chain.kind == ProjectKind::SharedLibrary ? L"-shared " : L"") + L"-o " + QuoteArgument(exePath) +
                   L" " + chain.runtimeLibFlag + chain.projectLinkFlags +
                   chain.linkFlags;
    for (size_t i = 0; i < chain.libraryFolders.GetCount(); ++i)
        text += QString(L" ") + QuoteArgument(QString(L"-L") + *chain.libraryFolders[i]) + L" ";
    for (size_t i = 0; i < objects.GetCount(); ++i)
        text += QString(L" ") + QuoteArgument(*objects[i]) + L" ";
    return text + chain.linkLibraries;
}

// A new archive with a symbol index.
QString ArchiveArguments(const QObArray<QString>& objects, const QString& libraryPath)
{
    QString text = QString(L"rcs ") + QuoteArgument(libraryPath) + L" ";
    for (size_t i = 0; i < objects.GetCount(); ++i)
        text += QString(L" ") + QuoteArgument(*objects[i]) + L" ";
    return text;
}

// A new, empty file of our own in the temporary folder; made exclusively so
// that nothing planted under the same name is written through.
bool MakeStatusFile(QString& path)
{
    static LONG volatile counter = 0;
    wchar_t folder[MAX_PATH + 1] = {};
    if (GetTempPathW(MAX_PATH + 1, folder) == 0)
        return false;
    for (int attempt = 0; attempt < 100; ++attempt) {
        QString name;
        // The process id keeps running instances apart and the atomic counter keeps threads apart:
        // process 4100 gets vantrel-run-4100-1.status, then vantrel-run-4100-2.status.
        name.Format(L"vantrel-run-%lu-%ld.status", static_cast<unsigned long>(GetCurrentProcessId()),
                    static_cast<long>(InterlockedIncrement(&counter)));
        QPathStr candidate{QString(folder)};
        candidate.AppendPath(name);
        // CREATE_NEW fails on a name already in use, so a leftover file costs one attempt and the
        // next counter value is tried.
        HANDLE file = CreateFileW(candidate, GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            // Only the name is kept: the script opens the file again by its path to write the exit
            // code.
            CloseHandle(file);
            path = candidate;
            return true;
        }
    }
    return false;
}

// The exit code the script wrote, or -1 when it wrote none.
int ReadStatus(const QString& path)
{
    QFile file;
    if (!file.Open(path, 0))
        return -1;
    char text[32] = {};
    // Reads at most 31 bytes, which leaves room for the terminator set below.
    const DWORD read = file.Read(text, sizeof(text) - 1);
    file.Close();
    text[read] = 0;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    // Without digits strtol leaves end at text, so a file that is still empty gives -1 and is not
    // mistaken for exit code 0; "3\n" gives 3.
    return end == text ? -1 : static_cast<int>(value);
}

// How a program for another machine runs here: through qemu-user with the
// target's own libraries. False, with the line that says why, when it
// cannot; runner stays empty for a program of this machine.
bool FindRunner(const QString& exePath, QString& runner)
{
    const QString platform = ForeignPlatformOf(exePath);
    if (platform.GetLength() == 0)
        return true;
    const TargetPlatform* target = nullptr;
    for (size_t i = 0; i < TargetPlatformCount && target == nullptr; ++i) {
        if (platform == TargetPlatforms[i].name)
            target = &TargetPlatforms[i];
    }
    QString emulator;
    if (target == nullptr || !FindOnPath(target->emulator, emulator)) {
        LogLine(QString(L"Cannot run ") + exePath + L" on this machine: it is a program for " + platform +
                (target != nullptr ? QString(L"; install qemu-user to run it here.") : QString(L".")));
        return false;
    }
    runner = QString(L" --through ") + QuoteArgument(emulator) + L" " + QuoteArgument(CrossLibraryRoot(*target));
    return true;
}

int RunInTerminal(const QString& exePath, const QString& arguments, const QString& folder)
{
    if (!CheckArgumentPath(exePath))
        return -1;
    QString runner;
    if (!FindRunner(exePath, runner))
        return -1;
    QString terminal;
    if (!FindOnPath(L"x-terminal-emulator", terminal) && !FindOnPath(L"xterm", terminal)) {
        LogLine(L"No terminal found: x-terminal-emulator or xterm is needed to run the program.");
        return -1;
    }
    QString status;
    if (!MakeStatusFile(status)) {
        const DWORD error = GetLastError();
        LogLine(QString(L"Cannot run the program: no file for its exit code in the temporary folder: ") +
                SystemErrorText(error));
        return -1;
    }

    // The terminal, its shell and the program start in the folder; the
    // IDE's own current folder stays as it is.
    const QString commandLine = QuoteArgument(terminal) + L" -e /bin/sh -c " + QuoteArgument(LinuxRunScript) +
                                L" sh " + QuoteArgument(exePath) + L" " + QuoteArgument(status) + runner +
                                (arguments.GetLength() > 0 ? QString(L" -- ") + arguments : QString());
    DWORD ended = 0;
    int result = -1;
    if (RunInWindow(terminal, commandLine, 0, folder, ended)) {
        if (ended != static_cast<DWORD>(-1))
            result = ReadStatus(status);
    } else {
        const DWORD error = GetLastError();
        if (error == ERROR_DIRECTORY)
            LogLine(QString(L"Cannot run the program in ") + folder + L": " + SystemErrorText(error));
        else
            LogLine(QString(L"Cannot open the terminal ") + terminal + L": " + SystemErrorText(error));
    }
    DeleteFileW(status);
    return result;
}

// Every platform but this machine's gets a record of its own that builds
// for it with clang's --target and the target's libraries, or says what
// is missing; so no build ever puts a program for this machine into
// another platform's folder.
void AddPlatformRecords(ToolChainSet& toolchains)
{
    const TargetPlatform* native = NativeTargetPlatform();
    if (native == nullptr || toolchains.chains.GetCount() != 1)
        return;
    CppToolChain& own = *toolchains.chains[0];
    own.platformId = native->platformId;
    own.platformName = native->name;
    for (size_t i = 0; i < TargetPlatformCount; ++i) {
        const TargetPlatform& target = TargetPlatforms[i];
        if (&target == native)
            continue;
        CppToolChain* chain = new CppToolChain(own);
        chain->platformId = target.platformId;
        chain->platformName = target.name;
        chain->targetFlags = QString(L" --target=") + target.triple + L" ";
        chain->libraryFolders.RemoveAll();
        chain->libraryFolders.Add(new QString(CrossLibraryRoot(target) + L"/lib"));
        chain->missing = MissingCrossLibraries(target, L"/");
        toolchains.chains.Add(chain);
    }
}

} // namespace

// The exit code is kept before the key is awaited, so that it counts also
// when the window is closed instead. After the program and the exit-code
// file may come "--through", an emulator and the folder of its machine's
// libraries (a program for another machine), then "--" and the program's
// own arguments.
const wchar_t LinuxRunScript[] =
    L"p=\"$1\"; f=\"$2\"; shift 2; e=; "
    L"if [ \"$1\" = --through ]; then e=\"$2\"; r=\"$3\"; shift 3; fi; [ \"$1\" = -- ] && shift; "
    L"if [ -n \"$e\" ]; then \"$e\" -L \"$r\" \"$p\" \"$@\"; else \"$p\" \"$@\"; fi; s=$?; "
    L"printf '%s\\n' \"$s\" > \"$f\"; "
    L"printf '\\n%s\\n' \"Process ended with exit code $s.\"; "
    L"printf '%s' 'Press any key to continue . . . '; "
    L"t=$(stty -g 2>/dev/null); stty -icanon -echo min 1 2>/dev/null; "
    L"dd bs=1 count=1 >/dev/null 2>&1; "
    L"[ -n \"$t\" ] && stty \"$t\" 2>/dev/null; echo; "
    L"exit \"$s\"";

const ToolChainProfile LinuxProfile = {
    L"Linux",
    FallbackRoots,
    L"clang",
    L"clang++",
    L"clang++",
    L"lldb",
    L" -fms-extensions -fstack-protector-strong  ",
    L" -O0  -g -fstandalone-debug -D_DEBUG -Wall -Wextra   ",
    L" -O2  -D NDEBUG  -Wall -Wextra  ",
    L"",
    L"",
    CheckArgumentPath,
    QuoteArgument,
    L".o",
    L"",
    L"SDK  not found, please install the C library development files (libc6-dev)!",
    L"https://packages.debian.org/stable/libc6-dev",
    FindSdkFolders,
    LinkArguments,
    RunInTerminal,
    AddPlatformRecords,
    L"c17",
    L"c++20",
    L"llvm-ar",
    ArchiveArguments,
    // Objects of a static library may end up in a shared one.
    L"-fPIC ",
    L"lib",
    L".a",
    L"lib",
    L".so",
    nullptr,
    L"-l",
    L"",
};

} // namespace tools
