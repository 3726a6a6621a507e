// Directory search: FindFirstFileExW, FindFirstFileW, FindNextFileW and
// FindClose. Names match case-sensitively, as file names are here; "." and
// ".." are reported, as Windows does, and come first; the rest follow in
// name order, capitals folded.
#include "win32/kernel.h"

#include "platform/kernel/kernel_private.h"
#include "platform/kernel/objects.h"

#include <algorithm>
#include <cerrno>
#include <cwchar>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace platform::kernel;

namespace {

// Runs a directory search over a snapshot. FindFirstFileExW splits the path into folder and
// pattern, reads the whole folder once, keeps the names that Matches accepts and sorts them with
// NameOrder. Step then walks that list and has Describe look each name up only when its turn
// comes, so files made later are not seen and vanished ones are skipped. The FindObject behind the
// handle carries the list, the position and the open folder from one call to the next, until
// FindClose.
class FindObject : public KernelObject {
public:
    explicit FindObject(int folder) : KernelObject(ObjectKind::Find), folder(folder) {}
    // Runs when the last shared_ptr goes, which also covers the early returns of FindFirstFileExW.
    ~FindObject() override { close(folder); }

    // Stays open for the whole search: Describe looks names up relative to it, so the search goes
    // on in the same folder even if that is renamed.
    const int folder;
    bool directoriesOnly = false;
    std::vector<std::string> names; // matching names, in the order reported
    size_t next = 0;
    // Guards next, so that two threads using one handle do not get the same entry.
    std::mutex lock;
};

// Matches the whole name, one UTF-16 unit at a time, and calls itself for what follows a star.
bool Glob(const wchar_t* pattern, const wchar_t* name)
{
    while (*pattern != 0) {
        if (*pattern == L'*') {
            // A run of stars means the same as one, and skipping it saves a level of recursion for
            // each.
            while (*pattern == L'*')
                ++pattern;
            if (*pattern == 0)
                return true;
            // Tries the rest of the pattern on every tail of the name: for "a*c" and "abbc" the
            // tails "bbc" and "bc" fail and "c" matches. The end test comes after the try, so the
            // empty tail gets its turn as well.
            for (const wchar_t* rest = name;; ++rest) {
                if (Glob(pattern, rest))
                    return true;
                if (*rest == 0)
                    return false;
            }
        }
        // A "?" needs a character to stand for; at the end of the name it fails.
        if (*name == 0 || (*pattern != L'?' && *pattern != *name))
            return false;
        ++pattern;
        ++name;
    }
    return *name == 0;
}

// The wildcards * and ?, with the two old rules Windows keeps: a pattern
// ending in ".*" also matches names without an extension (so "*.*" matches
// every name), and one ending in "." matches names that have no dot.
bool Matches(const std::wstring& pattern, const std::wstring& name)
{
    if (Glob(pattern.c_str(), name.c_str()))
        return true;
    // "foo.*" is tried again as "foo", so it finds "foo" but not "foobar".
    if (pattern.size() >= 2 && pattern.ends_with(L".*"))
        return Glob(pattern.substr(0, pattern.size() - 2).c_str(), name.c_str());
    // "*." is tried again as "*" and so finds "Makefile". The name must have no dot, or the
    // shortened pattern would let "a.txt" in too.
    if (pattern.size() >= 2 && pattern.back() == L'.' && pattern != L".." && name.find(L'.') == std::wstring::npos)
        return Glob(pattern.substr(0, pattern.size() - 1).c_str(), name.c_str());
    return false;
}

bool NameOrder(const std::string& a, const std::string& b)
{
    auto rank = [](const std::string& name) { return name == "." ? 0 : (name == ".." ? 1 : 2); };
    if (rank(a) != rank(b))
        return rank(a) < rank(b);
    // Folds ASCII letters only. Taking the byte as unsigned puts the bytes of other UTF-8
    // characters after all ASCII ones.
    auto fold = [](unsigned char c) { return (c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c; };
    const bool less = std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                                   [&](char x, char y) { return fold(x) < fold(y); });
    const bool greater = std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(),
                                                      [&](char x, char y) { return fold(x) < fold(y); });
    // Names that differ only in case tie in both folded comparisons; plain byte order then
    // decides, "README" before "readme". Without it their order would be left to std::sort.
    return less || (!greater && a < b);
}

FILETIME StampToFileTime(const struct statx_timestamp& stamp)
{
    struct timespec time;
    time.tv_sec = static_cast<time_t>(stamp.tv_sec);
    time.tv_nsec = static_cast<long>(stamp.tv_nsec);
    return ToFileTime(time);
}

// Fills the entry for one name; false when it has vanished meanwhile.
bool Describe(FindObject& search, const std::string& name, WIN32_FIND_DATAW& data)
{
    // A link is a reparse point, as Windows reports its links; the rest
    // describes what it leads to, or the link itself when that is missing.
    struct statx info;
    // The entry itself is asked about first, without following it, as only this shows that it is a
    // link.
    if (statx(search.folder, name.c_str(), AT_SYMLINK_NOFOLLOW, STATX_BASIC_STATS | STATX_BTIME, &info) != 0)
        return false;
    const bool link = S_ISLNK(info.stx_mode);
    if (link) {
        struct statx target;
        // info is replaced only on success, so a link with a missing target keeps its own times
        // and size.
        if (statx(search.folder, name.c_str(), 0, STATX_BASIC_STATS | STATX_BTIME, &target) == 0)
            info = target;
    }
    // AttributesOf looks at the mode alone, so the rest of the stat can stay zero.
    struct stat basic = {};
    basic.st_mode = info.stx_mode;
    // Clears what an earlier entry left in the caller's buffer; a folder's size stays 0 because of
    // this.
    data = WIN32_FIND_DATAW{};
    data.dwFileAttributes = AttributesOf(basic, name);
    if (link)
        data.dwFileAttributes |= FILE_ATTRIBUTE_REPARSE_POINT;
    data.ftLastWriteTime = StampToFileTime(info.stx_mtime);
    data.ftLastAccessTime = StampToFileTime(info.stx_atime);
    data.ftCreationTime = StampToFileTime((info.stx_mask & STATX_BTIME) ? info.stx_btime : info.stx_mtime);
    if (!S_ISDIR(info.stx_mode)) {
        data.nFileSizeHigh = static_cast<DWORD>(info.stx_size >> 32);
        data.nFileSizeLow = static_cast<DWORD>(info.stx_size & 0xFFFFFFFFu);
    }
    const std::wstring wide = ToUtf16(name);
    // Leaves room for the terminator; a longer name is cut to MAX_PATH - 1 units.
    const size_t length = std::min(wide.size(), static_cast<size_t>(MAX_PATH - 1));
    wmemcpy(data.cFileName, wide.data(), length);
    data.cFileName[length] = 0;
    return true;
}

// The next entry that still exists (and is a folder, when asked for).
bool Step(FindObject& search, WIN32_FIND_DATAW& data)
{
    std::lock_guard<std::mutex> guard(search.lock);
    while (search.next < search.names.size()) {
        // The position moves on before the entry is looked at, so a skipped name is not tried
        // again. When false is returned, data may still hold an entry that was passed over.
        const std::string& name = search.names[search.next++];
        if (Describe(search, name, data) &&
            (!search.directoriesOnly || (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)))
            return true;
    }
    return false;
}

} // namespace

HANDLE FindFirstFileExW(LPCWSTR lpFileName, FINDEX_INFO_LEVELS fInfoLevelId, LPVOID lpFindFileData,
                        FINDEX_SEARCH_OPS fSearchOp, LPVOID lpSearchFilter, DWORD dwAdditionalFlags)
{
    if (lpFindFileData == nullptr || lpSearchFilter != nullptr ||
        (fInfoLevelId != FindExInfoStandard && fInfoLevelId != FindExInfoBasic) ||
        (fSearchOp != FindExSearchNameMatch && fSearchOp != FindExSearchLimitToDirectories)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    // Other flags are reported, but the search goes on. Asking for case sensitivity changes
    // nothing, as Matches works that way already.
    if ((dwAdditionalFlags & ~static_cast<DWORD>(FIND_FIRST_EX_CASE_SENSITIVE | FIND_FIRST_EX_LARGE_FETCH)) != 0)
        ReportUnsupported("FindFirstFileExW flags", dwAdditionalFlags);
    std::string path;
    if (!NativePath(lpFileName, path))
        return INVALID_HANDLE_VALUE;

    const size_t slash = path.rfind('/');
    const std::string folderPath = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    const std::wstring pattern = ToUtf16(slash == std::string::npos ? path : path.substr(slash + 1));

    const int folder = open(folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) {
        const int error = errno;
        SetLastError(error == ENOENT || error == ENOTDIR ? ERROR_PATH_NOT_FOUND : ErrorFromErrno(error));
        return INVALID_HANDLE_VALUE;
    }
    // From here the object owns the descriptor, so the returns below need not close it.
    auto search = std::make_shared<FindObject>(folder);
    search->directoriesOnly = fSearchOp == FindExSearchLimitToDirectories;

    // fdopendir takes its descriptor over and closedir closes it, so the listing gets a copy and
    // the search keeps its own.
    const int listing = dup(folder);
    DIR* entries = listing < 0 ? nullptr : fdopendir(listing);
    if (entries == nullptr) {
        // The error is recorded before close, which could change errno.
        SetLastErrorFromErrno();
        if (listing >= 0)
            close(listing);
        return INVALID_HANDLE_VALUE;
    }
    // A path ending in a slash leaves no pattern, so nothing is listed and the call ends with
    // ERROR_FILE_NOT_FOUND.
    if (!pattern.empty()) {
        while (const dirent* entry = readdir(entries)) {
            const std::string name = entry->d_name;
            if (Matches(pattern, ToUtf16(name)))
                search->names.push_back(name);
        }
    }
    closedir(entries);
    std::sort(search->names.begin(), search->names.end(), NameOrder);

    auto& data = *static_cast<WIN32_FIND_DATAW*>(lpFindFileData);
    // The handle is made only once a first entry is found; otherwise the search is dropped here
    // and its folder closed.
    if (!Step(*search, data)) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    SetLastError(ERROR_SUCCESS);
    return InsertHandle(std::move(search));
}

HANDLE FindFirstFileW(LPCWSTR lpFileName, LPWIN32_FIND_DATAW lpFindFileData)
{
    return FindFirstFileExW(lpFileName, FindExInfoStandard, lpFindFileData, FindExSearchNameMatch, nullptr, 0);
}

BOOL FindNextFileW(HANDLE hFindFile, LPWIN32_FIND_DATAW lpFindFileData)
{
    std::shared_ptr<FindObject> search = LookupAs<FindObject>(hFindFile, ObjectKind::Find);
    if (!search)
        return FALSE;
    if (lpFindFileData == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // Running out is ERROR_NO_MORE_FILES here, whereas a first call that finds nothing reports
    // ERROR_FILE_NOT_FOUND.
    if (!Step(*search, *lpFindFileData)) {
        SetLastError(ERROR_NO_MORE_FILES);
        return FALSE;
    }
    return TRUE;
}

BOOL FindClose(HANDLE hFindFile)
{
    // The kind is checked first, so that a file or event handle passed by mistake is refused and
    // stays open.
    if (!LookupAs<FindObject>(hFindFile, ObjectKind::Find))
        return FALSE;
    return CloseHandle(hFindFile);
}
