// The toolchain on Windows: the LLVM tools with ".exe", the Windows 10 SDK
// found through the registry, lld-link with the system libraries, and the
// command interpreter for console runs.
#include "tools/ToolChainProfile.h"

#include "files/QPathStr.h"
#include "tools/BuildLog.h"
#include "tools/CommandText.h"
#include "tools/CppToolChain.h"
#include "tools/ProcessRunner.h"
#include "tools/WindowsSdk.h"

#include <cwchar>
#include <initializer_list>

using quarn::core::QObArray;
using quarn::core::QString;
using quarn::files::QPathStr;

namespace tools {

namespace {

// The profile stores no count beside this list, so the closing nullptr marks its end; a new root
// goes before it.
const wchar_t* const FallbackRoots[] = {
    L"P:\\Vantrel\\",
    L"d:\\Projects\\Vantrel\\",
    L"d:\\Quarn\\Vantrel\\Studio\\",
    L"x:\\clang\\Vantrel\\Studio\\",
    nullptr,
};

bool FindSdkFolders(QObArray<QString>& folders)
{
    QString sdkRoot, sdkVersion;
    if (!FindWindowsSdk(sdkRoot, sdkVersion))
        return false;
    for (const wchar_t* kind : {L"ucrt", L"um"}) {
        QPathStr folder(sdkRoot);
        folder.AppendPath(L"lib");
        folder.AppendPath(sdkVersion);
        folder.AppendPath(kind);
        folder.AppendPath(L"x64");
        folders.Add(new QString(folder));
    }
    return true;
}

QString LinkArguments(const CppToolChain& chain, const QObArray<QString>& objects, const QString& exePath)
{
    QString text = QString(L"-out:\"") + exePath + L"\"" +
                   (chain.kind == ProjectKind::SharedLibrary ? L" -dll" : L"") + chain.runtimeLibFlag +
                   L"kernel32.lib user32.lib gdi32.lib  winspool.lib comdlg32.lib advapi32.lib shell32.lib "
                   L"ole32.lib oleaut32.lib uuid.lib " +
                   chain.projectLinkFlags + chain.linkFlags;
    for (size_t i = 0; i < chain.libraryFolders.GetCount(); ++i)
        text += QString(L" \"-libpath:") + *chain.libraryFolders[i] + L"\" ";
    for (size_t i = 0; i < objects.GetCount(); ++i)
        text += QString(L" \"") + *objects[i] + L"\" ";
    return text + chain.linkLibraries;
}

QString ArchiveArguments(const QObArray<QString>& objects, const QString& libraryPath)
{
    QString text = QString(L"-out:\"") + libraryPath + L"\" ";
    for (size_t i = 0; i < objects.GetCount(); ++i)
        text += QString(L" \"") + *objects[i] + L"\" ";
    return text;
}

// The command interpreter named by ComSpec; false, with a line in the log,
// when it names none.
bool FindInterpreter(QString& interpreter)
{
    const DWORD size = GetEnvironmentVariableW(L"ComSpec", nullptr, 0);
    if (size <= 1) {
        LogLine(L"No command interpreter found: ComSpec names none.");
        return false;
    }
    QString raw;
    GetEnvironmentVariableW(L"ComSpec", raw.GetBuffer(static_cast<int>(size)), size);
    interpreter = QString(static_cast<const wchar_t*>(raw));
    return true;
}

int RunInConsole(const QString& exePath, const QString& arguments, const QString& folder)
{
    // The interpreter expands %NAME% even between quotes, and with delayed
    // expansion !NAME! and carets too; in the arguments its operators would
    // start other commands.
    if (!CheckCommandPath(exePath, L"%!^"))
        return -1;
    for (const wchar_t* p = arguments; *p != 0; ++p) {
        if (std::wcschr(L"%!^&|<>()\"", *p) != nullptr) {
            LogLine(QString(L"Cannot run the program: the command interpreter would take the arguments "
                            L"as commands: ") +
                    arguments);
            return -1;
        }
    }
    QString interpreter;
    if (!FindInterpreter(interpreter))
        return -1;
    DWORD exitCode = 0;
    if (!RunInWindow(interpreter, WindowsConsoleCommand(exePath, arguments), CREATE_NEW_CONSOLE, folder, exitCode)) {
        const DWORD error = GetLastError();
        LogLine(QString(L"Cannot start the command interpreter ") + interpreter + L": " + SystemErrorText(error));
        return -1;
    }
    return static_cast<int>(exitCode);
}

} // namespace

// The interpreter keeps the program's exit code, shows it, pauses and ends
// with it; the outer quotes keep the ones around the path.
QString WindowsConsoleCommand(const QString& exePath, const QString& arguments)
{
    return QString(L"cmd.exe /d /v:on /c \"\"") + exePath + L"\"" +
           (arguments.GetLength() > 0 ? QString(L" ") + arguments : QString()) +
           L" & set vantrel_exit=!errorlevel!& echo.& echo Process ended with exit code !vantrel_exit!.& "
           L"pause& exit !vantrel_exit!\"";
}

// One-argument form for the profile's table; the "%" that RunInConsole also passes is not passed
// here.
bool CheckPath(const QString& path)
{
    return CheckCommandPath(path);
}

const ToolChainProfile WindowsProfile = {
    L"Windows",
    FallbackRoots,
    L"clang.exe",
    L"clang++.exe",
    L"lld-link.exe",
    L"lldb.exe",
    L" -fms-extensions -fstack-protector-strong    -DWIN64 -DWIN32 -D_WINDOWS  ",
    L" -O0  -g -D_DEBUG -Wall -Wextra   ",
    L" -O2  -D NDEBUG  -Wall -Wextra  ",
    L" -defaultlib:libcrtd ",
    L" -defaultlib:libcrt ",
    CheckPath,
    QuotePlain,
    L".obj",
    L".exe",
    L"SDK  not found, please install Windows 10 SDK!",
    L"https://developer.microsoft.com/windows/downloads/windows-sdk/",
    FindSdkFolders,
    LinkArguments,
    RunInConsole,
    nullptr,
    L"",
    L"",
    L"llvm-lib.exe",
    ArchiveArguments,
    L"",
    L"",
    L".lib",
    L"",
    L".dll",
    L".lib",
    L"",
    L".lib",
};

} // namespace tools
