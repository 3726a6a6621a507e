/*
 * Finds the folder with the debugger's Python module and builds an environment block that names it
 * first in PYTHONPATH. LldbModuleFolder searches below the toolchain's root, and its result is
 * meant for EnvironmentWithPythonPath. An empty folder passes through as an empty block, which
 * tells the caller that there is nothing to add.
 */
#include "tools/DebuggerEnvironment.h"

#include "files/QFileFind.h"
#include "files/QPathStr.h"

#include <cwchar>

using quarn::core::QArray;
using quarn::core::QString;
using quarn::files::QFileFind;
using quarn::files::QPathStr;

namespace tools {

namespace {

const wchar_t PythonPathName[] = L"PYTHONPATH=";
// Where Debian's and the upstream builds put the module.
const wchar_t* const PackageFolders[] = {L"dist-packages", L"site-packages"};

bool IsFile(const QString& path)
{
    const DWORD attributes = GetFileAttributesW(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// The folder above the one the file is in: ROOT for ROOT/bin/lldb.
QString GrandParent(const QString& path)
{
    const wchar_t* text = path;
    int end = path.GetLength();
    // Walks back to the second separator from the right. With "/" as separator, "/opt/x/bin/lldb"
    // stops at end 7 and yields the first 6 characters, "/opt/x". Fewer than two separators give
    // an empty text.
    for (int separators = 0; end > 0; --end) {
        if (text[end - 1] == PATH_SEP && ++separators == 2)
            break;
    }
    return end > 0 ? QString(text, end - 1) : QString();
}

void Append(QArray<WCHAR>& block, const wchar_t* text, size_t length)
{
    for (size_t i = 0; i < length; ++i)
        block.Add(text[i]);
}

} // namespace

QString LldbModuleFolder(const QString& lldbPath)
{
    const QString root = GrandParent(lldbPath);
    if (root.GetLength() == 0)
        return QString();
    QPathStr lib(root);
    lib.AppendPath(L"lib");
    QPathStr pattern(lib);
    pattern.AppendPath(L"python3*");
    QFileFind find(pattern);
    WIN32_FIND_DATAW entry;
    while (find.FindNext(entry)) {
        // The pattern can also match plain files, which cannot hold the packages.
        if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
            continue;
        for (const wchar_t* packages : PackageFolders) {
            QPathStr folder(lib);
            folder.AppendPath(entry.cFileName);
            folder.AppendPath(packages);
            QPathStr module(folder);
            module.AppendPath(L"lldb");
            module.AppendPath(L"embedded_interpreter.py");
            if (IsFile(module))
                return folder;
        }
    }
    return QString();
}

void EnvironmentWithPythonPath(const QString& folder, QArray<WCHAR>& block)
{
    if (folder.GetLength() == 0)
        return;
    const size_t nameLength = std::wcslen(PythonPathName);
    LPWSTR strings = GetEnvironmentStringsW();
    bool added = false;
    // The block is a run of null-terminated strings closed by an empty one, so each step skips the
    // text and its null.
    for (const WCHAR* entry = strings; entry != nullptr && *entry != 0; entry += std::wcslen(entry) + 1) {
        const size_t length = std::wcslen(entry);
        if (std::wcsncmp(entry, PythonPathName, nameLength) == 0) {
            Append(block, PythonPathName, nameLength);
            Append(block, folder, static_cast<size_t>(folder.GetLength()));
            // The colon is added just when an old value follows; otherwise the list would end in
            // an empty entry. With folder /m, "PYTHONPATH=/a" becomes "PYTHONPATH=/m:/a" and
            // "PYTHONPATH=" becomes "PYTHONPATH=/m".
            if (length > nameLength)
                block.Add(L':');
            Append(block, entry + nameLength, length - nameLength);
            added = true;
        } else {
            Append(block, entry, length);
        }
        block.Add(0);
    }
    if (strings != nullptr)
        FreeEnvironmentStringsW(strings);
    if (!added) {
        Append(block, PythonPathName, nameLength);
        Append(block, folder, static_cast<size_t>(folder.GetLength()));
        block.Add(0);
    }
    // This second null closes the whole block; without it a reader would run past the last entry.
    block.Add(0);
}

} // namespace tools
