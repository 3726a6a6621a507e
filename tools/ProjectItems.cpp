// Adding files to a project and taking them out: which filter a file goes
// to, the name the project file stores for it, and new files made from a
// template. The callers save the project.
#include "core/ErrorText.h"
#include "tools/Project.h"

#include <iterator>
#include <vector>

namespace tools {

using quarn::core::QObArray;
using quarn::core::QString;

namespace {

// Each entry carries its dot because HasExtension compares the text from the last dot on. The
// comparison ignores case, so "MAIN.CPP" is a source too.
const wchar_t* const kSourceExtensions[] = {L".c", L".cc", L".cpp", L".cxx", L".c++"};
const wchar_t* const kHeaderExtensions[] = {L".h", L".hh", L".hpp", L".hxx", L".h++", L".inl", L".ipp", L".tpp"};

bool HasExtension(const QString& fileName, const wchar_t* const* list, size_t count)
{
    const int dot = fileName.ReverseFind(L'.');
    // The first test covers both no dot (-1) and a leading dot (0), and so keeps dot - 1 a valid
    // index. A dot in a folder name does not count ("v1.2\readme"), nor does a file that is all
    // extension ("src\.cpp").
    if (dot <= 0 || fileName.Find(PATH_SEP, dot) >= 0 || fileName[dot - 1] == PATH_SEP)
        return false;
    const QString extension = fileName.Mid(dot);
    for (size_t i = 0; i < count; ++i) {
        if (extension.CompareNoCase(list[i]) == 0)
            return true;
    }
    return false;
}

// The path with "." and ".." resolved and doubled separators gone, without
// looking at the disk; the path itself when it cannot be resolved.
QString Resolved(const QString& path)
{
    if (path.GetLength() == 0)
        return path;
    // A relative path gets the current folder put in front, so the result can be longer than the
    // input; the extra 4096 characters leave room for that.
    std::vector<wchar_t> buffer(static_cast<size_t>(path.GetLength()) + 4096);
    const DWORD length = GetFullPathNameW(path, static_cast<DWORD>(buffer.size()), buffer.data(), nullptr);
    // GetFullPathNameW returns 0 on failure and the size it needs when the buffer is too small, so
    // a length that reaches the buffer size means nothing usable was written.
    if (length == 0 || length >= buffer.size())
        return path;
    return QString(buffer.data(), static_cast<int>(length));
}

// The parts between separators; empty parts (a leading or trailing
// separator) are left out.
std::vector<QString> PartsOf(const QString& path)
{
    std::vector<QString> parts;
    const QObArray<QString> split = path.Split(PATH_SEP);
    for (size_t i = 0; i < split.GetCount(); ++i) {
        if (split[i]->GetLength() > 0)
            parts.push_back(*split[i]);
    }
    return parts;
}

// True for a single "." as well. Whole parts are compared, so a name such as "a..b.cpp" does not
// count.
bool HasDotDot(const QString& name)
{
    const std::vector<QString> parts = PartsOf(name);
    for (const QString& part : parts) {
        if (part == L".." || part == L".")
            return true;
    }
    return false;
}

// The caller passes a path that went through Resolved already; only the items' paths are resolved
// here. Both sides need the same form, or two spellings of one file would not match.
MyFileItem* FindIn(const QObArray<MyFileItem>& list, const QString& path)
{
    for (size_t i = 0; i < list.GetCount(); ++i) {
        if (Resolved(list[i]->path) == path)
            return list[i];
    }
    return nullptr;
}

// Finds the item by its address, not by its path, so it must be the pointer that the list holds.
// The loop ends at the removal, since later indexes have shifted by then.
bool RemoveFrom(QObArray<MyFileItem>& list, const MyFileItem* item)
{
    for (size_t i = 0; i < list.GetCount(); ++i) {
        if (list[i] == item) {
            list.RemoveAt(i, 1);
            return true;
        }
    }
    return false;
}

} // namespace

Project::FileKind Project::KindOf(const QString& fileName)
{
    if (HasExtension(fileName, kSourceExtensions, std::size(kSourceExtensions)))
        return FileKind::Source;
    if (HasExtension(fileName, kHeaderExtensions, std::size(kHeaderExtensions)))
        return FileKind::Header;
    return FileKind::Other;
}

// Turns a stored name back into a path, the reverse of StoredNameOf: "C:\work\app" with
// "..\lib\a.cpp" gives "C:\work\lib\a.cpp". With an empty folder no separator is added, so the
// name stays relative.
QString Project::ItemPath(const QString& projectFolder, const QString& storedName)
{
    quarn::files::QPathStr path(projectFolder);
    if (path.GetLength() > 0 && path.GetLastChar() != PATH_SEP)
        path += PATH_SEP;
    path += storedName;
    // Only a name that reaches out is resolved, so a plain name keeps the
    // folder as it was given.
    return HasDotDot(storedName) ? Resolved(path) : QString(path);
}

// Builds the name relative to the project folder. For the folder "C:\work\app" and the file
// "C:\work\lib\a.cpp" two parts are shared, one folder part is left over, and the name becomes
// "..\lib\a.cpp".
QString Project::StoredNameOf(const QString& path) const
{
    const std::vector<QString> base = PartsOf(Resolved(folder));
    const std::vector<QString> file = PartsOf(Resolved(path));
    size_t common = 0;
    // The + 1 keeps the last part of the file out of the comparison, so the file name itself is
    // part of the result even when it equals a folder's name.
    while (common < base.size() && common + 1 < file.size() && base[common] == file[common])
        ++common;
    QString name;
    for (size_t i = common; i < base.size(); ++i)
        name += QString(L"..") + PATH_SEP;
    for (size_t i = common; i < file.size(); ++i) {
        if (i > common)
            name += PATH_SEP;
        name += file[i];
    }
    return name;
}

MyFileItem* Project::FindFile(const QString& path) const
{
    const QString wanted = Resolved(path);
    MyFileItem* found = FindIn(headerFiles, wanted);
    return found != nullptr ? found : FindIn(sourceFiles, wanted);
}

// Changes only the lists in memory and does not check that the file exists. The kind is tested
// first, so a file of another type is reported as NotCode and not searched for.
Project::AddResult Project::AddExistingFile(const QString& path)
{
    const FileKind kind = KindOf(path);
    if (kind == FileKind::Other)
        return AddResult::NotCode;
    if (FindFile(path) != nullptr)
        return AddResult::AlreadyListed;
    const QString stored = StoredNameOf(path);
    // The path is rebuilt from the stored name, so the item holds the same path that ItemPath
    // gives for that name later.
    auto* item = new MyFileItem(stored, ItemPath(folder, stored));
    (kind == FileKind::Header ? headerFiles : sourceFiles).Add(item);
    return AddResult::Added;
}

bool Project::RemoveFile(const MyFileItem* item)
{
    return RemoveFrom(headerFiles, item) || RemoveFrom(sourceFiles, item);
}

// Creates the file first and lists it second, so a failure on the disk leaves the project
// unchanged. On false, reason holds a message for the user.
bool Project::CreateItem(const QString& fileName, const std::string& text, QString& reason)
{
    if (KindOf(fileName) == FileKind::Other) {
        reason = QString(L"\"") + fileName + L"\" is no C or C++ source or header.";
        return false;
    }
    const QString path = ItemPath(folder, fileName);
    // CREATE_NEW makes the existence check and the creation one step, so a file that appears in
    // between is not overwritten.
    HANDLE file = CreateFileW(path, GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                              nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        // Read at once, before the string work below can make calls that change the last error.
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS)
            reason = QString(L"\"") + path + L"\" already exists; existing files are never replaced.";
        else
            reason = QString(L"Cannot create \"") + path + L"\": " + quarn::core::GetErrorText(error);
        return false;
    }
    DWORD written = 0;
    // Empty text needs no write and counts as complete. A write that stores fewer bytes than asked
    // counts as a failure, even when WriteFile itself succeeds.
    const bool complete = text.empty() || (WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written,
                                                     nullptr) &&
                                           written == text.size());
    // Saved before CloseHandle, which may set a last error of its own.
    const DWORD error = GetLastError();
    // The handle does not share delete access, so DeleteFileW below would fail if the file were
    // still open.
    CloseHandle(file);
    if (!complete) {
        // The file was made here and holds only part of its text.
        DeleteFileW(path);
        reason = QString(L"Cannot write \"") + path + L"\": " + quarn::core::GetErrorText(error);
        return false;
    }
    // An item can stay listed after its file has gone from the disk, so creating the file can
    // succeed while its path is found in the lists. The new file is then left in place.
    if (AddExistingFile(path) != AddResult::Added) {
        reason = QString(L"\"") + path + L"\" is in the project already.";
        return false;
    }
    return true;
}

} // namespace tools
