#include "tools/search/FolderFiles.h"

#include "files/QFileFind.h"
#include "files/QPathStr.h"

#include <vector>

using quarn::core::QString;
using quarn::files::QFileFind;
using quarn::files::QPathStr;

namespace tools {

namespace {

// Links are left out, as a recursive grep leaves them: a linked folder may
// lead back up the tree, and a dangling link is no file to search.
bool IsLeftOut(const WIN32_FIND_DATAW& entry)
{
    if (entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)
        return true;
    return (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && wcscmp(entry.cFileName, L".git") == 0;
}

QString Child(const QString& folder, const wchar_t* name)
{
    QPathStr path(folder);
    path.AppendPath(name);
    return path;
}

} // namespace

void ListFolderFiles(const QString& folder, IFoundFiles& found, const std::atomic<bool>& stop)
{
    // Folders still to list, the next on top: no recursion, however deep
    // the tree.
    std::vector<QString> pending{folder};
    std::vector<QString> subfolders;
    while (!pending.empty() && !stop.load(std::memory_order_relaxed)) {
        const QString current = pending.back();
        pending.pop_back();
        subfolders.clear();
        QFileFind find(Child(current, L"*"));
        WIN32_FIND_DATAW entry;
        while (find.FindNext(entry) && !stop.load(std::memory_order_relaxed)) {
            if (IsLeftOut(entry))
                continue;
            if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                subfolders.push_back(Child(current, entry.cFileName));
            else
                found.AddFile(Child(current, entry.cFileName));
        }
        if (find.lastError != ERROR_NO_MORE_FILES && find.lastError != ERROR_FILE_NOT_FOUND)
            found.FolderFailed(current, find.lastError);
        pending.insert(pending.end(), subfolders.rbegin(), subfolders.rend());
    }
}

} // namespace tools
