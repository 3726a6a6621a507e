/*
 * Puts a caching or distributing program in front of the compiler for the length of one build.
 * Prepare settles the kind and the program, then has the environment and the log files made;
 * counting distcc's slots comes after that, as it runs distcc in this environment. Run then gives
 * each compile a block of its own built from the stored variables. Tally reads back what the tools
 * logged, and Report turns that into lines of the build log and deletes the files. So Prepare
 * comes before the first Run, and Report after the last compile has ended.
 */
#include "tools/CompilerLauncher.h"

#include "tools/BuildLog.h"
#include "tools/ProcessRunner.h"
#include "tools/TextFile.h"
#include "tools/ToolChainProfile.h"

#include <cwchar>

using quarn::core::QArray;
using quarn::core::QObArray;
using quarn::core::QString;

namespace tools {

namespace {

// The separator between the folders of PATH.
const wchar_t PathListSeparator = PATH_SEP == L'/' ? L':' : L';';

// The variables a launcher's environment sets; the IDE's own values of
// them are left out.
const wchar_t* const launcherVariables[] = {
    L"CCACHE_STATSLOG", L"CCACHE_PREFIX", L"DISTCC_LOG", L"DISTCC_VERBOSE", L"DISTCC_HOSTS",
    L"ICECC_LOGFILE",   L"ICECC_DEBUG",
};

bool IsFile(const QString& path)
{
    const DWORD attributes = GetFileAttributesW(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// A log file of this build, made here so that no file of that name that
// someone else put in the shared temporary folder is written to.
QString NewLogFile(const wchar_t* kind)
{
    // Shared by all launchers of the process, so two builds at the same time ask for different
    // names.
    static LONG volatile counter = 0;
    wchar_t folder[MAX_PATH + 1] = {};
    const DWORD length = GetTempPathW(MAX_PATH + 1, folder);
    // When the buffer is too small, GetTempPathW answers the size it needs, which is above
    // MAX_PATH, and leaves no usable folder.
    if (length == 0 || length > MAX_PATH)
        return QString();
    for (int attempt = 0; attempt < 100; ++attempt) {
        QString name;
        name.Format(L"vantrel-%u-%d-%s.log", static_cast<unsigned>(GetCurrentProcessId()),
                    static_cast<int>(InterlockedIncrement(&counter)), kind);
        const QString path = QString(folder) + name;
        HANDLE file = CreateFileW(path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            CloseHandle(file);
            return path;
        }
        // Only a name already taken is worth another try. With any other error, such as a folder
        // that cannot be written to, the next name would fail the same way.
        if (GetLastError() != ERROR_FILE_EXISTS && GetLastError() != ERROR_ALREADY_EXISTS)
            return QString();
    }
    return QString();
}

bool IsVariable(const wchar_t* entry, const wchar_t* name)
{
    const size_t length = std::wcslen(name);
    // The test for the equals sign keeps PATH from matching "PATHEXT=.EXE", where the character at
    // index 4 is E. Reading entry[length] stays within the entry, since the characters before it
    // matched and none of them was the closing zero.
    return std::wcsncmp(entry, name, length) == 0 && entry[length] == L'=';
}

bool IsLauncherVariable(const wchar_t* entry)
{
    for (const wchar_t* name : launcherVariables) {
        if (IsVariable(entry, name))
            return true;
    }
    return false;
}

// The folder distcc's compiler links live in on this system ("clang++"
// there runs distcc, which then runs the real one found later on PATH).
const wchar_t* const DistccLinks = L"/usr/lib/distcc";

bool IsFolder(const QString& path)
{
    const DWORD attributes = GetFileAttributesW(path);
    // The first test is needed: INVALID_FILE_ATTRIBUTES has all bits set, so a missing path would
    // otherwise pass as a folder.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

QString FolderOf(const QString& path)
{
    const int separator = path.ReverseFind(PATH_SEP);
    // With / as the separator, /usr/bin/clang++ has its last one at 8 and gives /usr/bin. A bare
    // name gives an empty folder, and Environment then adds none to PATH.
    return separator > 0 ? path.Left(separator) : QString();
}

QString NameOf(const QString& path)
{
    // A path without a separator gives -1 + 1 = 0, so the whole text is the name.
    return path.Mid(path.ReverseFind(PATH_SEP) + 1);
}

void AddEntry(QArray<wchar_t>& block, const QString& entry)
{
    const wchar_t* units = entry;
    for (int i = 0; i < entry.GetLength(); ++i)
        block.Add(units[i]);
    block.Add(0);
}

// What distcc -j prints: the slots of its host list.
class SlotCount : public ILogger {
public:
    // Output may come in pieces, so it is gathered here and read as a number only after the tool
    // has ended.
    void Write(const wchar_t* text) override { printed += text; }
    QString printed;
};

} // namespace

QString FindProgram(const wchar_t* name, const QString& searchPath)
{
    // The first folder that holds the program wins, as in a normal PATH search. Empty entries are
    // skipped, so they do not stand for the current folder.
    const QObArray<QString> folders = searchPath.Split(PathListSeparator);
    for (size_t i = 0; i < folders.GetCount(); ++i) {
        if (folders[i]->GetLength() == 0)
            continue;
        QString path = *folders[i];
        if (path.GetLastChar() != PATH_SEP)
            path += PATH_SEP;
        path += name;
        path += CurrentProfile().programSuffix;
        if (IsFile(path))
            return path;
    }
    return QString();
}

QString SearchPath()
{
    // This length counts the closing zero, while a successful second call answers the length
    // without it. An answer that is not below the first length means PATH grew in between, and the
    // result is then empty.
    const DWORD length = GetEnvironmentVariableW(L"PATH", nullptr, 0);
    if (length == 0)
        return QString();
    QString path;
    wchar_t* buffer = path.GetBuffer(static_cast<int>(length));
    const DWORD written = GetEnvironmentVariableW(L"PATH", buffer, length);
    return written > 0 && written < length ? path.Left(static_cast<int>(written)) : QString();
}

int LocalProcessors()
{
    const int processors = static_cast<int>(GetActiveProcessorCount(ALL_PROCESSOR_GROUPS));
    // At least 1, also when the system call fails and answers 0.
    return processors < 1 ? 1 : processors;
}

CompilerLauncher::~CompilerLauncher()
{
    RemoveLogs();
}

void CompilerLauncher::Prepare(const LauncherSettings& settings)
{
    Prepare(settings, SearchPath());
}

void CompilerLauncher::Use(LauncherKind kind, const QString& program)
{
    kind_ = kind;
    program_ = program;
}

// Sets the kind only for a program that was found, so kind_ stays None when nothing usable exists.
// Automatic takes ccache alone and logs nothing when it is missing, since the user did not ask for
// it by name.
void CompilerLauncher::Prepare(const LauncherSettings& settings, const QString& searchPath)
{
    const QString ccache = FindProgram(L"ccache", searchPath);
    const QString distcc = FindProgram(L"distcc", searchPath);
    const QString icecc = FindProgram(L"icecc", searchPath);
    const wchar_t* missing = nullptr;
    switch (settings.kind) {
    case LauncherKind::Automatic:
        if (ccache.GetLength() > 0)
            Use(LauncherKind::Ccache, ccache);
        break;
    case LauncherKind::None:
        break;
    case LauncherKind::Ccache:
        if (ccache.GetLength() > 0)
            Use(LauncherKind::Ccache, ccache);
        else
            missing = L"ccache";
        break;
    case LauncherKind::Distcc:
        if (distcc.GetLength() > 0)
            Use(LauncherKind::Distcc, distcc);
        else
            missing = L"distcc";
        break;
    case LauncherKind::CcacheDistcc:
        if (ccache.GetLength() > 0 && distcc.GetLength() > 0) {
            // The program to start is ccache; distcc is reached from there, through its links or
            // the prefix set in MakeEnvironment.
            Use(LauncherKind::CcacheDistcc, ccache);
        } else if (ccache.GetLength() > 0) {
            Use(LauncherKind::Ccache, ccache);
            missing = L"distcc";
        } else if (distcc.GetLength() > 0) {
            Use(LauncherKind::Distcc, distcc);
            missing = L"ccache";
        } else {
            missing = L"ccache and distcc";
        }
        break;
    case LauncherKind::Icecc:
        if (icecc.GetLength() > 0)
            Use(LauncherKind::Icecc, icecc);
        else
            missing = L"icecc";
        break;
    }
    // By now kind_ holds what is left to use, which picks the ending of the line. With
    // CcacheDistcc chosen and only ccache found, the line names distcc as missing and says that
    // compiling goes on with the Ccache kind only.
    if (missing != nullptr) {
        LogLine(QString(L"Compiler launcher ") + missing + L" not found on PATH; compiling " +
                (IsOn() ? QString(L"with ") + LauncherKindName(kind_) + L" only." : QString(L"locally.")));
    }
    if (!IsOn())
        return;
    // Both are set before the slots are counted, because CountDistccSlots starts this program with
    // this environment.
    distcc_ = distcc;
    MakeEnvironment(settings, distcc);
    if (kind_ == LauncherKind::Distcc || kind_ == LauncherKind::CcacheDistcc)
        CountDistccSlots(settings);
    else if (kind_ == LauncherKind::Icecc)
        slots_ = settings.jobs;
}

void CompilerLauncher::MakeEnvironment(const LauncherSettings& settings, const QString& distccPath)
{
    const bool cached = kind_ == LauncherKind::Ccache || kind_ == LauncherKind::CcacheDistcc;
    const bool distributed = kind_ == LauncherKind::Distcc || kind_ == LauncherKind::CcacheDistcc;
    // distcc sends the compiler's name, and hosts refuse a path: the tools
    // find the compiler by name on a PATH that starts with its folder (and
    // for ccache with distcc's links, so that ccache's misses go to distcc).
    byName_ = distributed;
    if (distributed) {
        searchPath_ = SearchPath();
        if (kind_ == LauncherKind::CcacheDistcc && IsFolder(DistccLinks))
            linksFirst_ = true;
    }
    LPWCH own = GetEnvironmentStringsW();
    // The system's block is a run of zero-ended entries closed by an empty one, so each step goes
    // past the text and its zero. PATH is left out when compiles are distributed, because
    // Environment then writes its own and the block must not hold two.
    for (const wchar_t* entry = own; entry != nullptr && *entry != 0; entry += std::wcslen(entry) + 1) {
        if (!IsLauncherVariable(entry) && !(distributed && IsVariable(entry, L"PATH")))
            AddEntry(environment_, entry);
    }
    FreeEnvironmentStringsW(own);
    if (cached) {
        // When no log file could be made, the variable is left unset: compiles still run, and only
        // the figures for the summary are missing.
        cacheLog_ = NewLogFile(L"ccache");
        if (cacheLog_.GetLength() > 0)
            AddEntry(environment_, QString(L"CCACHE_STATSLOG=") + cacheLog_);
    }
    // Only one way to distcc is set up: the links at the front of PATH, or this prefix when their
    // folder does not exist.
    if (kind_ == LauncherKind::CcacheDistcc && !linksFirst_)
        AddEntry(environment_, QString(L"CCACHE_PREFIX=") + distccPath);

    if (distributed) {
        distccLog_ = NewLogFile(L"distcc");
        if (distccLog_.GetLength() > 0) {
            AddEntry(environment_, QString(L"DISTCC_LOG=") + distccLog_);
            AddEntry(environment_, L"DISTCC_VERBOSE=1");
        }
        // Preprocessing, and compiles a host refused, stay within this
        // machine's cores however many compiles the hosts take.
        if (settings.distccHosts.GetLength() > 0) {
            // With 8 processors and the hosts a/4 and b/8 on two lines, the value becomes
            // "--localslots=8 --localslots_cpp=8 a/4 b/8". Line breaks turn into blanks, which
            // separate hosts in this variable.
            const int local = LocalProcessors();
            QString hosts;
            hosts.Format(L"--localslots=%d --localslots_cpp=%d ", local, local);
            QString given = settings.distccHosts;
            given.Replace(L'\r', L' ');
            given.Replace(L'\n', L' ');
            AddEntry(environment_, QString(L"DISTCC_HOSTS=") + hosts + given);
        }
    }
    if (kind_ == LauncherKind::Icecc) {
        iceccLog_ = NewLogFile(L"icecc");
        if (iceccLog_.GetLength() > 0) {
            AddEntry(environment_, QString(L"ICECC_LOGFILE=") + iceccLog_);
            AddEntry(environment_, L"ICECC_DEBUG=warnings");
        }
    }
}

void CompilerLauncher::CountDistccSlots(const LauncherSettings& settings)
{
    // A job count from the settings wins, and distcc is not started to ask.
    if (settings.jobs > 0) {
        slots_ = settings.jobs;
        return;
    }
    const QString& distcc = distcc_;
    SlotCount count;
    QArray<wchar_t> block;
    // No compiler is involved here, so no folder is added to PATH; the block matters for
    // DISTCC_HOSTS, which decides the number distcc prints. It holds at least its closing zero, so
    // &block[0] below is valid. If distcc fails, slots_ stays 0 and compiles keep to the local job
    // pool.
    Environment(QString(), block);
    if (distcc.GetLength() == 0 || RunTool(distcc, L"-j", &count, nullptr, &block[0]) != 0)
        return;
    const long slots = std::wcstol(count.printed, nullptr, 10);
    // "24" gives 24 slots; text that is no number reads as 0, and anything outside 1 to 1024
    // becomes 0 too.
    slots_ = slots > 0 && slots <= 1024 ? static_cast<int>(slots) : 0;
}

int CompilerLauncher::Run(const QString& compiler, const QString& arguments, const QString& dependencyPath,
                          ILogger* capture, ToolGroup* group)
{
    // Interlocked because several compiles may run at once. It is counted before the start, so a
    // failed compile counts as well.
    InterlockedIncrement(&compiled_);
    QArray<wchar_t> block;
    Environment(FolderOf(compiler), block);
    // Under distcc a compiler at /usr/bin/clang++ is passed as clang++ and found through the PATH
    // made from its folder; under ccache alone or icecc the full path is passed.
    const QString name = byName_ ? NameOf(compiler) : compiler;
    return RunTool(program_,
                   CurrentProfile().quotePath(name) + L" " + arguments + L" -MF " +
                       CurrentProfile().quotePath(dependencyPath),
                   capture, group, &block[0]);
}

// Copies the stored variables and closes the block. Nothing in the object changes, so compiles
// running side by side can each call it with a block of their own.
void CompilerLauncher::Environment(const QString& compilerFolder, QArray<wchar_t>& block) const
{
    for (size_t i = 0; i < environment_.GetCount(); ++i)
        block.Add(environment_[i]);
    if (byName_) {
        QString path;
        // The order matters: the links come first so that the compiler's name finds distcc, then
        // the compiler's own folder so that distcc finds the chosen compiler, then the usual
        // folders.
        if (linksFirst_)
            path = QString(DistccLinks) + PathListSeparator;
        if (compilerFolder.GetLength() > 0)
            path += compilerFolder + PathListSeparator;
        AddEntry(block, QString(L"PATH=") + path + searchPath_);
    }
    // Together with the zero of the last entry this makes the double zero that ends an environment
    // block.
    block.Add(0);
}

int CompilerLauncher::Compiled() const
{
    // Exchanging 0 for 0 changes nothing and serves as an atomic read. The cast is there because
    // the call takes a pointer to non-const.
    return static_cast<int>(InterlockedCompareExchange(const_cast<LONG volatile*>(&compiled_), 0, 0));
}

// All readers fill the same tally; a log that is not used or cannot be read adds nothing to it.
LauncherTally CompilerLauncher::Tally() const
{
    LauncherTally tally;
    QString text;
    if (cacheLog_.GetLength() > 0 && ReadTextFile(cacheLog_, text))
        ReadCacheStats(text, tally);
    if (distccLog_.GetLength() > 0 && ReadTextFile(distccLog_, text))
        ReadDistccLog(text, tally);
    if (iceccLog_.GetLength() > 0 && ReadTextFile(iceccLog_, text))
        ReadIceccLog(text, tally);
    return tally;
}

void CompilerLauncher::Report(bool summary)
{
    const int compiled = Compiled();
    if (!IsOn() || compiled == 0) {
        RemoveLogs();
        return;
    }
    // Read before any RemoveLogs below, since the figures exist only in those files.
    const LauncherTally tally = Tally();
    for (size_t i = 0; i < tally.refused.GetCount(); ++i)
        LogLine(QString(L"distcc host ") + *tally.refused[i] + L" refused compiles; they ran on this machine.");
    for (size_t i = 0; i < tally.warnings.GetCount(); ++i)
        LogLine(*tally.warnings[i]);
    if (!summary) {
        RemoveLogs();
        return;
    }
    const bool cached = kind_ == LauncherKind::Ccache || kind_ == LauncherKind::CcacheDistcc;
    const bool distributed = kind_ == LauncherKind::Distcc || kind_ == LauncherKind::CcacheDistcc;
    LogLine(LauncherSummary(compiled, cached, distributed, tally));
    RemoveLogs();
}

// The names are kept and the result of the delete is not checked, because the destructor calls
// this again after Report has already removed the files.
void CompilerLauncher::RemoveLogs()
{
    QString* logs[] = {&cacheLog_, &distccLog_, &iceccLog_};
    for (QString* log : logs) {
        if (log->GetLength() > 0)
            DeleteFileW(*log);
    }
}

} // namespace tools
