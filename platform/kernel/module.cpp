// The program's module: its handle and file name; the environment.
#include "win32/kernel.h"

#include "platform/kernel/kernel_private.h"
#include "platform/kernel/objects.h"

#include <cerrno>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <unistd.h>

extern char** environ;
#include <vector>

extern char** environ;

using namespace platform::kernel;

namespace {

// Any fixed, non-null address serves as the one module's handle.
char programModule;

// The handle is the address of a static char, so it is the same on each call and can be compared
// with ==. It points at no module image, so nothing may be read through it.
HMODULE ProgramModule()
{
    return reinterpret_cast<HMODULE>(&programModule);
}

bool ReadLink(const std::string& link, std::string& target)
{
    std::vector<char> buffer(256);
    for (;;) {
        const ssize_t length = readlink(link.c_str(), buffer.data(), buffer.size());
        if (length < 0) {
            SetLastErrorFromErrno();
            return false;
        }
        // readlink cuts a long target without an error, so a result that fills the buffer may be
        // incomplete. A target of exactly 256 bytes is therefore read again with 512.
        if (static_cast<size_t>(length) < buffer.size()) {
            // readlink writes no terminator, so the length has to be passed along.
            target.assign(buffer.data(), static_cast<size_t>(length));
            return true;
        }
        buffer.resize(buffer.size() * 2);
    }
}

} // namespace

HMODULE GetModuleHandleW(LPCWSTR lpModuleName)
{
    if (lpModuleName == nullptr)
        return ProgramModule();
    // Any name ends here, even the program's own: only a null name yields the handle.
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
}

// A name too long for the buffer is cut to nSize - 1 units and terminated;
// the answer is then nSize, with ERROR_INSUFFICIENT_BUFFER.
DWORD GetModuleFileNameW(HMODULE hModule, LPWSTR lpFilename, DWORD nSize)
{
    if (hModule != nullptr && hModule != ProgramModule()) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return 0;
    }
    std::string path;
    if (!ReadLink("/proc/self/exe", path))
        return 0;
    // nSize counts wide units, not bytes, so the path is converted before the lengths are
    // compared.
    const std::wstring name = ToUtf16(path);
    if (lpFilename == nullptr || nSize == 0) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    // Equality counts as too long because the terminator needs a unit. A name of 10 units with
    // nSize 10 is cut to 9 and answers 10; with nSize 11 it fits and also answers 10.
    if (name.size() >= nSize) {
        wmemcpy(lpFilename, name.data(), nSize - 1);
        lpFilename[nSize - 1] = 0;
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return nSize;
    }
    wmemcpy(lpFilename, name.data(), name.size());
    lpFilename[name.size()] = 0;
    // The last error is cleared because the returned number alone does not tell a whole name from
    // a cut one.
    SetLastError(ERROR_SUCCESS);
    return static_cast<DWORD>(name.size());
}

// The name is cut to fit and terminated; the answer is the number of units
// copied, without the terminator.
DWORD K32GetModuleFileNameExW(HANDLE hProcess, HMODULE hModule, LPWSTR lpFilename, DWORD nSize)
{
    std::string link = "/proc/self/exe";
    if (hProcess != GetCurrentProcess()) {
        // Only handles of kind Process pass; one from OpenProcess has kind OtherProcess, and
        // LookupAs refuses it with ERROR_INVALID_HANDLE.
        std::shared_ptr<ProcessObject> process = LookupAs<ProcessObject>(hProcess, ObjectKind::Process);
        if (!process)
            return 0;
        link = "/proc/" + std::to_string(process->pid) + "/exe";
    }
    if (hModule != nullptr && hModule != ProgramModule()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    if (lpFilename == nullptr || nSize == 0) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    std::string path;
    if (!ReadLink(link, path))
        return 0;
    const std::wstring name = ToUtf16(path);
    // The zero check above keeps nSize - 1 from wrapping round. With nSize 1 the length is 0 and
    // just the terminator is written.
    const size_t length = name.size() < nSize ? name.size() : nSize - 1;
    wmemcpy(lpFilename, name.data(), length);
    lpFilename[length] = 0;
    return static_cast<DWORD>(length);
}

DWORD GetEnvironmentVariableW(LPCWSTR lpName, LPWSTR lpBuffer, DWORD nSize)
{
    if (lpName == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const char* value = std::getenv(ToUtf8(lpName).c_str());
    if (value == nullptr) {
        SetLastError(ERROR_ENVVAR_NOT_FOUND);
        return 0;
    }
    // CopyOut decides the answer: the value "abc" with nSize 4 is copied and gives 3, with nSize 3
    // nothing is written and the answer is 4.
    return CopyOut(ToUtf16(std::string(value)), lpBuffer, nSize);
}

// The block: "NAME=value" texts one after another, each ended by a zero,
// the block by one more, as CreateProcessW takes it.
LPWCH GetEnvironmentStringsW(void)
{
    std::wstring block;
    for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
        block += ToUtf16(std::string(*entry));
        block.push_back(0);
    }
    if (block.empty())
        block.push_back(0);
    block.push_back(0);
    WCHAR* copy = new WCHAR[block.size()];
    wmemcpy(copy, block.data(), block.size());
    return copy;
}

BOOL FreeEnvironmentStringsW(LPWCH penv)
{
    delete[] penv;
    return TRUE;
}
