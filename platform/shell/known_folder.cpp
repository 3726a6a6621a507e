// SHGetKnownFolderPath. The local application-data folder is the user's
// configuration folder here: $XDG_CONFIG_HOME, or ~/.config when that is
// unset (or not an absolute path). It always exists on Windows, so it is
// made when missing.
#include "win32/kernel.h"
#include "win32/shell.h"

#include "platform/kernel/kernel_private.h"

#include <cerrno>
#include <cstdlib>
#include <cwchar>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace platform::kernel;

namespace {

std::string HomeFolder()
{
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/')
        return home;
    struct passwd entry;
    struct passwd* found = nullptr;
    char buffer[4096];
    if (getpwuid_r(getuid(), &entry, buffer, sizeof buffer, &found) == 0 && found != nullptr &&
        found->pw_dir != nullptr)
        return found->pw_dir;
    return "/";
}

std::string ConfigurationFolder()
{
    const char* configured = std::getenv("XDG_CONFIG_HOME");
    std::string folder = (configured != nullptr && configured[0] == '/') ? configured : HomeFolder() + "/.config";
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

// Makes the folder and any missing parents, private to the user as the
// configuration folder should be.
bool MakeFolders(const std::string& folder)
{
    struct stat info;
    if (stat(folder.c_str(), &info) == 0)
        return S_ISDIR(info.st_mode) || (errno = ENOTDIR, false);
    const size_t slash = folder.rfind('/');
    if (slash != std::string::npos && slash > 0 && !MakeFolders(folder.substr(0, slash)))
        return false;
    return mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST;
}

} // namespace

HRESULT SHGetKnownFolderPath(REFKNOWNFOLDERID rfid, DWORD dwFlags, HANDLE hToken, PWSTR* ppszPath)
{
    if (ppszPath == nullptr)
        return E_INVALIDARG;
    *ppszPath = nullptr;
    if (!(rfid == FOLDERID_LocalAppData)) {
        ReportUnsupported("known folder", rfid.Data1);
        return E_INVALIDARG;
    }
    if (hToken != nullptr) {
        ReportUnsupported("SHGetKnownFolderPath for another user", 1);
        return E_INVALIDARG;
    }
    const std::string folder = ConfigurationFolder();
    if (!(dwFlags & KF_FLAG_DONT_VERIFY) && !MakeFolders(folder))
        return HRESULT_FROM_WIN32(ErrorFromErrno(errno));
    const std::wstring wide = ToUtf16(folder);
    auto* out = static_cast<PWSTR>(CoTaskMemAlloc((wide.size() + 1) * sizeof(WCHAR)));
    if (out == nullptr)
        return E_OUTOFMEMORY;
    wmemcpy(out, wide.c_str(), wide.size() + 1);
    *ppszPath = out;
    return S_OK;
}
