// Child processes: CreateProcessW over posix_spawn, exit codes, termination.
// Each child has a reaper thread that waits for it, records its exit code,
// and only then collects it, so its process id stays ours while it is
// marked as running.
#include "win32/kernel.h"

#include "platform/kernel/command_line_split.h"
#include "platform/kernel/kernel_private.h"
#include "platform/kernel/objects.h"
#include "platform/kernel/process_tree.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

using namespace platform::kernel;

namespace {

bool IsBlank(WCHAR c)
{
    return c == L' ' || c == L'\t';
}

// The words the child gets as argv. When the command line starts with the
// application name itself, that prefix is the first word even if it holds
// blanks, so an unquoted program path with blanks still reaches the child
// whole; the rest follows the quoting rules.
std::vector<std::wstring> ChildWords(LPCWSTR application, LPCWSTR commandLine)
{
    if (commandLine == nullptr || *commandLine == 0) {
        std::vector<std::wstring> words;
        if (application != nullptr)
            words.emplace_back(application);
        return words;
    }
    if (application != nullptr) {
        const size_t length = WideLength(application);
        if (length > 0 && std::wcsncmp(commandLine, application, length) == 0 &&
            (commandLine[length] == 0 || IsBlank(commandLine[length]))) {
            std::vector<std::wstring> words{application};
            for (std::wstring& word : SplitArguments(commandLine + length))
                words.push_back(std::move(word));
            return words;
        }
    }
    return SplitCommandLine(commandLine);
}

std::string CurrentFolder()
{
    char folder[PATH_MAX];
    return getcwd(folder, sizeof folder) != nullptr ? std::string(folder) : std::string(".");
}

bool IsRunnable(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), X_OK) == 0;
}

// The program as an absolute path, checked before anything is started.
bool ResolveProgram(const std::string& program, bool searchPath, std::string& resolved)
{
    if (searchPath && program.find('/') == std::string::npos) {
        const char* variable = std::getenv("PATH");
        const std::string folders = variable != nullptr ? variable : "/usr/local/bin:/usr/bin:/bin";
        size_t start = 0;
        while (start <= folders.size()) {
            size_t end = folders.find(':', start);
            if (end == std::string::npos)
                end = folders.size();
            const std::string folder = folders.substr(start, end - start);
            if (!folder.empty() && folder[0] == '/' && IsRunnable(folder + "/" + program)) {
                resolved = folder + "/" + program;
                return true;
            }
            start = end + 1;
        }
        SetLastError(ERROR_FILE_NOT_FOUND);
        return false;
    }
    resolved = program[0] == '/' ? program : CurrentFolder() + "/" + program;
    struct stat info;
    if (stat(resolved.c_str(), &info) != 0) {
        SetLastErrorForPath(errno, resolved);
        return false;
    }
    if (!S_ISREG(info.st_mode) || access(resolved.c_str(), X_OK) != 0) {
        SetLastError(ERROR_ACCESS_DENIED);
        return false;
    }
    return true;
}

// The environment block: "NAME=value" texts one after another, each ended
// by a zero, the block by one more; wide with CREATE_UNICODE_ENVIRONMENT.
std::vector<std::string> EnvironmentFromBlock(LPVOID block, bool wide)
{
    std::vector<std::string> entries;
    if (wide) {
        for (const WCHAR* p = static_cast<const WCHAR*>(block); *p != 0; p += WideLength(p) + 1)
            entries.push_back(ToUtf8(p));
    } else {
        for (const char* p = static_cast<const char*>(block); *p != 0; p += std::strlen(p) + 1)
            entries.emplace_back(p);
    }
    return entries;
}

std::vector<char*> Pointers(std::vector<std::string>& texts)
{
    std::vector<char*> pointers;
    for (std::string& text : texts)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

// The descriptors that become the child's 0, 1 and 2. Copies made here
// (of /dev/null, or of a descriptor below 3 that the moves could overwrite)
// are closed when the object goes.
class StandardStreams {
public:
    ~StandardStreams()
    {
        for (int fd : owned_)
            close(fd);
    }

    bool Set(int index, HANDLE handle, bool given)
    {
        int fd = index;
        if (given) {
            if (handle == nullptr || handle == INVALID_HANDLE_VALUE) {
                fd = open("/dev/null", O_RDWR | O_CLOEXEC);
                if (fd < 0) {
                    SetLastErrorFromErrno();
                    return false;
                }
                owned_.push_back(fd);
            } else {
                std::shared_ptr<FileObject> file = LookupAs<FileObject>(handle, ObjectKind::File);
                if (!file)
                    return false;
                fd = file->fd;
                files_.push_back(std::move(file));
            }
        }
        if (fd < 3) {
            fd = fcntl(fd, F_DUPFD_CLOEXEC, 3);
            if (fd < 0) {
                SetLastErrorFromErrno();
                return false;
            }
            owned_.push_back(fd);
        }
        fds_[index] = fd;
        return true;
    }

    int operator[](int index) const { return fds_[index]; }

private:
    int fds_[3] = {0, 1, 2};
    std::vector<int> owned_;
    std::vector<std::shared_ptr<FileObject>> files_; // kept open during the start
};

DWORD SpawnError(int error)
{
    switch (error) {
    case ENOENT:
        return ERROR_FILE_NOT_FOUND;
    case ENOEXEC:
        return ERROR_BAD_EXE_FORMAT;
    case EACCES:
    case EPERM:
        return ERROR_ACCESS_DENIED;
    default:
        return ErrorFromErrno(error);
    }
}

void* Reap(void* argument)
{
    auto* owned = static_cast<std::shared_ptr<ProcessObject>*>(argument);
    std::shared_ptr<ProcessObject> process = std::move(*owned);
    delete owned;

    siginfo_t info = {};
    int result;
    do {
        result = waitid(P_PID, static_cast<id_t>(process->pid), &info, WEXITED | WNOWAIT);
    } while (result != 0 && errno == EINTR);
    {
        std::lock_guard<std::mutex> guard(WaitLock());
        DWORD code = 0; // when someone else collected the child, its code is lost
        if (result == 0) {
            if (info.si_code == CLD_EXITED)
                code = static_cast<DWORD>(info.si_status);
            else if (process->terminateRequested && info.si_status == SIGKILL)
                code = process->terminateCode;
            else
                code = 128 + static_cast<DWORD>(info.si_status);
        }
        process->exitCode = code;
        process->exited = true;
    }
    NotifyStateChanged();
    while (waitpid(process->pid, nullptr, 0) < 0 && errno == EINTR) {
    }
    return nullptr;
}

} // namespace

namespace platform::kernel {

bool StartReaper(std::shared_ptr<ProcessObject> process)
{
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
    pthread_attr_setstacksize(&attributes, 256 * 1024);
    auto* argument = new std::shared_ptr<ProcessObject>(std::move(process));
    pthread_t thread;
    const int error = pthread_create(&thread, &attributes, Reap, argument);
    pthread_attr_destroy(&attributes);
    if (error != 0) {
        delete argument;
        SetLastError(ErrorFromErrno(error));
        return false;
    }
    return true;
}

} // namespace platform::kernel

BOOL CreateProcessW(LPCWSTR lpApplicationName, LPWSTR lpCommandLine, LPSECURITY_ATTRIBUTES lpProcessAttributes,
                    LPSECURITY_ATTRIBUTES lpThreadAttributes, BOOL bInheritHandles, DWORD dwCreationFlags,
                    LPVOID lpEnvironment, LPCWSTR lpCurrentDirectory, LPSTARTUPINFOW lpStartupInfo,
                    LPPROCESS_INFORMATION lpProcessInformation)
{
    if (lpStartupInfo == nullptr || lpProcessInformation == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // Windows and consoles do not exist for children here; the flags that
    // ask for them change nothing.
    const DWORD knownFlags = CREATE_NEW_CONSOLE | CREATE_NO_WINDOW | CREATE_UNICODE_ENVIRONMENT;
    if ((dwCreationFlags & ~knownFlags) != 0)
        ReportUnsupported("CreateProcessW flags", dwCreationFlags & ~knownFlags);

    std::vector<std::wstring> words = ChildWords(lpApplicationName, lpCommandLine);
    if (words.empty()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const std::wstring program = lpApplicationName != nullptr ? std::wstring(lpApplicationName) : words[0];
    std::string nativeProgram, path;
    if (!NativePath(program.c_str(), nativeProgram) ||
        !ResolveProgram(nativeProgram, lpApplicationName == nullptr, path))
        return FALSE;

    std::string folder;
    if (lpCurrentDirectory != nullptr) {
        if (!NativePath(lpCurrentDirectory, folder))
            return FALSE;
        struct stat info;
        if (stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
            SetLastError(ERROR_DIRECTORY);
            return FALSE;
        }
    }

    StandardStreams streams;
    const bool given = (lpStartupInfo->dwFlags & STARTF_USESTDHANDLES) != 0;
    if (!streams.Set(0, lpStartupInfo->hStdInput, given) || !streams.Set(1, lpStartupInfo->hStdOutput, given) ||
        !streams.Set(2, lpStartupInfo->hStdError, given))
        return FALSE;

    std::vector<std::string> arguments;
    for (const std::wstring& word : words)
        arguments.push_back(ToUtf8(word.c_str(), word.size()));
    std::vector<char*> argv = Pointers(arguments);
    std::vector<std::string> environment;
    std::vector<char*> envp;
    if (lpEnvironment != nullptr) {
        environment = EnvironmentFromBlock(lpEnvironment, (dwCreationFlags & CREATE_UNICODE_ENVIRONMENT) != 0);
        envp = Pointers(environment);
    }

    // Only the three standard streams reach the child: every descriptor of
    // ours is close-on-exec, and all others from 3 up are closed as well.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    for (int i = 0; i < 3; ++i)
        posix_spawn_file_actions_adddup2(&actions, streams[i], i);
    if (!folder.empty())
        posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);

    // The child starts with default signal handling and nothing blocked,
    // whatever this thread has set up.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    for (int sig = 1; sig < 32; ++sig) {
        if (sig != SIGKILL && sig != SIGSTOP)
            sigaddset(&defaults, sig);
    }
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    pid_t pid = 0;
    const int error = posix_spawn(&pid, path.c_str(), &actions, &attributes, argv.data(),
                                  lpEnvironment != nullptr ? envp.data() : environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (error != 0) {
        SetLastError(SpawnError(error));
        return FALSE;
    }

    auto process = std::make_shared<ProcessObject>(pid);
    if (!StartReaper(process)) {
        // Nobody could wait for it: end it now rather than leave it unwatched.
        kill(pid, SIGKILL);
        while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
        }
        return FALSE;
    }
    lpProcessInformation->hProcess = InsertHandle(process);
    lpProcessInformation->hThread = InsertHandle(std::make_shared<ProcessThreadObject>(process));
    lpProcessInformation->dwProcessId = static_cast<DWORD>(pid);
    lpProcessInformation->dwThreadId = static_cast<DWORD>(pid); // the main thread's id is the process id
    return TRUE;
}

namespace {

// A process of that number exists, this user's or another's.
bool ProcessExists(pid_t pid)
{
    return kill(pid, 0) == 0 || errno == EPERM;
}

} // namespace

// Only to learn whether a process runs: PROCESS_QUERY_LIMITED_INFORMATION.
// No such process gives ERROR_INVALID_PARAMETER, as on Windows.
HANDLE OpenProcess(DWORD dwDesiredAccess, BOOL bInheritHandle, DWORD dwProcessId)
{
    if (dwDesiredAccess != PROCESS_QUERY_LIMITED_INFORMATION || bInheritHandle) {
        ReportUnsupported("OpenProcess access", dwDesiredAccess);
        SetLastError(ERROR_ACCESS_DENIED);
        return nullptr;
    }
    const auto pid = static_cast<pid_t>(dwProcessId);
    if (pid <= 0 || static_cast<DWORD>(pid) != dwProcessId || !ProcessExists(pid)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return InsertHandle(std::make_shared<OtherProcessObject>(pid));
}

BOOL GetExitCodeProcess(HANDLE hProcess, LPDWORD lpExitCode)
{
    if (lpExitCode == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (hProcess == GetCurrentProcess()) {
        *lpExitCode = STILL_ACTIVE;
        return TRUE;
    }
    // The exit code of a process that is not our child cannot be had here.
    std::shared_ptr<KernelObject> object = LookupHandle(hProcess);
    if (object && object->Kind() == ObjectKind::OtherProcess) {
        if (!ProcessExists(std::static_pointer_cast<OtherProcessObject>(object)->pid)) {
            SetLastError(ERROR_NOT_SUPPORTED);
            return FALSE;
        }
        *lpExitCode = STILL_ACTIVE;
        return TRUE;
    }
    std::shared_ptr<ProcessObject> process = LookupAs<ProcessObject>(hProcess, ObjectKind::Process);
    if (!process)
        return FALSE;
    std::lock_guard<std::mutex> guard(WaitLock());
    *lpExitCode = process->exited ? process->exitCode : STILL_ACTIVE;
    return TRUE;
}

// Kills the child; its exit code becomes uExitCode. Like on Windows, the
// call does not wait for the end: wait on the handle for that.
BOOL TerminateProcess(HANDLE hProcess, UINT uExitCode)
{
    std::shared_ptr<ProcessObject> process = LookupAs<ProcessObject>(hProcess, ObjectKind::Process);
    if (!process)
        return FALSE;
    std::lock_guard<std::mutex> guard(WaitLock());
    if (process->exited) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    if (!process->terminateRequested) {
        process->terminateRequested = true;
        process->terminateCode = uExitCode;
    }
    // A debugger's end takes its debuggee along on Windows; here the
    // debuggee is a grandchild, so everything the process started goes too.
    const std::vector<pid_t> descendants = platform::kernel::DescendantsOf(process->pid);
    kill(process->pid, SIGKILL);
    for (pid_t pid : descendants)
        kill(pid, SIGKILL);
    return TRUE;
}

// Console programs have no input queue to become idle; the answer is at once.
DWORD WaitForInputIdle(HANDLE hProcess, DWORD dwMilliseconds)
{
    if (!LookupAs<ProcessObject>(hProcess, ObjectKind::Process))
        return WAIT_FAILED;
    return 0;
}
