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

#include <cstdlib>

using quarn::core::QObArray;
using quarn::core::QString;
using quarn::files::QFile;
using quarn::files::QPathStr;

namespace tools {

namespace {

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
    if (!Exists(L"/usr/include/stdio.h"))
        return false;
    for (const wchar_t* const* folder = LibraryFolders; *folder != nullptr; ++folder) {
        if (Exists(*folder)) {
            folders.Add(new QString(*folder));
            break;
        }
    }
    return true;
}

QString LinkArguments(const CppToolChain& chain, const QObArray<QString>& objects, const QString& exePath)
{
    QString text = QString(L"-fuse-ld=lld -o ") + QuoteArgument(exePath) + L" " + chain.runtimeLibFlag +
                   chain.linkFlags;
    for (size_t i = 0; i < chain.libraryFolders.GetCount(); ++i)
        text += QString(L" ") + QuoteArgument(QString(L"-L") + *chain.libraryFolders[i]) + L" ";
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
        name.Format(L"vantrel-run-%lu-%ld.status", static_cast<unsigned long>(GetCurrentProcessId()),
                    static_cast<long>(InterlockedIncrement(&counter)));
        QPathStr candidate{QString(folder)};
        candidate.AppendPath(name);
        HANDLE file = CreateFileW(candidate, GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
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
    const DWORD read = file.Read(text, sizeof(text) - 1);
    file.Close();
    text[read] = 0;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    return end == text ? -1 : static_cast<int>(value);
}

int RunInTerminal(const QString& exePath, const QString& folder)
{
    if (!CheckArgumentPath(exePath))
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
                                L" sh " + QuoteArgument(exePath) + L" " + QuoteArgument(status);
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

} // namespace

// The exit code is kept before the key is awaited, so that it counts also
// when the window is closed instead.
const wchar_t LinuxRunScript[] =
    L"\"$1\"; s=$?; "
    L"printf '%s\\n' \"$s\" > \"$2\"; "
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
};

} // namespace tools
