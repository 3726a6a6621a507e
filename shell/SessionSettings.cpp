/*
 * Turns the session's values into lines of text and back, and moves that text between memory and a
 * UTF-8 file. Load derives the file's path from the settings path, decodes the bytes and hands
 * them to FromText; Save encodes what ToText gives and writes it to the same path, so it answers
 * false until a path is set. FromText changes only the values it finds lines for and appends to
 * the lists, so it expects a fresh object if nothing old is to remain.
 */
#include "shell/SessionSettings.h"

#include "files/QFile.h"
#include "files/QPathStr.h"
#include "tools/SafeFileWriter.h"

#include <cwchar>
#include <cwctype>

namespace vantrel {

using quarn::core::QString;
using quarn::files::QFile;
using quarn::files::QPathStr;

namespace {

constexpr const wchar_t* kHeader = L"vantrel-session 1";
// A session file is a few kilobytes; more than this is not one.
constexpr DWORD kMaxSize = 1 << 20;

// A value must stay on its line.
bool FitsOnALine(const QString& value)
{
    const wchar_t* text = value;
    for (int i = 0; i < value.GetLength(); ++i) {
        if (text[i] == L'\n' || text[i] == L'\r' || text[i] == 0)
            return false;
    }
    return true;
}

void AddLine(QString& text, const wchar_t* key, const QString& value)
{
    // A value that is empty or would break the line format is left out altogether; reading then
    // finds no such key and leaves that field alone.
    if (value.GetLength() > 0 && FitsOnALine(value))
        text += QString(key) + L" " + value + L"\n";
}

// Whole decimal numbers, separated by single blanks, filling the text.
bool ReadNumbers(const wchar_t* text, long* numbers, int count)
{
    for (int i = 0; i < count; ++i) {
        // Steps over the one blank before every number but the first, so "10 20" passes and
        // "10,20" fails.
        if (i > 0 && *text++ != L' ')
            return false;
        // wcstol would itself skip blanks and take a plus sign, so the first character must be a
        // digit, or a minus with a digit after it.
        if (!(std::iswdigit(*text) || (*text == L'-' && std::iswdigit(text[1]))))
            return false;
        wchar_t* end = nullptr;
        numbers[i] = std::wcstol(text, &end, 10);
        // The range also catches overflow, where wcstol answers the largest or smallest long, and
        // keeps the later casts to int exact.
        if (numbers[i] < -100000 || numbers[i] > 100000)
            return false;
        text = end;
    }
    // Anything after the last number, such as a sixth one on a window line, fails the whole text.
    return *text == 0;
}

} // namespace

QString SessionSettings::ToText() const
{
    QString text = QString(kHeader) + L"\n";
    if (hasWindow) {
        QString window;
        window.Format(L"window %d %d %d %d %d\n", left, top, width, height, maximized ? 1 : 0);
        text += window;
    }
    AddLine(text, L"configuration", configuration);
    AddLine(text, L"platform", platform);
    AddLine(text, L"solution", solution);
    // Written from the front down, because FromText appends: the first line read becomes the first
    // entry again.
    for (int i = 0; i < recentSolutions.GetCount(); ++i)
        AddLine(text, L"recent-solution", recentSolutions.At(i));
    for (int i = 0; i < recentFiles.GetCount(); ++i)
        AddLine(text, L"recent-file", recentFiles.At(i));
    return text;
}

void SessionSettings::FromText(const QString& text)
{
    const wchar_t* units = text;
    const int length = text.GetLength();
    bool first = true;
    for (int start = 0; start < length;) {
        int end = text.Find(L'\n', start);
        if (end < 0)
            end = length;
        // A carriage return before the line feed is cut off, so a file with CRLF line ends reads
        // the same.
        int lineEnd = end;
        if (lineEnd > start && units[lineEnd - 1] == L'\r')
            --lineEnd;
        const QString line(units + start, lineEnd - start);
        // Moved on before the checks below, since each continue relies on start being past this
        // line.
        start = end + 1;
        // Another program's file, or a later format: nothing of it is taken.
        if (first) {
            first = false;
            if (!(line == kHeader))
                return;
            continue;
        }
        const int blank = line.Find(L' ', 0);
        // Passes over a line with no blank, with a blank at its start, or with nothing after the
        // key. Only the first blank divides, so "solution /home/me/My Demo.xsln" keeps the blank
        // in its path.
        if (blank <= 0 || blank + 1 >= line.GetLength())
            continue;
        const QString key(static_cast<const wchar_t*>(line), blank);
        const QString value(static_cast<const wchar_t*>(line) + blank + 1, line.GetLength() - blank - 1);
        long numbers[5] = {};
        if (key == L"window") {
            // All five numbers are checked before a field is set, so a damaged line never leaves
            // half a window. The place may be negative, the size may not.
            if (ReadNumbers(value, numbers, 5) && numbers[2] > 0 && numbers[3] > 0 &&
                (numbers[4] == 0 || numbers[4] == 1)) {
                hasWindow = true;
                left = static_cast<int>(numbers[0]);
                top = static_cast<int>(numbers[1]);
                width = static_cast<int>(numbers[2]);
                height = static_cast<int>(numbers[3]);
                maximized = numbers[4] == 1;
            }
        } else if (key == L"configuration") {
            configuration = value;
        } else if (key == L"platform") {
            platform = value;
        } else if (key == L"solution") {
            solution = value;
        } else if (key == L"recent-solution") {
            recentSolutions.Append(value);
        } else if (key == L"recent-file") {
            recentFiles.Append(value);
        }
    }
}

bool SessionSettings::Load(const QString& settingsPath)
{
    QString drive, folder, name, extension;
    QPathStr(settingsPath).SplitPath(drive, folder, name, extension);
    QPathStr own(drive + folder);
    own.AppendPath(kFileName);
    // Set before the file is opened, so Save has its target even when Load answers false.
    path = own;

    QFile file;
    if (!file.Open(path, 0))
        return false;
    char* bytes = new char[kMaxSize];
    DWORD size = 0;
    // One read may bring fewer bytes than asked for, so reading goes on until one brings none or
    // the buffer is full; read starts at 1 to let the first pass run.
    for (DWORD read = 1; read > 0 && size < kMaxSize; size += read)
        read = file.Read(bytes + size, kMaxSize - size);
    file.Close();
    // The first call only counts the UTF-16 units, the second fills a buffer of that size. An
    // empty file leaves the text empty, and FromText then sets nothing.
    const int units = MultiByteToWideChar(CP_UTF8, 0, bytes, static_cast<int>(size), nullptr, 0);
    QString text;
    if (units > 0) {
        wchar_t* buffer = text.GetBuffer(units);
        MultiByteToWideChar(CP_UTF8, 0, bytes, static_cast<int>(size), buffer, units);
    }
    delete[] bytes;
    FromText(text);
    return true;
}

bool SessionSettings::Save() const
{
    if (path.GetLength() == 0)
        return false;
    const QString text = ToText();
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, text.GetLength(), nullptr, 0, nullptr, nullptr);
    char* bytes = new char[size > 0 ? size : 1];
    WideCharToMultiByte(CP_UTF8, 0, text, text.GetLength(), bytes, size, nullptr, nullptr);
    tools::SafeFileWriter out(path);
    bool written = out.Open(0x1001, size);
    // A short write counts as a failure, and Commit is told of it as well as of a failed Open.
    if (written)
        written = out.File().Write(bytes, static_cast<DWORD>(size)) == static_cast<DWORD>(size);
    delete[] bytes;
    return out.Commit(written);
}

} // namespace vantrel
