/*
 * Decides whether an output can be kept by comparing the command noted beside it, and the write
 * times of its inputs, with the output itself. The builder is expected to call ForgetCommand
 * before it tries a step and RecordCommand after the step succeeded; the two checks then read that
 * note back. A missing output, note, dependency file or input answers "not current", so doubt
 * leads to a rebuild.
 */
#include "tools/UpToDate.h"

#include "core/QBuffer.h"
#include "files/QFile.h"
#include "tools/FileTimes.h"

#include <cwchar>
#include <string>

using quarn::core::QBuffer;
using quarn::core::QObArray;
using quarn::core::QString;
using quarn::files::QFile;

namespace tools {

namespace {

// The whole file as text; false when it cannot be read.
bool ReadText(const QString& path, QString& text)
{
    QFile file;
    if (!file.Open(path, 0))
        return false;
    std::string bytes;
    char chunk[16384];
    for (;;) {
        const DWORD read = file.Read(chunk, sizeof chunk);
        if (read == 0)
            break;
        bytes.append(chunk, read);
    }
    // An empty file is still a successful read and gives an empty text; false is kept for a file
    // that cannot be opened.
    text = bytes.empty() ? QString(L"") : QString(bytes.data(), static_cast<int>(bytes.size()), CP_UTF8);
    return true;
}

QString CommandPath(const QString& outputPath)
{
    return outputPath + L".cmd";
}

bool SameCommand(const QString& outputPath, const QString& command)
{
    QString recorded;
    // The comparison is exact, so a changed flag, order or blank in the command is enough to
    // rebuild.
    return ReadText(CommandPath(outputPath), recorded) && recorded == command;
}

bool NewerThan(const QString& path, const FILETIME& time, FileTimes* times)
{
    FILETIME written;
    // A file that is gone counts as changed: something the output was made
    // from no longer exists.
    const bool exists = times != nullptr ? times->LastWrite(path, written) : LastWriteOf(path, written);
    // Equal times do not count as newer; the input must have been written strictly later.
    return !exists || CompareFileTime(&written, &time) > 0;
}

} // namespace

QString DependencyPath(const QString& objectPath)
{
    const wchar_t* text = objectPath;
    const wchar_t* slash = std::wcsrchr(text, PATH_SEP);
    const wchar_t* dot = std::wcsrchr(text, L'.');
    // A dot before the last separator belongs to a folder: "out.d/main" becomes "out.d/main.d",
    // while "out/main.o" becomes "out/main.d".
    if (dot == nullptr || (slash != nullptr && dot < slash))
        return objectPath + L".d";
    return objectPath.Left(static_cast<int>(dot - text)) + L".d";
}

void ParseDependencies(const QString& text, QObArray<QString>& files)
{
    const wchar_t* p = text;
    // The target ends at the first colon followed by a blank or the end.
    while (*p != 0 && !(*p == L':' && (p[1] == 0 || p[1] == L' ' || p[1] == L'\t' || p[1] == L'\n' ||
                                        p[1] == L'\r' || p[1] == L'\\')))
        ++p;
    // Without a target there are no files, which IsObjectCurrent takes as not current.
    if (*p == 0)
        return;
    ++p;
    std::wstring current;
    auto add = [&] { files.Add(new QString(current.data(), static_cast<int>(current.size()))); };
    bool inWord = false;
    for (; *p != 0; ++p) {
        const wchar_t ch = *p;
        if (ch == L'\\' && (p[1] == L'\n' || (p[1] == L'\r' && p[2] == L'\n'))) {
            // Stops on the newline itself; the loop's own step then passes it, and the code below
            // ends the word as for a blank.
            p += p[1] == L'\r' ? 2 : 1; // a line continuation: a blank
        } else if (ch == L'\\' && (p[1] == L' ' || p[1] == L'#')) {
            current += p[1];
            inWord = true;
            ++p;
            continue;
        } else if (ch == L'$' && p[1] == L'$') {
            current += L'$';
            inWord = true;
            ++p;
            continue;
        } else if (ch != L' ' && ch != L'\t' && ch != L'\n' && ch != L'\r') {
            current += ch;
            inWord = true;
            continue;
        }
        if (inWord) {
            add();
            current.clear();
            inWord = false;
        }
    }
    // The last word may end with the text instead of a blank.
    if (inWord)
        add();
}

bool IsObjectCurrent(const QString& objectPath, const QString& command, FileTimes* times)
{
    FILETIME made;
    if (!LastWriteOf(objectPath, made) || !SameCommand(objectPath, command))
        return false;
    QString dependencies;
    if (!ReadText(DependencyPath(objectPath), dependencies))
        return false;
    QObArray<QString> files;
    ParseDependencies(dependencies, files);
    // An empty list says nothing about what the object was made from, so it cannot prove the
    // object current.
    if (files.GetCount() == 0)
        return false;
    for (size_t i = 0; i < files.GetCount(); ++i) {
        if (NewerThan(*files[i], made, times))
            return false;
    }
    return true;
}

bool IsProgramCurrent(const QString& exePath, const QString& command, const QObArray<QString>& objects)
{
    FILETIME made;
    if (!LastWriteOf(exePath, made) || !SameCommand(exePath, command))
        return false;
    for (size_t i = 0; i < objects.GetCount(); ++i) {
        // The null bypasses the cache, so the objects' times are looked up directly.
        if (NewerThan(*objects[i], made, nullptr))
            return false;
    }
    return true;
}

void RecordCommand(const QString& outputPath, const QString& command)
{
    // The first call only measures. The length is passed explicitly, so no terminator is counted
    // or written, and the note reads back equal to the command.
    const int size = WideCharToMultiByte(CP_UTF8, 0, command, command.GetLength(), nullptr, 0, nullptr, nullptr);
    QFile file;
    if (size < 0 || !file.Open(CommandPath(outputPath), 0x1000))
        return;
    if (size > 0) {
        QBuffer bytes;
        // The buffer must hold size bytes before the second call writes through the address of its
        // first element.
        for (int i = 0; i < size; ++i)
            bytes.Add(0);
        WideCharToMultiByte(CP_UTF8, 0, command, command.GetLength(), reinterpret_cast<char*>(&bytes[0]), size,
                            nullptr, nullptr);
        file.Write(&bytes[0], static_cast<DWORD>(size));
    }
}

void ForgetCommand(const QString& outputPath)
{
    DeleteFileW(CommandPath(outputPath));
}

} // namespace tools
